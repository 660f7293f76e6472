/*
 * Cuts whole HTTP messages out of a socket's byte stream and sends bytes back out.
 * HttpReader::Read calls Fill to append received bytes to buffer_ until the blank line after the
 * head, then Content-Length bytes of body, are there. The head is kept as received, and path,
 * status and Header parse it anew at each call. Bytes beyond the message stay in buffer_ for the
 * next Read, so successive messages of one socket must be read through the same HttpReader.
 */
#include "HttpMessage.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace faultload {

namespace {

constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;
// The longest single wait in poll, and so roughly how long a newly set stop flag can go unnoticed.
constexpr int kPollSliceMs = 100;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for a negative char, which bytes
    // above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string HttpMessage::path() const {
    const std::string line = startLine();
    const size_t first = line.find(' ');
    if (first == std::string::npos) {
        return {};
    }
    const size_t second = line.find(' ', first + 1);
    // For "GET /a?x=1 HTTP/1.1" the blanks are at 3 and 10, so 6 characters, "/a?x=1", are taken
    // and the query is then cut off, leaving "/a".
    std::string target = line.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return target.substr(0, target.find('?'));
}

int HttpMessage::status() const {
    const std::string line = startLine();
    const size_t space = line.find(' ');
    if (line.rfind("HTTP/", 0) != 0 || space == std::string::npos) {
        return 0;
    }
    try {
        return std::stoi(line.substr(space + 1, 3));
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<std::string> HttpMessage::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    size_t start = head.find("\r\n");
    while (start != std::string::npos) {
        // `start` stands on the line break before a header, which also skips the start line. With
        // a repeated header the first one wins.
        start += 2;
        const size_t end = head.find("\r\n", start);
        const std::string line =
            head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos && Lower(Trimmed(line.substr(0, colon))) == wanted) {
            return Trimmed(line.substr(colon + 1));
        }
        start = end;
    }
    return std::nullopt;
}

// Returns true after one successful recv, however few bytes it brought, so callers test buffer_
// again and loop.
bool HttpReader::Fill(std::chrono::steady_clock::time_point end, const std::atomic<bool>* stop) {
    for (;;) {
        if (stop != nullptr && stop->load()) {
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        pollfd ready{fd_, POLLIN, 0};
        const int polled =
            ::poll(&ready, 1, static_cast<int>(std::min<int64_t>(left.count(), kPollSliceMs)));
        if (polled < 0 && errno != EINTR) {
            return false;
        }
        if (polled <= 0) {
            continue;
        }
        char chunk[16 * 1024];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

std::optional<HttpMessage> HttpReader::Read(std::chrono::milliseconds limit,
                                            const std::atomic<bool>* stop) {
    // One deadline covers head and body together; a slow head leaves less time for the body.
    const auto end = std::chrono::steady_clock::now() + limit;
    size_t headEnd = std::string::npos;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (buffer_.size() > kMaxHeadBytes || !Fill(end, stop)) {
            return std::nullopt;
        }
    }
    HttpMessage message;
    message.head = buffer_.substr(0, headEnd + 4);
    if (message.Header("Transfer-Encoding").has_value()) {
        return std::nullopt;  // neither side sends chunked bodies
    }
    size_t length = 0;
    if (const std::optional<std::string> text = message.Header("Content-Length")) {
        try {
            // stoull wraps "-1" to a huge number instead of throwing; the size check below then
            // refuses it.
            length = static_cast<size_t>(std::stoull(*text));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (length > kMaxBodyBytes) {
        return std::nullopt;
    }
    // With a head of 100 bytes, blank line included, and a length of 20, this waits for 120 bytes.
    // A failed wait erases nothing, so what has come stays buffered.
    while (buffer_.size() < headEnd + 4 + length) {
        if (!Fill(end, stop)) {
            return std::nullopt;
        }
    }
    message.body = buffer_.substr(headEnd + 4, length);
    buffer_.erase(0, headEnd + 4 + length);
    return message;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; without it SIGPIPE would by default end the process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace faultload
