#include "services/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "services/notifications/LibnotifyDesktop.h"
#include "tests/support/LoggedLines.h"

namespace {

using services::notifications::DesktopNotice;
using services::notifications::DesktopNotifications;
using services::notifications::LocalNotification;
using services::notifications::NoticeUrgency;

// A safety net only: every wait below ends as soon as what it waits for has happened.
constexpr std::chrono::seconds kPatience{30};

const engine::DateTime kStart(2024, 3, 9, 18, 0, 0, engine::DateTimeKind::Local);

// The clock a test moves by hand.
class HandClock {
public:
    engine::DateTime Now() const {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void Advance(int seconds) {
        std::lock_guard lock(mutex_);
        now_ = now_.AddSeconds(seconds);
    }

private:
    mutable std::mutex mutex_;
    engine::DateTime now_ = kStart;
};

// The desktop as a test sees it: the notices shown, in order. A notice titled "hangs" keeps
// its show waiting, as a notification daemon that never answers would, until Release.
class DesktopRecorder {
public:
    bool Show(const DesktopNotice& notice) {
        std::unique_lock lock(mutex_);
        shown_.push_back(notice);
        changed_.notify_all();
        if (notice.title == "hangs") {
            changed_.wait(lock, [this] { return released_; });
            ++hungReturned_;
            changed_.notify_all();
        }
        return true;
    }

    bool WaitForTitle(const std::string& title) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] {
            for (const DesktopNotice& notice : shown_) {
                if (notice.title == title) {
                    return true;
                }
            }
            return false;
        });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool WaitForHungShowsToReturn(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return hungReturned_ == count; });
    }
    std::vector<std::string> Titles() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> titles;
        for (const DesktopNotice& notice : shown_) {
            titles.push_back(notice.title);
        }
        return titles;
    }
    std::vector<DesktopNotice> Shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DesktopNotice> shown_;
    bool released_ = false;
    int hungReturned_ = 0;
};

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // The recorder outlives a show that overran into the test's end.
    std::shared_ptr<DesktopRecorder> desktop = std::make_shared<DesktopRecorder>();
    std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
    testing_support::LoggedLines logged;

    std::unique_ptr<DesktopNotifications> MakeService(
        std::chrono::milliseconds showTimeLimit = DesktopNotifications::kShowTimeLimit) {
        return std::make_unique<DesktopNotifications>(
            [clock = clock] { return clock->Now(); },
            [desktop = desktop](const DesktopNotice& notice) { return desktop->Show(notice); },
            showTimeLimit);
    }

    static LocalNotification At(int seconds, std::string title, std::string channel = "lives") {
        LocalNotification notification;
        notification.title = std::move(title);
        notification.text = "text of " + notification.title;
        notification.fireTime = kStart.AddSeconds(seconds);
        notification.smallIcon = "notification_small";
        notification.largeIcon = "notification_large";
        notification.channelId = std::move(channel);
        return notification;
    }

    std::vector<std::string> WarningsContaining(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : logged.Warnings()) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
};

// What is due shows earliest first (equal times in the order they were scheduled), what is
// not due waits for the clock, and a cancelled notification never shows. Each batch ends with
// a last notification, so that once it is seen everything before it has been decided.
TEST_F(DesktopNotificationsTest, ShowsWhatIsDueEarliestFirstAndNeverWhatWasCancelled) {
    auto service = MakeService();
    service->RegisterChannel({"lives", "Restored Lives", "", 3});
    const int32_t in30 = service->Schedule(At(30, "in 30 s"));
    const int32_t in10 = service->Schedule(At(10, "in 10 s"));
    const int32_t in20 = service->Schedule(At(20, "in 20 s"));
    const int32_t alsoIn20 = service->Schedule(At(20, "also in 20 s"));
    const int32_t cancelled = service->Schedule(At(25, "cancelled"));
    const int32_t now = service->Schedule(At(0, "now"));
    EXPECT_EQ((std::vector<int32_t>{in30, in10, in20, alsoIn20, cancelled, now}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    service->Cancel(cancelled);
    service->Cancel(404);  // unknown: nothing happens

    ASSERT_TRUE(desktop->WaitForTitle("now"));
    EXPECT_EQ(desktop->Titles(), std::vector<std::string>{"now"});

    service->Schedule(At(25, "last of the first 25 s"));
    clock->Advance(25);
    service->ClockChanged();
    ASSERT_TRUE(desktop->WaitForTitle("last of the first 25 s"));
    EXPECT_EQ(desktop->Titles(),
              (std::vector<std::string>{"now", "in 10 s", "in 20 s", "also in 20 s",
                                        "last of the first 25 s"}));

    service->Cancel(in10);  // already shown: nothing happens
    clock->Advance(5);
    service->ClockChanged();
    ASSERT_TRUE(desktop->WaitForTitle("in 30 s"));
    EXPECT_EQ(desktop->Titles().size(), 6u);

    const DesktopNotice shown = desktop->Shown().back();
    EXPECT_EQ(shown.id, in30);
    EXPECT_EQ(shown.text, "text of in 30 s");
    EXPECT_EQ(shown.channelId, "lives");
    EXPECT_EQ(shown.urgency, NoticeUrgency::Normal);
}

// The channel's importance is the notice's urgency; a channel nobody registered still shows,
// as a normal notice, and is told about once.
TEST_F(DesktopNotificationsTest, UrgencyFollowsTheChannelAndAnUnknownChannelStillShows) {
    struct Case {
        int32_t importance;
        NoticeUrgency urgency;
    };
    for (const Case& c :
         {Case{1, NoticeUrgency::Low}, Case{2, NoticeUrgency::Low}, Case{3, NoticeUrgency::Normal},
          Case{4, NoticeUrgency::Normal}, Case{5, NoticeUrgency::Normal}}) {
        EXPECT_EQ(DesktopNotifications::UrgencyOf(c.importance), c.urgency) << c.importance;
    }

    auto service = MakeService();
    service->RegisterChannel({"quiet", "Quiet", "", 2});
    service->Schedule(At(0, "quiet one", "quiet"));
    service->Schedule(At(0, "stray one", "nowhere"));
    service->Schedule(At(0, "stray two", "nowhere"));
    ASSERT_TRUE(desktop->WaitForTitle("stray two"));
    const std::vector<DesktopNotice> shown = desktop->Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].urgency, NoticeUrgency::Low);
    EXPECT_EQ(shown[1].urgency, NoticeUrgency::Normal);
    EXPECT_EQ(WarningsContaining("\"nowhere\"").size(), 1u);
}

// The icon names are the sprites of the notifications' folder; the large one's picture goes
// with the notice, by its absolute path.
TEST_F(DesktopNotificationsTest, TheLargeIconIsItsSpritesPicture) {
    engine::TempDataFolder data;
    const std::filesystem::path pictures = data.path() / "Notifications";
    std::filesystem::create_directories(pictures);
    std::ofstream(pictures / "notification_large.png") << "png";
    struct PackagedDataBack {
        PackagedDataBack(const PackagedDataBack&) = delete;
        PackagedDataBack& operator=(const PackagedDataBack&) = delete;
        explicit PackagedDataBack(const std::filesystem::path& root) {
            engine::Resources::SetRoot(root);
        }
        ~PackagedDataBack() { engine::Resources::SetRoot({}); }
    } packaged(data.path());

    EXPECT_EQ(DesktopNotifications::IconFile("notification_large"),
              (pictures / "notification_large.png").string());
    EXPECT_EQ(DesktopNotifications::IconFile("notification_missing"), "");
    EXPECT_EQ(DesktopNotifications::IconFile("../notification_large"), "");

    auto service = MakeService();
    service->Schedule(At(0, "with a picture"));
    LocalNotification without = At(0, "without a picture");
    without.largeIcon = "notification_missing";
    service->Schedule(without);
    service->Schedule(without);
    ASSERT_TRUE(desktop->WaitForTitle("without a picture"));

    EXPECT_EQ(desktop->Shown().front().iconFile, (pictures / "notification_large.png").string());
    EXPECT_EQ(desktop->Shown().back().iconFile, "");
    EXPECT_EQ(WarningsContaining("notification_missing").size(), 1u);
}

// A desktop that never answers one show is left to it after the time limit: the next
// notification shows meanwhile, and the overrun is told about once.
TEST_F(DesktopNotificationsTest, AShowThatHangsPastTheTimeLimitDoesNotHoldTheOthers) {
    auto service = MakeService(std::chrono::milliseconds(20));
    service->Schedule(At(0, "hangs"));
    service->Schedule(At(0, "after it"));
    ASSERT_TRUE(desktop->WaitForTitle("after it"));
    EXPECT_EQ(desktop->Titles(), (std::vector<std::string>{"hangs", "after it"}));
    EXPECT_EQ(WarningsContaining("did not answer").size(), 1u);

    desktop->Release();
    ASSERT_TRUE(desktop->WaitForHungShowsToReturn(1));
}

// Going away drops what waits and does not wait for a show the desktop still owes: the
// game's exit is never held by the notification daemon, and the late answer harms nothing.
TEST_F(DesktopNotificationsTest, GoingAwayDropsWhatWaitsWithoutWaitingForAHungShow) {
    auto service = MakeService();
    service->Schedule(At(0, "hangs"));
    service->Schedule(At(0, "due behind it"));
    service->Schedule(At(60, "in a minute"));
    ASSERT_TRUE(desktop->WaitForTitle("hangs"));
    service.reset();

    desktop->Release();
    ASSERT_TRUE(desktop->WaitForHungShowsToReturn(1));
    EXPECT_EQ(desktop->Titles(), std::vector<std::string>{"hangs"});

    // A service that never scheduled has no worker to end.
    auto idle = MakeService();
    idle->RegisterChannel({"lives", "Restored Lives", "", 3});
}

// Without a session bus nothing shows: the first failure is told about, the next is not, and
// neither blocks nor crashes.
TEST(LibnotifyDesktopTest, WithoutASessionBusNothingShowsAndItIsToldOnce) {
    // The test runs set the same for every test binary, so that no test ever reaches the
    // developer's desktop; set here too for a run by hand.
    constexpr const char* kNoBus = "unix:path=/nonexistent/quillmere-test-bus";
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        bus == nullptr || std::string(bus) != kNoBus) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    }
    testing_support::LoggedLines logged;
    services::notifications::LibnotifyDesktop desktop;
    DesktopNotice notice;
    notice.id = 1;
    notice.title = "Lives restored! \xE2\x9D\xA4\xEF\xB8\x8F";
    notice.text = "broken \xFF text";
    EXPECT_FALSE(desktop.Show(notice));
    EXPECT_FALSE(desktop.Show(notice));
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

}  // namespace
