/*
 * Keeps one simulated device as a child process that can be killed and started again from the same
 * settings. Commands go out as lines and answers come back as JSON objects, one per line, matched
 * only by their order: an answer still due from Send must be taken before the next Command, or
 * Command returns the old one. The clock is held here between runs, so a restart continues from
 * the time reached.
 */
#include "DeviceProcess.h"

#include <stdexcept>
#include <utility>

namespace faultload {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

}  // namespace

DeviceProcess::DeviceProcess(Settings settings) : settings_(std::move(settings)) {}

nlohmann::json DeviceProcess::Start() {
    // An earlier process must be gone first, as the new one gets the same data folder.
    Kill();
    // Counted before the seed is worked out, so with seed 1 the first start gets 7920 and the
    // second 15839.
    ++starts_;
    ChildProcess::Options options;
    options.program = settings_.program;
    // Each start plays a different stream of the engine's generator, as a new run of the game
    // does, and the same one every time the suite runs.
    options.args = {
        "--seed",   std::to_string(settings_.seed + 7919u * static_cast<uint32_t>(starts_)),
        "--clock",  std::to_string(settings_.clockTicks),
        "--player", settings_.player};
    options.env = {{"QUILLMERE_DATA_HOME", settings_.dataFolder.string()},
                   {"QUILLMERE_SERVER_URL", settings_.serverUrl}};
    options.stderrFile = settings_.logFile;
    process_ = std::make_unique<ChildProcess>(options);
    return AwaitAnswer(std::chrono::minutes(3));
}

void DeviceProcess::Kill() {
    if (process_) {
        process_->Kill();
        process_.reset();
    }
}

void DeviceProcess::Send(const std::string& line) {
    if (!process_ || !process_->WriteLine(line)) {
        throw std::runtime_error("device " + std::to_string(settings_.index) +
                                 " does not take commands");
    }
}

nlohmann::json DeviceProcess::AwaitAnswer(std::chrono::milliseconds limit) {
    const std::optional<std::string> line =
        process_ ? process_->ReadLine(limit) : std::optional<std::string>();
    if (!line) {
        throw std::runtime_error("device " + std::to_string(settings_.index) +
                                 " gave no answer (see " + settings_.logFile.string() + ")");
    }
    // With exceptions turned off, parse marks bad text as discarded, so the error below can name
    // the device and quote the line.
    nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        throw std::runtime_error("device " + std::to_string(settings_.index) +
                                 " answered something else: " + *line);
    }
    return answer;
}

std::optional<nlohmann::json> DeviceProcess::TakeAnswerIfAny() {
    const std::optional<std::string> line =
        process_ ? process_->ReadLine(std::chrono::milliseconds(0)) : std::nullopt;
    if (!line) {
        return std::nullopt;
    }
    nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
    // A discarded parse is not an object either, so a line that is no JSON object is consumed and
    // reported as no answer.
    return answer.is_object() ? std::optional<nlohmann::json>(std::move(answer)) : std::nullopt;
}

nlohmann::json DeviceProcess::Command(const std::string& line, std::chrono::milliseconds limit) {
    Send(line);
    return AwaitAnswer(limit);
}

std::optional<int> DeviceProcess::AwaitExit(std::chrono::milliseconds limit) {
    if (!process_) {
        return std::nullopt;
    }
    const std::optional<int> status = process_->Wait(limit);
    process_.reset();
    return status;
}

nlohmann::json DeviceProcess::Advance(int64_t seconds) {
    // Moved before the command is sent: if the device is gone and Command throws, the next Start
    // still passes the new time. 5 seconds add 50,000,000 ticks.
    settings_.clockTicks += seconds * kTicksPerSecond;
    return Command("advance " + std::to_string(seconds));
}

}  // namespace faultload
