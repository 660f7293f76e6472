/*
 * Checks how analytics records get from a sink's memory buffer into a JSON-lines file in a
 * temporary data folder. Each test builds a sink with its flush interval at zero, writes records,
 * brings them to disk by a flush, a full buffer or the sink's end, and reads the file back. The
 * last test goes through LocalEventAnalytics instead and searches the text for values that must
 * not appear in it.
 */
#include "services/analytics/AnalyticsFileSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/analytics/LocalEventAnalytics.h"

namespace {

namespace fs = std::filesystem;
using services::analytics::AnalyticsFileSink;
using services::analytics::AnalyticsRecord;

class AnalyticsFileSinkTest : public ::testing::Test {
protected:
    static AnalyticsFileSink::Options NoTimer() {
        AnalyticsFileSink::Options options;
        options.flushSeconds = 0.0;
        return options;
    }
    fs::path File(const std::string& name = "analytics.jsonl") const {
        return folder.path() / name;
    }
    // A file that can't be opened gives an empty list, just like an empty file, so a test that
    // needs to know whether the file exists has to ask the file system.
    std::vector<std::string> Lines(const std::string& name = "analytics.jsonl") const {
        std::ifstream in(File(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static AnalyticsRecord Event(const std::string& name) {
        return {"eventAnalytics", "customEvent", name, {{"missionId", 3}}};
    }

    // Declared first, so it outlives the runner, and a sink made in a test body is gone before
    // either: its last write still happens while both exist.
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
};

TEST_F(AnalyticsFileSinkTest, EachRecordIsOneJsonLineWrittenWhenTheBufferIsFlushed) {
    runner.SetWallClock(engine::DateTime(2024, 5, 1, 18, 3, 12).AddMilliseconds(250));
    AnalyticsFileSink sink(NoTimer());
    sink.Write(Event("MissionStarted"));
    sink.Write({"mobileAnalytics", "logEvent", "login", nlohmann::json::object()});
    EXPECT_FALSE(fs::exists(File())) << "no disk write per event";

    sink.Flush();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"time":"2024-05-01 18:03:12.250","service":"eventAnalytics",)"
              R"("call":"customEvent","event":"MissionStarted","parameters":{"missionId":3}})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "login");
    // Masking with perms::all drops the set-id and sticky bits, so the check covers just the read,
    // write and execute bits: 0600.
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Lines are appended, also by a later sink (the next run).
    AnalyticsFileSink(NoTimer()).Write(Event("MapShow"));
    EXPECT_EQ(Lines().size(), 3u) << "a sink that goes writes what it still holds";
}

TEST_F(AnalyticsFileSinkTest, AFullBufferGoesOutWithoutAFlush) {
    AnalyticsFileSink::Options options = NoTimer();
    // A line here takes 129 bytes with its line break: two make 258 and stay below the limit, the
    // third brings 387 and sends all three out.
    options.maxBufferedBytes = 300;
    AnalyticsFileSink sink(options);
    for (int i = 0; i < 3; ++i) {
        sink.Write(Event("Event" + std::to_string(i)));
    }
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(AnalyticsFileSinkTest, AFileAtItsCapMovesAsideOnceAndTheOlderCopyIsReplaced) {
    AnalyticsFileSink::Options options = NoTimer();
    options.maxFileBytes = 400;  // three of these lines fit, four do not
    AnalyticsFileSink sink(options);
    // Event0 to Event2 fill the first file, Event3 moves it aside and starts anew, and Event6 does
    // so again, replacing the copy that held Event0 to Event2.
    for (int i = 0; i < 7; ++i) {
        sink.Write(Event("Event" + std::to_string(i)));
        sink.Flush();
        EXPECT_LE(fs::file_size(File()), options.maxFileBytes) << i;
    }
    auto events = [this](const std::string& name) {
        std::vector<std::string> names;
        for (const std::string& line : Lines(name)) {
            names.push_back(nlohmann::json::parse(line)["event"]);
        }
        return names;
    };
    EXPECT_EQ(events("analytics.jsonl.1"),
              (std::vector<std::string>{"Event3", "Event4", "Event5"}));
    EXPECT_EQ(events("analytics.jsonl"), (std::vector<std::string>{"Event6"}));
}

TEST_F(AnalyticsFileSinkTest, TheEventAnalyticsKeyAndSecretNeverReachTheFile) {
    auto sink = std::make_shared<AnalyticsFileSink>(NoTimer());
    services::analytics::LocalEventAnalytics analytics(sink);
    analytics.Initialize("3f2a9c1e-0000-4bd1-9a77-5e0c2d1b8f60",
                         "s3cr3tS3cr3tS3cr3tS3cr3tS3cr3tAB");
    analytics.SetPushSenderId("123456789012");
    sink->Flush();

    std::ifstream in(File());
    std::stringstream content;
    content << in.rdbuf();
    // These two prove that the call was recorded, so the searches below don't pass merely because
    // the file is empty.
    EXPECT_NE(content.str().find(R"("call":"initialize")"), std::string::npos);
    EXPECT_NE(content.str().find(R"("appIdGiven":true)"), std::string::npos);
    for (const char* secret : {"3f2a9c1e", "s3cr3t", "123456789012"}) {
        EXPECT_EQ(content.str().find(secret), std::string::npos) << secret;
    }
}

}  // namespace
