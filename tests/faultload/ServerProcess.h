#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace faultload {

// quillmere-server as the players meet it: a process of its own on a free loopback port, over a
// database that outlives it. Each start is a new process on a new port, whose log (its
// standard error) goes to a file of its own, so that a line cut short by a kill stays apart
// from the next start's.
class ServerProcess {
public:
    // `db` empty: the SQLite file in `folder`; otherwise the --db address.
    ServerProcess(std::string program, std::filesystem::path folder, std::string db);

    // Starts a new process and waits until it listens; throws when it does not.
    void Start();
    // SIGKILL: no goodbye, no last line.
    void Kill();

    bool running() const { return process_ && process_->running(); }
    int port() const { return port_; }
    int starts() const { return static_cast<int>(logFiles_.size()); }
    // Every start's log file, oldest first.
    const std::vector<std::filesystem::path>& logFiles() const { return logFiles_; }

private:
    std::string program_;
    std::filesystem::path folder_;
    std::string db_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
    std::vector<std::filesystem::path> logFiles_;
};

}  // namespace faultload
