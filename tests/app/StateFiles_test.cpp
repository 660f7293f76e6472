// The player's state files against what a real device does to them: writes killed midway and
// the temporaries they leave.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/AnalyticsProfileManager.h"
#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set for the child the kill loop starts: its data folder.
constexpr const char* kLoopFolderVariable = "QUILLMERE_KILL_LOOP_FOLDER";
// The child tells the loop, one line each, coin counts that are on the disk.
constexpr int kDurableFd = 3;

std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

class StateFilesTest : public ::testing::Test {
protected:
    StateFilesTest() {
        engine::Log::SetStderrEnabled(false);
        sink = engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
            if (level != engine::Log::Level::Info) {
                logged.emplace_back(text);
            }
        });
    }
    ~StateFilesTest() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
        ProfileManager::instance().ClearProfile();
    }

    engine::TempDataFolder folder;
    engine::Engine engine;
    std::vector<std::string> logged;  // warnings and errors
    int sink = 0;
};

TEST_F(StateFilesTest, EachStateFileClearsTheTemporariesOfKilledWritesAtItsLoad) {
    struct Case {
        const char* file;
        std::function<void()> load;
    };
    const std::vector<Case> cases = {
        {"profile1.dat", [] { ProfileManager::instance().Load(); }},
        {"transactions1.dat", [] { DatabaseManager::instance().LoadTransactions(); }},
        {"analyticsProfile1.dat", [] { AnalyticsProfileManager::instance().Load(); }},
    };
    for (const bool written : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (written ? " after a save" : " never saved"));
            if (written) {
                c.load();
                ASSERT_TRUE(engine::FileWorker::Default().WaitDurable());
            }
            for (const char* unique : {"Xy12Ab", "000000", "tmpTMP"}) {
                std::ofstream(folder.path() / ("." + std::string(c.file) + ".tmp-" + unique))
                    << "half a file";
            }
            c.load();
            ASSERT_TRUE(engine::FileWorker::Default().WaitDurable());
            EXPECT_TRUE(Temporaries(folder.path()).empty()) << Temporaries(folder.path()).front();
            EXPECT_TRUE(fs::exists(folder.path() / c.file));
            fs::remove(folder.path() / c.file);
        }
    }
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// The child of the kill loop: saves the profile through the file worker as fast as it can,
// every coin a save and every eighth a barrier, until it is killed. Only the loop runs it.
TEST(StateFilesKillLoop, DISABLED_SavesUntilKilled) {
    const char* data = std::getenv(kLoopFolderVariable);
    ASSERT_NE(data, nullptr) << "run by the kill loop only";
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetFileEnabled(false);
    engine::DataFolder::Default().SetRoot(data);
    engine::Engine engine;
    ProfileManager& profiles = ProfileManager::instance();
    profiles.Load();
    for (int32_t save = 1;; ++save) {
        profiles.profile.coins += 1;
        // Files of many lengths, so that a write cut short leaves all sorts of tails.
        profiles.profile.mapChests.assign(static_cast<size_t>(save % 97), save);
        profiles.Save();
        if (save % 8 == 0 && profiles.SaveDurably()) {
            const std::string line = std::to_string(profiles.profile.coins) + "\n";
            if (::write(kDurableFd, line.data(), line.size()) < 0) {
                return;
            }
        }
    }
}

// One run of the child: started, left to save for a moment, killed with SIGKILL. Returns the
// last coin count it said was on the disk, or -1 when it said none.
class KilledChild {
public:
    explicit KilledChild(const fs::path& data) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        read_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kDurableFd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            env.emplace_back(*e);
        }
        env.push_back(std::string(kLoopFolderVariable) + "=" + data.string());
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe";
        std::string filter = "--gtest_filter=StateFilesKillLoop.DISABLED_SavesUntilKilled";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;
    ~KilledChild() {
        Kill();
        if (read_ >= 0) {
            ::close(read_);
        }
    }

    bool started() const { return pid_ > 0 && read_ >= 0; }

    // Waits (at most `limit`) for the child's first word that something is on the disk, so that
    // the kill finds it in the middle of its saves.
    bool WaitUntilSaving(std::chrono::milliseconds limit) {
        pollfd ready{read_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(limit.count())) <= 0) {
            return false;
        }
        Drain(false);
        return lastDurable_ >= 0;
    }

    // SIGKILL, then what it said before it died.
    int64_t Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            Drain(true);
        }
        return lastDurable_;
    }

private:
    void Drain(bool untilEnd) {
        char buffer[4096];
        for (;;) {
            if (!untilEnd) {
                pollfd ready{read_, POLLIN, 0};
                if (::poll(&ready, 1, 0) <= 0) {
                    return;
                }
            }
            const ssize_t got = ::read(read_, buffer, sizeof buffer);
            if (got <= 0) {
                return;
            }
            pending_.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                lastDurable_ = std::stoll(pending_.substr(0, end));
                pending_.erase(0, end + 1);
            }
        }
    }

    pid_t pid_ = -1;
    int read_ = -1;
    std::string pending_;
    int64_t lastDurable_ = -1;
};

TEST_F(StateFilesTest, SavesKilledAtRandomMomentsLeaveAWholeFileAndNoTemporaries) {
    constexpr int kKills = 50;
    std::mt19937 moments(20240305);
    std::uniform_int_distribution<int> pause(0, 12);
    int64_t durable = 0;
    int temporariesFound = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        KilledChild child(folder.path());
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.WaitUntilSaving(std::chrono::seconds(30)))
            << "the child never got a save onto the disk";
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(moments)));
        const int64_t said = child.Kill();
        ASSERT_GE(said, durable);
        durable = said;
        temporariesFound += Temporaries(folder.path()).empty() ? 0 : 1;

        // The next start finds a whole profile, at least as far on as the last barrier said.
        ProfileManager& profiles = ProfileManager::instance();
        profiles.ClearProfile();
        ASSERT_FALSE(profiles.Load()) << "the file is there";
        EXPECT_GE(profiles.profile.coins, durable);
        EXPECT_TRUE(Temporaries(folder.path()).empty()) << Temporaries(folder.path()).front();
        ASSERT_TRUE(logged.empty()) << "read as it was written: " << logged.front();
    }
    // How often a kill caught a write between its temporary and its rename.
    RecordProperty("kills_that_left_a_temporary", temporariesFound);
}

}  // namespace
