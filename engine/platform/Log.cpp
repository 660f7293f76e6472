/*
 * Builds each log line once, then writes it to stderr, the log file and the sinks while holding a
 * single mutex, so threads take turns line by line. The settings, the sink list and the file
 * descriptor live in one shared LogState, which the public methods fetch through State() and lock
 * before they touch it. The file is opened by the first line that wants it, and closing it re-arms
 * that step.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {

constexpr std::string_view kFileName = "/quillmere.log";

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    bool toStderr = true;
    bool toFile = true;
    // -1 while no file is open.
    int fd = -1;
    // Set by the first attempt to open, whether it works or not, so a failing folder is not tried
    // again for each line.
    bool fileTried = false;
};

LogState& State() {
    // Never destroyed, so that lines logged while the process winds down still have a home.
    static LogState* state = new LogState();
    return *state;
}

// One flag per thread: a sink that logs is caught on its own thread, while lines from other
// threads wait for the lock and are kept.
thread_local bool insideLog = false;

// A single write may take only part of the text, so the rest is offered again: if 20 of 50 bytes
// are taken, the next round starts at byte 20 with 30 left.
void WriteFully(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return;  // a log that cannot be written is not worth stopping the game for
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

void OpenFileOnce(LogState& state) {
    if (state.fileTried) {
        return;
    }
    state.fileTried = true;
    // The caller has set insideLog by now, so anything the data folder logs from this thread is
    // dropped rather than locking the mutex twice.
    DataFolder& folder = DataFolder::Default();
    if (!folder.EnsureCreated()) {
        return;
    }
    if (const auto path = folder.PathOf(kFileName)) {
        // O_CLOEXEC keeps the descriptor out of programs the game starts, such as the link opener.
        state.fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
}

// The caller must hold the mutex.
void CloseFileLocked(LogState& state) {
    if (state.fd >= 0) {
        ::close(state.fd);
    }
    state.fd = -1;
    state.fileTried = false;
}

}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "Info";
        case Level::Warning:
            return "Warning";
        case Level::Error:
            return "Error";
    }
    return "?";
}

void Log::Write(Level level, std::string_view text) {
    // Must come before the lock below: std::mutex is not recursive, so a second lock from the same
    // thread would hang.
    if (insideLog) {
        return;
    }
    LogState& state = State();
    // Built before the lock to keep the locked part short; lines from two threads can therefore
    // land slightly out of time order.
    const std::string line = WallClock::SystemNow().ToString() + " " + LevelName(level) + ": " +
                             std::string(text) + "\n";
    std::lock_guard lock(state.mutex);
    // A guard object, so the flag is cleared even when a sink throws; otherwise this thread would
    // stay silent from then on.
    struct Inside {
        Inside() { insideLog = true; }
        ~Inside() { insideLog = false; }
    } inside;
    if (state.toStderr) {
        WriteFully(STDERR_FILENO, line);
    }
    if (state.toFile) {
        OpenFileOnce(state);
        if (state.fd >= 0) {
            WriteFully(state.fd, line);
        }
    }
    // Sinks must not add or remove sinks either: those calls take the mutex this thread already
    // holds.
    for (const auto& [id, sink] : state.sinks) {
        sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again, so a stale id cannot remove somebody else's sink.
    const int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing. As sinks run under this lock, another thread's call to the
    // sink has finished before it is removed.
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

void Log::SetFileEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toFile = enabled;
    if (!enabled) {
        CloseFileLocked(state);
    }
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseFileLocked(state);
}

}  // namespace engine
