#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lives/WindowGetExtraLive.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "engine/ui/Text.h"
#include "tests/app/lives/LivesTest.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;
using Lines = std::vector<std::string>;

class MapLivesWindowsTest : public lives_test::LivesTest {
protected:
    MapLivesWindowsTest() {
        outOfLives = Build<WindowOutOfLivesMap>();
        extraLife = Build<WindowGetExtraLive>();
        outOfLives->shopWindow = &shop->gameObject();
        outOfLives->getExtraLiveWindow = &extraLife->gameObject();
    }

    std::string time() const { return outOfLives->timeTextScript->text(); }

    WindowOutOfLivesMap* outOfLives = nullptr;
    WindowGetExtraLive* extraLife = nullptr;
};

// The countdown to the next life, redrawn each second, from 15:00 down to 00:00 and no lower.
TEST_F(MapLivesWindowsTest, OutOfLivesWindowCountsDownToTheNextLife) {
    OutOfLives();
    Open(outOfLives);
    EXPECT_EQ(time(), "15:00");
    runner.AdvanceWallClock(engine::TimeSpan::FromMilliseconds(999));
    runner.Step();
    EXPECT_EQ(time(), "15:00") << "whole seconds";
    runner.AdvanceWallClock(engine::TimeSpan::FromMilliseconds(1));
    runner.Step();
    EXPECT_EQ(time(), "14:59");
    runner.AdvanceWallClock(engine::TimeSpan(0, 0, 14, 58));
    runner.Step();
    EXPECT_EQ(time(), "00:01");
    // No refill runs here: the countdown stays at its floor however late it gets.
    runner.AdvanceWallClock(engine::TimeSpan(0, 3, 0, 0));
    runner.Step();
    EXPECT_EQ(time(), "00:00");
    EXPECT_FALSE(outOfLives->closeing);
}

// Leaving with no life while a video is ready offers the extra-life window in this one's
// place; a life that came closes the window without the offer.
TEST_F(MapLivesWindowsTest, OutOfLivesWindowOffersTheExtraLifeOnTheWayOut) {
    struct Case {
        const char* name;
        bool videoReady;
        bool lifeComes;  // the refill timer's life, in place of the close button
        bool offered;
    };
    const Case cases[] = {{"no life, a video ready", true, false, true},
                          {"no life, no video", false, false, false},
                          {"a life came", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adService().SetLoaded(AdKind::RewardedVideo, c.videoReady);
        OutOfLives();
        Open(outOfLives);
        Forget();
        if (c.lifeComes) {
            profile().lives = 1;
            runner.Step();
        } else {
            outOfLives->ContinueClicked();
        }
        EXPECT_TRUE(outOfLives->closeing);
        EXPECT_EQ(extraLife->gameObject().activeSelf(), c.offered);
        EXPECT_EQ(clicks(), 1);
        extraLife->gameObject().SetActive(false);
        runner.Step(30);
        EXPECT_FALSE(outOfLives->gameObject().activeSelf());
    }
}

// One life for a video: shown for its placement, nothing else taken while it runs, and the
// window closes once the video has closed with the life there. Without a video ready the
// button only closes the window.
TEST_F(MapLivesWindowsTest, ExtraLifeWindowGivesOneLifeForAVideo) {
    OutOfLives(100);
    Open(extraLife);
    extraLife->FreeLifeClicked();
    EXPECT_TRUE(extraLife->closeing);
    EXPECT_TRUE(adService().shows().empty());
    runner.Step(30);

    VideoReady();
    Open(extraLife);
    ads().firstShow = true;
    extraLife->FreeLifeClicked();
    EXPECT_EQ(adService().placementsShown(AdKind::RewardedVideo), Lines{"ExtraLife_Map"});
    EXPECT_FALSE(ads().firstShow);
    Forget();
    extraLife->ContinueClicked();
    extraLife->FreeLifeClicked();
    EXPECT_EQ(clicks(), 0) << "refused while the video runs";
    EXPECT_FALSE(extraLife->closeing);

    EndVideo({AdCallback::RewardedVideoFinished});
    EXPECT_EQ(profile().lives, 1);
    EXPECT_EQ(profile().loseLiveTimestamp, kNow);
    EXPECT_FALSE(extraLife->closeing) << "the video is still on screen";
    EndVideo({AdCallback::RewardedVideoClosed});
    runner.Step();
    EXPECT_TRUE(extraLife->closeing);
    EXPECT_EQ(analytics().size(), 2u) << ::testing::PrintToString(analytics());
}

}  // namespace
