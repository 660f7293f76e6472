#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace faultload {

// A program of ours run as a process of its own: its standard input and output are pipes the
// suite writes commands to and reads answers from, line by line, and its standard error goes to
// a file, which is where its log ends up. It can be killed without a word (SIGKILL), as a phone
// ends a game in the background.
class ChildProcess {
public:
    struct Options {
        std::string program;
        std::vector<std::string> args;
        // Set on top of the suite's own environment.
        std::vector<std::pair<std::string, std::string>> env;
        // Appended to.
        std::filesystem::path stderrFile;
    };

    // Starts it; throws std::runtime_error when it cannot.
    explicit ChildProcess(const Options& options);
    // Kills it when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

    // SIGKILL, then waits until it is gone.
    void Kill();
    // Waits for it to end of itself, for at most `limit`; its exit status, or nothing when it
    // still ran (it is killed then).
    std::optional<int> Wait(std::chrono::milliseconds limit);

    // False when it no longer reads.
    bool WriteLine(const std::string& line);
    // The next line it writes (without the newline), or nothing when none comes within `limit`
    // or it ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);

private:
    void ClosePipes();

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
};

}  // namespace faultload
