#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "services/analytics/AnalyticsRecordSink.h"

namespace services::analytics {

// The desktop's analytics: every record becomes one JSON line in a file of the data folder
// ("analytics.jsonl"), with the wall-clock time it was made, so that a developer can read
// what the game reports:
//
//     {"time":"2024-05-01 18:03:12.250","service":"eventAnalytics","call":"customEvent",
//      "event":"MapShow","parameters":{}}
//
// It is a log, not a state file: lines are appended. They wait in a buffer (no disk sync per
// event) and go out a few seconds of real time after the first of them came, when the buffer
// grows large, on Flush (the game flushes when it goes to the background) and when the sink
// goes at exit. A file that would pass its cap (1 MiB) is first moved to "analytics.jsonl.1",
// replacing the older one, and a fresh file begun. The data folder is looked up at each
// write, so a test's folder is the one written.
class AnalyticsFileSink final : public AnalyticsRecordSink {
public:
    struct Options {
        std::string fileName = "analytics.jsonl";
        size_t maxFileBytes = 1024 * 1024;
        size_t maxBufferedBytes = 64 * 1024;
        // How long a line may wait in the buffer; 0 or less: until a full buffer, Flush or
        // the sink's end.
        double flushSeconds = 5.0;
    };

    AnalyticsFileSink();
    explicit AnalyticsFileSink(Options options);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    // Main thread: the time comes from the running engine's wall clock.
    void Write(AnalyticsRecord record) override;
    void Flush() override;

    // The file name of the older lines.
    std::string rotatedFileName() const { return options_.fileName + ".1"; }

private:
    void StartTimerLocked();
    void RunTimer(std::stop_token stop);
    // Writes what was taken out of the buffer; one writer at a time.
    void WriteOut(const std::string& chunk);

    const Options options_;
    std::mutex mutex_;  // the buffer and the timer
    std::condition_variable_any wake_;
    std::string buffer_;
    std::mutex fileMutex_;  // the file itself
    bool warned_ = false;   // under fileMutex_
    std::jthread timer_;
};

}  // namespace services::analytics
