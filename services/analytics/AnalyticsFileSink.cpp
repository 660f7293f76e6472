/*
 * Gathers analytics records as JSON lines in memory and appends them in chunks to a file in the
 * data folder. Write adds to buffer_ under mutex_; a Write that reaches the size limit, Flush and
 * the timer thread each swap the text out and call WriteOut once mutex_ is released. WriteOut
 * works under fileMutex_, so a slow disk does not hold up a Write that merely buffers.
 */
#include "services/analytics/AnalyticsFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace services::analytics {

namespace fs = std::filesystem;

namespace {

// "yyyy-MM-dd HH:mm:ss.fff" of the game's wall clock (the system's when no engine runs).
std::string TimeStamp() {
    engine::Engine* running = engine::Engine::TryGet();
    const engine::DateTime now =
        running ? running->wallClock().Now() : engine::WallClock::SystemNow();
    char milliseconds[8];
    // Padded to three digits, so 7 ms reads ".007" and the stamps sort as text.
    std::snprintf(milliseconds, sizeof milliseconds, ".%03d", now.Millisecond());
    return now.ToString() + milliseconds;
}

// write may take only part of the text, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteFully(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

AnalyticsFileSink::AnalyticsFileSink() : AnalyticsFileSink(Options()) {}

AnalyticsFileSink::AnalyticsFileSink(Options options) : options_(std::move(options)) {}

AnalyticsFileSink::~AnalyticsFileSink() {
    // The timer thread uses the members, so it is stopped and joined first. Flush then writes what
    // is still buffered, for instance when no timer ever ran.
    if (timer_.joinable()) {
        timer_.request_stop();
        timer_.join();
    }
    Flush();
}

void AnalyticsFileSink::Write(AnalyticsRecord record) {
    nlohmann::ordered_json line;
    line["time"] = TimeStamp();
    line["service"] = std::move(record.service);
    line["call"] = std::move(record.call);
    if (!record.event.empty()) {
        line["event"] = std::move(record.event);
    }
    line["parameters"] = std::move(record.parameters);
    // Names and texts from outside could hold anything; a broken UTF-8 byte is replaced
    // rather than losing the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string full;
    {
        std::lock_guard lock(mutex_);
        const bool wasEmpty = buffer_.empty();
        buffer_ += text;
        // The new line is already counted, so a single line as long as the limit goes straight
        // out.
        if (buffer_.size() >= options_.maxBufferedBytes) {
            full.swap(buffer_);
        } else if (wasEmpty && options_.flushSeconds > 0.0) {
            StartTimerLocked();
            wake_.notify_all();
        }
    }
    if (!full.empty()) {
        WriteOut(full);
    }
}

void AnalyticsFileSink::Flush() {
    std::string chunk;
    {
        std::lock_guard lock(mutex_);
        chunk.swap(buffer_);
    }
    if (!chunk.empty()) {
        WriteOut(chunk);
    }
}

// The caller holds mutex_, which keeps two Writes from each starting a thread.
void AnalyticsFileSink::StartTimerLocked() {
    if (!timer_.joinable()) {
        timer_ = std::jthread([this](std::stop_token stop) { RunTimer(std::move(stop)); });
    }
}

// Sleeps until a line is buffered, lets the buffer gather for the flush time, writes it out.
void AnalyticsFileSink::RunTimer(std::stop_token stop) {
    const auto gather = std::chrono::duration<double>(options_.flushSeconds);
    while (!stop.stop_requested()) {
        std::string chunk;
        {
            std::unique_lock lock(mutex_);
            // False means a stop was requested with nothing buffered. With lines waiting, the loop
            // goes on and writes them even during a stop.
            if (!wake_.wait(lock, stop, [this] { return !buffer_.empty(); })) {
                return;
            }
            // The predicate is never true, so notifications cannot shorten the wait; only the
            // flush time or a stop ends it. The mutex is free meanwhile, so a full buffer or Flush
            // may have emptied buffer_ by the time it returns.
            wake_.wait_for(lock, stop, gather, [] { return false; });
            chunk.swap(buffer_);
        }
        if (!chunk.empty()) {
            WriteOut(chunk);
        }
    }
}

void AnalyticsFileSink::WriteOut(const std::string& chunk) {
    std::lock_guard lock(fileMutex_);
    engine::DataFolder& folder = engine::DataFolder::Default();
    const auto path = folder.PathOf(options_.fileName);
    const auto rotated = folder.PathOf(rotatedFileName());
    int fd = -1;
    if (path && rotated && folder.EnsureCreated()) {
        std::error_code error;
        const uintmax_t size = fs::file_size(*path, error);
        // Checked before appending: with 1048000 bytes on disk and a cap of 1048576, a 600-byte
        // chunk would make 1048600, so the file is moved aside first. A missing or empty file is
        // not moved, so a chunk larger than the cap is still written.
        if (!error && size > 0 && size + chunk.size() > options_.maxFileBytes) {
            fs::rename(*path, *rotated, error);  // replaces the older copy
        }
        // O_CREAT begins the fresh file after a move. If the rename failed, the chunk is appended
        // to the old file instead.
        fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }
    const bool written = fd >= 0 && WriteFully(fd, chunk);
    if (fd >= 0) {
        ::close(fd);
    }
    // A log that cannot be written is not worth stopping the game for: the lines are dropped,
    // and said so once.
    if (!written && !warned_) {
        warned_ = true;
        engine::Log::Warning("analytics: cannot write " + options_.fileName +
                             " in the data folder; its lines are dropped");
    }
}

}  // namespace services::analytics
