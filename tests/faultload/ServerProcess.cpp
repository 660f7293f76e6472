/*
 * Runs one server child at a time. Start kills the previous child, launches the next with port 0
 * and learns the real port from the first line it reads from the child; until then port_ is 0.
 */
#include "ServerProcess.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace faultload {

namespace {

constexpr const char* kListening = "quillmere-server listening on 127.0.0.1:";

}  // namespace

ServerProcess::ServerProcess(std::string program, std::filesystem::path folder, std::string db)
    : program_(std::move(program)), folder_(std::move(folder)), db_(std::move(db)) {}

void ServerProcess::Start() {
    Kill();
    // Numbered from the logs so far, and recorded before the launch, so a failed start keeps its
    // log and number too.
    const std::filesystem::path log =
        folder_ / ("server-" + std::to_string(logFiles_.size() + 1) + ".log");
    logFiles_.push_back(log);
    ChildProcess::Options options;
    options.program = program_;
    options.args = {"--address", "127.0.0.1", "--port", "0", "--data", folder_.string()};
    if (!db_.empty()) {
        options.args.push_back("--db");
        options.args.push_back(db_);
    }
    options.stderrFile = log;
    process_ = std::make_unique<ChildProcess>(options);
    // A sanitizer build starts slowly on a loaded machine.
    const std::optional<std::string> line = process_->ReadLine(std::chrono::seconds(60));
    if (!line || line->rfind(kListening, 0) != 0) {
        process_->Kill();
        throw std::runtime_error("quillmere-server did not start (see " + log.string() + ")");
    }
    port_ = std::stoi(line->substr(std::string(kListening).size()));
}

void ServerProcess::Kill() {
    if (process_) {
        process_->Kill();
        process_.reset();
    }
    port_ = 0;
}

}  // namespace faultload
