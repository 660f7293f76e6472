#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace services::web {

// How one web request ended. `ok` only for a 2xx reply; a connection error, the time limit,
// a reply too large and a non-2xx status all leave it false with the reason in `error`.
struct WebResponse {
    bool ok = false;
    long status = 0;  // the HTTP status; 0 when no reply came
    std::string body;
    std::string error;
};

// Plain web requests of the game (the version file on the title screen). Every callback comes
// on the main thread, in a later frame than the call that started it.
//
//     services::ServiceHub::Web().Get(url, std::chrono::seconds(10), [](WebResponse reply) {
//         ...
//     });
class WebClient {
public:
    virtual ~WebClient() = default;

    // GETs `url`; the whole request, connecting included, has `timeLimit` to end.
    virtual void Get(const std::string& url, std::chrono::milliseconds timeLimit,
                     std::function<void(WebResponse)> done) = 0;
};

}  // namespace services::web
