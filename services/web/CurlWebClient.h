#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "services/CallbackQueue.h"
#include "services/web/WebClient.h"

namespace services::web {

// Web requests through libcurl, one at a time on a worker thread of its own (started with the
// first request), so the frame never waits for the network. Only http:// and https:// are
// fetched, redirects are not followed, and a reply body larger than kMaxBodyBytes is refused.
// Replies reach the main thread through the callback queue; going away, the client aborts the
// request that runs and drops every callback still waiting.
class CurlWebClient final : public WebClient {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    CurlWebClient();
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;
    ~CurlWebClient() override;

    void Get(const std::string& url, std::chrono::milliseconds timeLimit,
             std::function<void(WebResponse)> done) override;

private:
    struct Request {
        std::string url;
        std::chrono::milliseconds timeLimit;
        std::function<void(WebResponse)> done;
    };

    void Work();
    WebResponse Fetch(const Request& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    // Read by libcurl's progress callback, so that a request in flight ends at once.
    std::atomic<bool> abort_{false};
    CallbackQueue callbacks_;
    std::thread worker_;
};

}  // namespace services::web
