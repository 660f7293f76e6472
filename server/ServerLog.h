#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace server {

// The server's log: one line per request and one per stored change, each whole, from any
// thread. Tokens, the database address and request bodies never go into it. The line of a
// stored update lists its deltas, so that what reached the server can be counted from the log
// alone (see server/README.md).
class ServerLog {
public:
    explicit ServerLog(std::ostream& out) : out_(out) {}

    void Line(const std::string& text);

private:
    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace server
