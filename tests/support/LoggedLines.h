#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace testing_support {

// Every line the engine's log gets while it lives (from any thread), with stderr kept quiet
// meanwhile.
class LoggedLines {
public:
    struct Line {
        engine::Log::Level level;
        std::string text;
    };

    LoggedLines()
        : sink_(engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, std::string(text)});
          })) {
        engine::Log::SetStderrEnabled(false);
    }
    ~LoggedLines() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
    }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    // The texts of the lines of one level, in order.
    std::vector<std::string> Of(engine::Log::Level level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const Line& line : lines_) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    std::vector<std::string> Warnings() const { return Of(engine::Log::Level::Warning); }
    std::vector<std::string> Errors() const { return Of(engine::Log::Level::Error); }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sink_;
};

}  // namespace testing_support
