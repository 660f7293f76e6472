#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace services::http {

// One request to the game's server. The bearer token goes in the Authorization header and
// nowhere else: never into the address, never into a log line.
struct HttpRequest {
    enum class Method { Get, Post };

    // The cap of our server's replies: its largest, a whole profile, is well under 1 MiB.
    static constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;

    Method method = Method::Get;
    std::string url;
    std::string body;  // JSON, for a POST
    std::string bearer;
    std::chrono::milliseconds timeout{15000};
    // A reply whose body grows past this is given up as it comes in.
    size_t maxReplyBytes = kMaxReplyBytes;
    // The Accept header; by default what our server answers with.
    std::string accept = "application/json, image/png, text/plain";
};

// How a request ended, and the reply when one came.
struct HttpReply {
    enum class Outcome {
        Answered,  // a whole reply came (any status)
        Failed,    // no reply: refused, dropped, unreadable
        TimedOut,  // no whole reply within the time limit
        Aborted,   // given up here: the client was shut down
    };

    Outcome outcome = Outcome::Failed;
    long status = 0;
    std::string contentType;
    std::string body;
    std::string error;  // what went wrong when not Answered

    bool Succeeded() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

// What went wrong, for a log line or a result's error: "HTTP 404 NOT_FOUND: no profile" for a
// reply with a status (with the message of our server's error body), else the transport's
// error.
std::string DescribeFailure(const HttpReply& reply);

}  // namespace services::http
