#include "engine/io/FileWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Bytes;
using engine::FileWorker;

Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string TextOf(const fs::path& path) {
    const auto bytes = engine::file_access::ReadFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<" + bytes.error() + ">";
}

class FileWorkerTest : public ::testing::Test {
protected:
    FileWorkerTest() {
        engine::Log::SetStderrEnabled(false);
        sink = engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
            if (level != engine::Log::Level::Info) {
                std::lock_guard lock(loggedMutex);
                logged.emplace_back(text);
            }
        });
    }
    ~FileWorkerTest() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
    }

    fs::path File(const std::string& name) const { return temp.path() / name; }

    // An encoder that holds the worker until `release` is set, for a test that must hand over
    // more while the worker is busy.
    FileWorker::Encoder Held(std::shared_future<void> release, std::string text) {
        return [release, text = std::move(text)]() -> engine::Result<Bytes> {
            release.wait();
            return engine::Result<Bytes>::Ok(BytesOf(text));
        };
    }

    engine::TempDataFolder temp;
    std::mutex loggedMutex;
    std::vector<std::string> logged;
    int sink = 0;
};

TEST_F(FileWorkerTest, TheNewestStateOfAFileReplacesOneNotYetWrittenAndWritesKeepTheirOrder) {
    FileWorker worker;
    std::mutex encodedMutex;
    std::vector<std::string> encoded;
    auto state = [&](std::string text) -> FileWorker::Encoder {
        return [&, text] {
            std::lock_guard lock(encodedMutex);
            encoded.push_back(text);
            return engine::Result<Bytes>::Ok(BytesOf(text));
        };
    };
    std::promise<void> release;
    std::promise<void> holding;
    worker.Write(
        File("a.dat"),
        [&, gate = release.get_future().share()]() -> engine::Result<Bytes> {
            holding.set_value();
            gate.wait();
            return engine::Result<Bytes>::Ok(BytesOf("a1"));
        },
        "a");
    holding.get_future().wait();
    // While "a1" is being written: the first "b" and the second "a" are replaced before their
    // turn, and go in the order of their newest states.
    worker.Write(File("b.dat"), state("b1"), "b");
    worker.Write(File("a.dat"), state("a2"), "a");
    worker.Write(File("b.dat"), state("b2"), "b");
    worker.Write(File("a.dat"), state("a3"), "a");
    EXPECT_EQ(worker.Pending(), 3u);
    release.set_value();

    ASSERT_TRUE(worker.WaitDurable());
    EXPECT_EQ(encoded, (std::vector<std::string>{"b2", "a3"}));
    EXPECT_EQ(TextOf(File("a.dat")), "a3");
    EXPECT_EQ(TextOf(File("b.dat")), "b2");
    EXPECT_EQ(worker.Pending(), 0u);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(FileWorkerTest, TheBarrierReportsAFailedWriteUntilTheFileIsWritten) {
    FileWorker worker;
    // A folder in the file's place: no rename can replace it, root or not.
    fs::create_directories(File("profile1.dat") / "inside");
    worker.Write(File("profile1.dat"), BytesOf("first"), "ProfileManager: the profile");
    worker.Write(File("other.dat"), BytesOf("fine"), "other");
    const engine::Status failed = worker.WaitDurable();
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().starts_with("ProfileManager: the profile: cannot replace"))
        << failed.error();
    EXPECT_EQ(failed.error().find("other"), std::string::npos) << "written: " << failed.error();
    EXPECT_EQ(TextOf(File("other.dat")), "fine");
    // Logged as it failed (and again when the barrier's own try failed too).
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged) {
        EXPECT_TRUE(line.starts_with("ProfileManager: the profile could not be saved (")) << line;
    }
    // Each barrier tries it again and says so again while the disk refuses it.
    const size_t before = logged.size();
    EXPECT_FALSE(worker.WaitDurable().ok());
    EXPECT_EQ(logged.size(), before + 1);

    fs::remove_all(File("profile1.dat"));
    ASSERT_TRUE(worker.WaitDurable());
    EXPECT_EQ(TextOf(File("profile1.dat")), "first");

    // A state that cannot be put into its file form fails the same way; newer bytes of the
    // same file take its place.
    worker.Write(
        File("queue.dat"), [] { return engine::Result<Bytes>::Fail("a list too long"); }, "queue");
    const engine::Status unencoded = worker.WaitDurable();
    ASSERT_FALSE(unencoded.ok());
    EXPECT_EQ(unencoded.error(), "queue: cannot put it into its file form: a list too long");
    worker.Write(File("queue.dat"), BytesOf("queue"), "queue");
    EXPECT_TRUE(worker.WaitDurable());
    EXPECT_EQ(TextOf(File("queue.dat")), "queue");
}

// The game reads, replaces and deletes its files while the worker may still hold writes of
// them: each use waits for those, so that it meets the newest state handed over.
TEST_F(FileWorkerTest, EveryUseOfAFileInTheDataFolderMeetsTheNewestStateHandedOver) {
    engine::DataFolder& folder = engine::DataFolder::Default();
    ASSERT_TRUE(folder.WriteAtomic("/profile1.dat", "old"));
    struct Case {
        const char* name;
        // What the use saw.
        std::function<std::string()> use;
        const char* seen;
        // The file's content after the use and the barrier.
        const char* after;
    };
    const std::vector<Case> cases = {
        {"read", [&] { return folder.ReadText("/profile1.dat").value_or("none"); }, "new", "new"},
        {"replaced", [&] { return folder.WriteAtomic("/profile1.dat", "newest") ? "" : "failed"; },
         "", "newest"},
        {"deleted", [&] { return folder.Delete("/profile1.dat") ? "" : "failed"; }, "",
         "<not found"},
        {"looked for", [&] { return folder.Exists("/profile1.dat") ? "there" : "none"; }, "there",
         "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.WriteAtomic("/profile1.dat", "old"));
        std::promise<void> release;
        ASSERT_TRUE(folder.WriteInBackground(
            "/profile1.dat", Held(release.get_future().share(), "new"), "the profile"));
        // The worker stays on the write a while after the use began.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            release.set_value();
        });
        const std::string seen = c.use();
        releaser.join();
        ASSERT_TRUE(FileWorker::Default().WaitDurable());
        EXPECT_EQ(seen, c.seen);
        EXPECT_TRUE(TextOf(File("profile1.dat")).starts_with(c.after))
            << TextOf(File("profile1.dat"));
    }
}

TEST_F(FileWorkerTest, WritesIntoAFolderThatGoesAreForgotten) {
    FileWorker worker;
    const fs::path gone = temp.path() / "gone";
    fs::create_directories(gone / "profile1.dat" / "inside");
    worker.Write(gone / "profile1.dat", BytesOf("x"), "failing");
    ASSERT_FALSE(worker.WaitDurable().ok());

    std::promise<void> release;
    std::promise<void> holding;
    worker.Write(
        File("kept.dat"),
        [&, gate = release.get_future().share()]() -> engine::Result<Bytes> {
            holding.set_value();
            gate.wait();
            return engine::Result<Bytes>::Ok(BytesOf("kept"));
        },
        "kept");
    holding.get_future().wait();
    worker.Write(gone / "waiting.dat", BytesOf("x"), "waiting");
    worker.Forget(gone);
    release.set_value();

    const engine::Status durable = worker.WaitDurable();
    EXPECT_TRUE(durable) << "neither the waiting nor the failed write is heard of: "
                         << durable.error();
    EXPECT_FALSE(fs::exists(gone / "waiting.dat"));
    EXPECT_EQ(TextOf(File("kept.dat")), "kept");
}

}  // namespace
