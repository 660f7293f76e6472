#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "services/http/HttpExchange.h"

namespace engine {
class MainThreadQueue;
}

namespace services::http {

// The game's one way onto the network: the thread a client (of the game's server, or of plain
// web addresses) makes its requests on, one at a time in the order they were given, each with
// its own time limit and reply cap, over http:// or https:// only and never following a
// redirect; the replies go back to the main thread through the engine's main-thread queue, in
// a later frame. The thread starts with the first request, so a client that never calls out
// costs none.
//
// Shutdown gives up the request in flight at once and every one still waiting; each is
// answered Aborted. The engine that ran when a request was made must still run when its
// answer comes: shut the worker down (or let it go) before that engine goes.
class HttpWorker {
public:
    HttpWorker();
    // Gives up what is in flight and waiting without answering it: the owner is going.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Main thread. `done` runs on the main thread of the engine that runs now.
    void Submit(HttpRequest request, std::function<void(HttpReply)> done);
    // Main thread. From now on every request is answered Aborted; returns once the thread
    // has ended.
    void Shutdown();
    bool shutDown() const;

private:
    struct Job {
        HttpRequest request;
        std::function<void(HttpReply)> done;
        engine::MainThreadQueue* replyQueue = nullptr;
    };

    void Run();
    HttpReply Perform(const HttpRequest& request);
    void Answer(Job& job, HttpReply reply);
    void Stop(bool answer);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    // False while the owner goes: nothing is answered any more.
    bool answering_ = true;
    void* multi_ = nullptr;  // the curl multi handle, made with the thread
    std::thread thread_;
    // Answers still queued for the main thread when the worker goes are dropped there.
    std::shared_ptr<char> alive_;
};

}  // namespace services::http
