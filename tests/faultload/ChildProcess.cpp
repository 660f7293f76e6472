/*
 * Runs a program as a child process and talks to it in lines over two pipes. The constructor
 * spawns it, WriteLine and ReadLine exchange text, and Kill or Wait ends it. A positive pid_ means
 * there is a child still to be reaped; both ways of ending it set pid_ to -1 and close the pipes,
 * which also drops output not yet read. Time limits become a fixed end on the steady clock, so
 * retries do not extend them.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace faultload {

namespace {

using Clock = std::chrono::steady_clock;

// Goes through a map so that an override replaces an inherited variable instead of standing beside
// it; when overrides repeat a name, the last one wins.
std::vector<std::string> MergedEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Splits at the first equals sign, since a value may hold more: A=b=c gives the name A and
        // the value b=c.
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : overrides) {
        merged[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) {
        out.push_back(name + "=" + value);
    }
    return out;
}

// The result points into the given strings, so they must outlive it and stay unchanged until
// posix_spawn returns. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

// Clamped at 0 because poll takes a negative timeout as no limit at all.
int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

}  // namespace

ChildProcess::ChildProcess(const Options& options) {
    int in[2];
    int out[2];
    // Close-on-exec everywhere: no other child may hold these ends open.
    if (pipe2(in, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies dup2 makes do not carry close-on-exec, so the child keeps these two while the
    // original ends close.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);

    std::vector<std::string> argv{options.program};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    std::vector<std::string> envp = MergedEnvironment(options.env);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);
    const int spawned = posix_spawn(&pid_, options.program.c_str(), &actions, nullptr,
                                    argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The parent has let go of out[1], so reading can give end of file once the child has gone.
    toChild_ = in[1];
    fromChild_ = out[0];
    // posix_spawn returns its error number instead of setting errno. The destructor does not run
    // when a constructor throws, so the pipes are closed here.
    if (spawned != 0) {
        pid_ = -1;
        ClosePipes();
        throw std::runtime_error("cannot start " + options.program + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess() {
    Kill();
}

void ChildProcess::ClosePipes() {
    if (toChild_ >= 0) {
        ::close(toChild_);
        toChild_ = -1;
    }
    if (fromChild_ >= 0) {
        ::close(fromChild_);
        fromChild_ = -1;
    }
    pending_.clear();
}

void ChildProcess::Kill() {
    // The check matters: kill with a pid of -1 would signal every process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    ClosePipes();
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    const auto end = Clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            ClosePipes();
            // A child ended by a signal reports 128 plus the signal's number, as shells do:
            // SIGKILL, 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Checked after waitpid, so even a limit of 0 notices a child that has already ended.
        if (Clock::now() >= end) {
            Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ChildProcess::WriteLine(const std::string& line) {
    if (toChild_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    size_t written = 0;
    // A pipe may take only part of the text at once, so the rest is sent in further rounds.
    while (written < text.size()) {
        const ssize_t n = ::write(toChild_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        // Lines already received come first, without touching the pipe: when one read brings two
        // lines, the second waits here for the next call.
        if (const size_t newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        if (fromChild_ < 0) {
            return std::nullopt;
        }
        pollfd ready{fromChild_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, RemainingMs(end));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t n = ::read(fromChild_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file or an error; text without a closing newline stays in pending_ and is not
        // returned.
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace faultload
