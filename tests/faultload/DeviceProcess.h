#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace faultload {

// One device of the suite: quillmere-sync-device on a data folder of its own, calling the
// server through its port of the fault proxy, on a wall clock the suite moves. It can be
// killed at any moment and started again on the same folder, its clock where it was.
class DeviceProcess {
public:
    struct Settings {
        int index = 0;
        std::string program;
        std::filesystem::path dataFolder;
        std::filesystem::path logFile;
        std::string serverUrl;
        std::string player;
        uint32_t seed = 0;
        int64_t clockTicks = 0;
    };

    explicit DeviceProcess(Settings settings);

    // Starts the process and returns its first line (what its queue held on the disk);
    // throws when it does not come.
    nlohmann::json Start();
    void Kill();

    // Sends one command and returns its answer; throws when none comes within `limit`.
    nlohmann::json Command(const std::string& line,
                           std::chrono::milliseconds limit = std::chrono::minutes(3));
    // Sends one command without waiting for its answer (the device may be killed meanwhile);
    // AwaitAnswer takes the answer if it comes.
    void Send(const std::string& line);
    nlohmann::json AwaitAnswer(std::chrono::milliseconds limit);
    // An answer already written, if there is one.
    std::optional<nlohmann::json> TakeAnswerIfAny();
    // Waits for the process to end of itself (after "quit"); its exit status, or nothing when
    // it had to be killed.
    std::optional<int> AwaitExit(std::chrono::milliseconds limit);
    // Moves the wall clock on, here and in the process.
    nlohmann::json Advance(int64_t seconds);

    int index() const { return settings_.index; }
    int starts() const { return starts_; }

private:
    Settings settings_;
    std::unique_ptr<ChildProcess> process_;
    int starts_ = 0;
};

}  // namespace faultload
