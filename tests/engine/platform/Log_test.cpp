/*
 * Checks that a line given to Log comes out on stderr, in the log file and at the sinks, and that
 * it stays whole when several threads write at once. Log's state is shared by the process, so the
 * fixture closes the file and adds a sink that collects lines before each test, and undoes its
 * changes afterwards.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"

namespace {

using engine::Log;

// "yyyy-MM-dd HH:mm:ss " followed by `rest`.
bool StampedLine(std::string_view line, std::string_view rest) {
    // A 0 here stands for any digit, every other character for itself. The length is compared
    // first, which keeps substr and the indexing below in range.
    constexpr std::string_view kShape = "0000-00-00 00:00:00 ";
    if (line.size() != kShape.size() + rest.size() || line.substr(kShape.size()) != rest) {
        return false;
    }
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (kShape[i] == '0' ? !digit : line[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::CloseFile();  // the next line opens the log in this test's folder
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            // Lines can come from several threads at once. The tests read the vector without the
            // lock, so they must join their threads first.
            std::lock_guard lock(mutex);
            lines.push_back(std::string(Log::LevelName(level)) + " " + std::string(text));
        });
    }
    void TearDown() override {
        // The sink holds this, so it must go before the fixture does. The file is closed while the
        // folder still exists, as members are destroyed after TearDown.
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        Log::CloseFile();
    }
    std::string LogFile() {
        return engine::DataFolder::Default().ReadText("/quillmere.log").value_or("");
    }

    engine::TempDataFolder folder;
    std::mutex mutex;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(LogTest, LineGoesToStderrTheFileAndTheSinks) {
    testing::internal::CaptureStderr();
    Log::Warning("Can't find offer with id 7");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(StampedLine(err, "Warning: Can't find offer with id 7\n")) << err;
    // The file gets the same stamped text as stderr, while a sink gets the level and the bare
    // text, without stamp or line end.
    EXPECT_EQ(LogFile(), err);
    EXPECT_EQ(lines, std::vector<std::string>{"Warning Can't find offer with id 7"});

    Log::SetStderrEnabled(false);
    testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(LogFile().find("Error: quiet"), std::string::npos);
}

TEST_F(LogTest, FileStartsAfreshAndSinksCannotLogIntoThemselves) {
    Log::SetStderrEnabled(false);
    Log::Info("from an earlier run");
    Log::CloseFile();
    // This sink logs from inside a log call. The inner line must be dropped, or each echo would
    // call the sink again without end.
    const int echo = Log::AddSink([](Log::Level, std::string_view) { Log::Info("echo"); });
    Log::Info("this run");
    Log::RemoveSink(echo);
    EXPECT_EQ(LogFile().find("earlier"), std::string::npos);
    EXPECT_NE(LogFile().find("this run"), std::string::npos);
    EXPECT_EQ(LogFile().find("echo"), std::string::npos);
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
    Log::SetStderrEnabled(false);
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    std::istringstream file(LogFile());
    std::vector<int> seen(kThreads, 0);
    for (std::string line; std::getline(file, line);) {
        const size_t at = line.find("Info: thread ");
        ASSERT_NE(at, std::string::npos) << line;
        // The label is 13 characters long and the thread's number follows it, a single digit as
        // long as kThreads is at most 10. Its range is checked before it indexes seen.
        const int thread = line[at + 13] - '0';
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        // Each thread's lines arrive whole and in its own order.
        ASSERT_TRUE(StampedLine(line, "Info: thread " + std::to_string(thread) + " line " +
                                          std::to_string(seen[thread]++)))
            << line;
    }
    EXPECT_EQ(seen, std::vector<int>(kThreads, kLines));
}

}  // namespace
