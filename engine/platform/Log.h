#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The engine's log, one for the whole process and safe from any thread. Each line goes to
// stderr, to "/quillmere.log" in the data folder (started afresh each run, opened with the
// first line once a data folder can be made) and to every sink.
//
//     Log::Warning("Can't find offer with id " + std::to_string(id));
class Log {
public:
    enum class Level { Info, Warning, Error };
    // Gets each line's level and text, without time stamp. A sink runs under the log's lock:
    // it must not log itself (such lines are dropped).
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Tests keep their output quiet with these.
    static void SetStderrEnabled(bool enabled);
    static void SetFileEnabled(bool enabled);
    // Closes the log file; the next line opens it again in the data folder as it is then,
    // started afresh.
    static void CloseFile();

    static const char* LevelName(Level level);
};

}  // namespace engine
