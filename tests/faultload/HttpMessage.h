#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace faultload {

// One HTTP/1.1 request or reply as it crossed a socket: its head as it came (start line and
// headers), its body, and the bytes to send on unchanged. Bodies come with Content-Length, as
// both the game's client and the server send them.
struct HttpMessage {
    std::string head;
    std::string body;

    std::string startLine() const { return head.substr(0, head.find("\r\n")); }
    // "POST /functions/UpdateProfile HTTP/1.1" gives "/functions/UpdateProfile".
    std::string path() const;
    // A reply's status code; 0 when the start line holds none.
    int status() const;
    // The value of header `name` (any case), without the blanks around it.
    std::optional<std::string> Header(const std::string& name) const;
    std::string bytes() const { return head + body; }
};

// Reads messages off one socket, keeping what came after a message for the next.
class HttpReader {
public:
    explicit HttpReader(int fd) : fd_(fd) {}

    // The next whole message; nothing when the peer closed, the socket broke, `stop` was set,
    // or nothing whole came within `limit`.
    std::optional<HttpMessage> Read(std::chrono::milliseconds limit,
                                    const std::atomic<bool>* stop = nullptr);

private:
    bool Fill(std::chrono::steady_clock::time_point end, const std::atomic<bool>* stop);

    int fd_;
    std::string buffer_;
};

// Sends all of `bytes`; false when the socket broke.
bool SendAll(int fd, const std::string& bytes);

}  // namespace faultload
