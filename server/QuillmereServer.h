#pragma once

#include <memory>
#include <thread>

#include "server/CloudFunctions.h"
#include "server/HttpRoutes.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/ServerStorage.h"
#include "server/SessionStore.h"
#include "server/SocialNetwork.h"
#include "server/WallClock.h"

namespace httplib {
class Server;
}

namespace server {

// The game's backend over one storage: the functions, the sessions, the social stand-in and
// the version file behind one HTTP listener with a pool of worker threads.
class QuillmereServer {
public:
    QuillmereServer(ServerStorage& storage, ServerSettings settings, ServerLog& log,
                    MillisClock clock = SystemMillis);
    ~QuillmereServer();

    QuillmereServer(const QuillmereServer&) = delete;
    QuillmereServer& operator=(const QuillmereServer&) = delete;

    // Binds the address and port of the settings and returns the port taken (the free one
    // picked for port 0). Throws std::runtime_error when it cannot.
    int Bind();
    // Serves until Stop; call after Bind.
    void Listen();
    // Bind, then Listen on a thread of its own (for tests and benchmarks).
    int Start();
    // Stops listening; Listen returns. Safe from any thread, and more than once.
    void Stop();

    int port() const { return port_; }

private:
    ServerSettings settings_;
    ServerLog& log_;
    SessionStore sessions_;
    SocialNetwork social_;
    CloudFunctions functions_;
    HttpRoutes routes_;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace server
