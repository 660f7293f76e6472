/*
 * Starts an Xvfb server as a child process and stops it on destruction. The child writes its
 * display number into a pipe, and the constructor waits for it; a failure leaves `name_` unset and
 * a reason in `error_`.
 */
#include "XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

XvfbDisplay::XvfbDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        // The server tells the display number it found free on `fd` once it accepts clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this end still open here, a child that dies would never bring end of file to the read
    // below.
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        error_ = "cannot start Xvfb";
        return;
    }
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 30000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    // A failed fork's -1 would make kill signal every process it may.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
