/*
 * Turns a web request into one for the HTTP worker and the worker's reply back into a WebResponse,
 * which is what the caller's callback receives.
 */
#include "services/web/HttpWebClient.h"

#include <utility>

namespace services::web {

namespace {

WebResponse ToWebResponse(http::HttpReply reply) {
    WebResponse response;
    // Without an answer, status stays 0 and ok false; only the error text is passed on.
    if (reply.outcome != http::HttpReply::Outcome::Answered) {
        response.error = std::move(reply.error);
        return response;
    }
    response.status = reply.status;
    response.body = std::move(reply.body);
    response.ok = reply.Succeeded();
    // A reply such as 404 keeps its status and body beside the error.
    if (!response.ok) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

void HttpWebClient::Get(const std::string& url, std::chrono::milliseconds timeLimit,
                        std::function<void(WebResponse)> done) {
    http::HttpRequest request;
    request.url = url;
    request.timeout = timeLimit;
    request.maxReplyBytes = kMaxBodyBytes;
    // A plain web page may answer with whatever it holds.
    request.accept = "*/*";
    worker_.Submit(std::move(request), [done = std::move(done)](http::HttpReply reply) {
        done(ToWebResponse(std::move(reply)));
    });
}

}  // namespace services::web
