/*
 * Records web requests and holds their callbacks in waiting_ until a test supplies a reply;
 * AnswerBody and Fail both go through Answer, which posts the oldest callback to the queue instead
 * of calling it.
 */
#include "services/web/FakeWebClient.h"

#include <utility>

namespace services::web {

void FakeWebClient::Get(const std::string& url, std::chrono::milliseconds timeLimit,
                        std::function<void(WebResponse)> done) {
    requests_.push_back({url, timeLimit});
    waiting_.push_back(std::move(done));
}

bool FakeWebClient::Answer(WebResponse response) {
    if (waiting_.empty()) {
        return false;
    }
    // Taken out before posting, so one request is answered once.
    std::function<void(WebResponse)> done = std::move(waiting_.front());
    waiting_.pop_front();
    return callbacks_.Post(
        [done = std::move(done), response = std::move(response)] { done(response); });
}

bool FakeWebClient::AnswerBody(std::string body) {
    return Answer({true, 200, std::move(body), {}});
}

bool FakeWebClient::Fail(std::string error) {
    return Answer({false, 0, {}, std::move(error)});
}

}  // namespace services::web
