#pragma once

#include <sys/types.h>

#include <string>

// A virtual X display of the test's own (Debian's xvfb), so the window can be opened and
// photographed on machines without a screen, CI's among them. The server is stopped when
// this goes.
class XvfbDisplay {
public:
    // Starts Xvfb on a free display number with one screen of the given size.
    XvfbDisplay(int width, int height);
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    // ":N", or empty when the server did not start; `error` says why.
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};
