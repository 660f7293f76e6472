#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/CallbackQueue.h"
#include "services/web/WebClient.h"

namespace services::web {

// Web requests a test answers: each request waits until the test answers it, oldest first,
// and its callback comes on the next frame (step the runner), as a real reply's would.
//
//     FakeWebClient web;
//     ...the game asks...
//     web.AnswerBody("1.2.0\n");
class FakeWebClient final : public WebClient {
public:
    struct Request {
        std::string url;
        std::chrono::milliseconds timeLimit{};
    };

    void Get(const std::string& url, std::chrono::milliseconds timeLimit,
             std::function<void(WebResponse)> done) override;

    // Every request made, in order.
    const std::vector<Request>& requests() const { return requests_; }
    // Requests not answered yet.
    size_t waiting() const { return waiting_.size(); }

    // Answer the oldest waiting request; false when none waits.
    bool Answer(WebResponse response);
    // A 200 reply with this body.
    bool AnswerBody(std::string body);
    // No reply: a connection error, the time limit.
    bool Fail(std::string error);

private:
    std::vector<Request> requests_;
    std::deque<std::function<void(WebResponse)>> waiting_;
    CallbackQueue callbacks_;
};

}  // namespace services::web
