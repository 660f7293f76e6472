#pragma once

#include <chrono>
#include <string>

namespace services::http {

// One request to the game's server. The bearer token goes in the Authorization header and
// nowhere else: never into the address, never into a log line.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string body;  // JSON, for a POST
    std::string bearer;
    std::chrono::milliseconds timeout{15000};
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
