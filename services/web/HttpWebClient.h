#pragma once

#include <cstddef>

#include "services/http/HttpWorker.h"
#include "services/web/WebClient.h"

namespace services::web {

// Plain web requests over the game's HTTP worker (http::HttpWorker), one at a time on a thread
// of their own (started with the first request), so the frame never waits for the network and
// a version check never waits behind a call to the backend. Only http:// and https:// are
// fetched, redirects are not followed, and a reply body larger than kMaxBodyBytes is refused.
// Going away, the client gives up the request that runs and calls nobody back, not even for
// answers already on their way to the main thread.
class HttpWebClient final : public WebClient {
public:
    // The version file is a few bytes; nothing the game fetches from the web comes near this.
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    HttpWebClient() = default;
    HttpWebClient(const HttpWebClient&) = delete;
    HttpWebClient& operator=(const HttpWebClient&) = delete;
    ~HttpWebClient() override = default;

    void Get(const std::string& url, std::chrono::milliseconds timeLimit,
             std::function<void(WebResponse)> done) override;

private:
    http::HttpWorker worker_;
};

}  // namespace services::web
