#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessRunner.h"
#include "tests/services/LoopbackGameServer.h"

// What the tests of the game's clients of its server share: the real server on a loopback
// port, a stub that answers as told (or never), and a wait for answers that come in real time.
namespace game_server_testing {

// Runs frames until `done` holds, for at most `limit` of real time (the answers come from
// another thread): false when it never held.
inline bool Await(engine::HeadlessRunner& runner, const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A text the server's threads write their log lines into while the test reads it.
class SharedText : public std::streambuf {
public:
    std::string Text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

protected:
    int overflow(int c) override {
        if (c != traits_type::eof()) {
            std::lock_guard lock(mutex_);
            text_ += static_cast<char>(c);
        }
        return c;
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        std::lock_guard lock(mutex_);
        text_.append(data, static_cast<size_t>(count));
        return count;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

// quillmere-server over a SQLite file of its own in a temporary folder, on a free loopback
// port, for one test.
class LocalGameServer {
public:
    LocalGameServer()
        : logStream_(&logText_),
          server_(std::filesystem::temp_directory_path() /
                      ("quillmere-client-test-" + std::to_string(std::random_device{}())),
                  logStream_) {}

    std::string url() const { return server_.url(); }
    int port() const { return server_.port(); }
    std::string LogText() const { return logText_.Text(); }

    // The social stand-in's access token for the player `name`, signed in from outside the
    // game.
    std::string SocialToken(const std::string& name) const {
        httplib::Client client("127.0.0.1", port());
        const auto reply =
            client.Post("/social/login", nlohmann::json{{"name", name}}.dump(), "application/json");
        return reply && reply->status == 200
                   ? nlohmann::json::parse(reply->body).at("accessToken").get<std::string>()
                   : std::string();
    }
    // The status the server answers a function call made with `token` from outside the game.
    int StatusOfCallWith(const std::string& token) const {
        httplib::Client client("127.0.0.1", port());
        const auto reply =
            client.Post("/functions/IsValidProfile", {{"Authorization", "Bearer " + token}},
                        R"({"data":null})", "application/json");
        return reply ? reply->status : -1;
    }

private:
    SharedText logText_;
    std::ostream logStream_;
    LoopbackGameServer server_;
};

// A server that answers every request with the reply it is given, or holds every request
// without an answer until it goes (a server that hangs).
class StubServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    explicit StubServer(Reply reply, bool hold = false) : reply_(std::move(reply)), hold_(hold) {
        const auto answer = [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++requests_;
            heard_.notify_all();
            if (hold_) {
                released_.wait(lock, [this] { return stopping_; });
            }
            res.status = reply_.status;
            res.set_content(reply_.body, reply_.contentType);
        };
        http_.Get(".*", answer);
        http_.Post(".*", answer);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~StubServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        http_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until a request has come in (for at most 20 s).
    bool AwaitRequest() {
        std::unique_lock lock(mutex_);
        return heard_.wait_for(lock, std::chrono::seconds(20), [this] { return requests_ > 0; });
    }

private:
    Reply reply_;
    bool hold_;
    mutable std::mutex mutex_;
    std::condition_variable heard_;
    std::condition_variable released_;
    bool stopping_ = false;
    int requests_ = 0;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

// A loopback address nobody listens on: a free port, taken and let go again.
inline std::string ClosedUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace game_server_testing
