#include "server/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace server {

void ServerLog::Line(const std::string& text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    // What a client sent (a key name in a refusal) cannot start a line of its own.
    std::string line = text;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    // One write for the whole line: a server killed while it logs leaves no half line that
    // the next start's first line would run into.
    const std::string whole = std::string(stamp) + ' ' + line + '\n';
    std::lock_guard lock(mutex_);
    out_.write(whole.data(), static_cast<std::streamsize>(whole.size()));
    out_.flush();
}

}  // namespace server
