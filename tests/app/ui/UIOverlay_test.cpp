#include "app/ui/UIOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "app/ui/ActionBlocker.h"
#include "app/ui/Closeable.h"
#include "app/ui/LivesCoinsPanelLink.h"
#include "app/ui/ShopWindowLink.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Window.h"
#include "engine/ui/WindowClips.h"
#include "tests/app/TempResources.h"

namespace {

using engine::GameObject;

// A level window that may give way to the shop, and refuse while its video runs.
class GivingWindow : public engine::ui::Window, public Closeable, public ActionBlocker {
public:
    bool blocking = false;
    void Close() override { engine::ui::Window::Close(); }
    bool Block() override { return blocking; }
};

// A window the shop button must not close (the level summary, the game over).
class StayingWindow : public engine::ui::Window {};

class TestShop : public engine::Behaviour, public ShopWindowLink {
public:
    std::vector<GameObject*> backWindows;  // every SetBackWindow, in order
    void SetBackWindow(GameObject* window) override { backWindows.push_back(window); }
    bool IsOpen() const override { return gameObject().activeSelf(); }
    void Open() override { gameObject().SetActive(true); }
};

class TestStrip : public engine::Behaviour, public LivesCoinsPanelLink {
public:
    int closes = 0;
    void Close() override { ++closes; }
};

class UIOverlayTest : public ::testing::Test {
protected:
    UIOverlayTest() {
        engine::Engine::BuildScope scope(engine());
        canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        overlay = UIOverlay::CreateObject(engine(), canvas->transform());
        image = overlay->gameObject().GetComponent<engine::ui::Image>();
        strip = engine().CreateObject("LivesCoinsPanel")->AddComponent<TestStrip>();
        strip->gameObject().SetActive(false);
        overlay->livesCoinsPanel = &strip->gameObject();
        shop = engine().CreateObject("Shop")->AddComponent<TestShop>();
        shop->gameObject().SetActive(false);
        overlay->shopWindow = &shop->gameObject();
    }

    engine::Engine& engine() { return runner.engine(); }

    // A listed window with the standard clips, switched off as scenes hold them.
    template <class W>
    W* AddWindow(const std::string& name) {
        engine::Engine::BuildScope scope(engine());
        GameObject* object = engine().CreateObject(name, &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        W* window = object->AddComponent<W>();
        engine::ui::WindowClips::AddTo(*object);
        object->SetActive(false);
        overlay->windows.emplace_back(object);
        return window;
    }

    float alpha() const { return image->color().a; }

    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
    UIOverlay* overlay = nullptr;
    engine::ui::Image* image = nullptr;
    TestStrip* strip = nullptr;
    TestShop* shop = nullptr;
};

// The dimming fades in to half black over 20 sixtieths of a second with the strip up, and
// after the last window has gone the strip is asked to close and the dimming fades out over
// as many before the picture is switched off.
TEST_F(UIOverlayTest, DimsToHalfBehindAnOpenWindowAndClearsAfterTheLastOne) {
    auto* first = AddWindow<GivingWindow>("First");
    auto* second = AddWindow<GivingWindow>("Second");
    runner.Step();
    EXPECT_FALSE(image->enabled());

    first->gameObject().SetActive(true);
    runner.Step();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(strip->gameObject().activeSelf());
    EXPECT_NEAR(alpha(), 0.025f, 1e-4f);
    runner.Step(18);
    EXPECT_LT(alpha(), 0.5f);
    runner.Step();
    EXPECT_FLOAT_EQ(alpha(), 0.5f) << "at half after 20 steps";
    EXPECT_FLOAT_EQ(overlay->per, 1.0f);

    // A second window and the first closing: the screen stays dimmed, the strip stays.
    second->gameObject().SetActive(true);
    first->Close();
    runner.Step(30);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    EXPECT_EQ(strip->closes, 0);

    second->Close();
    ASSERT_TRUE(runner.RunUntil([&] { return !second->gameObject().activeSelf(); }, 30));
    EXPECT_EQ(strip->closes, 0) << "the overlay has not seen it yet";
    runner.Step();
    EXPECT_EQ(strip->closes, 1);
    EXPECT_NEAR(alpha(), 0.475f, 1e-4f);
    runner.Step(19);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(image->enabled()) << "switched off on the frame after the fade has ended";
    runner.Step();
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(overlay->active);
    runner.Step(5);
    EXPECT_EQ(strip->closes, 1) << "asked once";
}

TEST_F(UIOverlayTest, AnyWindowActiveAnswersForTheLastUpdate) {
    auto* window = AddWindow<GivingWindow>("Window");
    runner.Step();
    window->gameObject().SetActive(true);
    EXPECT_FALSE(overlay->AnyWindowActive()) << "opened in this frame: counts from the next";
    runner.Step();
    EXPECT_TRUE(overlay->AnyWindowActive());
    window->gameObject().SetActive(false);
    EXPECT_TRUE(overlay->AnyWindowActive());
    runner.Step();
    EXPECT_FALSE(overlay->AnyWindowActive());
    EXPECT_TRUE(image->enabled()) << "still fading out";
}

// The shop button leaves everything as it is unless every open window can give way.
TEST_F(UIOverlayTest, ShopButtonDoesNothingUnlessEveryOpenWindowGivesWay) {
    struct Case {
        std::string name;
        bool openGiving;    // a window that gives way is open (listed first)
        bool openBlocking;  // a giving window whose video runs is open (listed second)
        bool openStaying;   // a window that is not Closeable is open (listed third)
        bool shopOpen;
    };
    const Case cases[] = {
        {"no window open", false, false, false, false},
        {"a window blocks behind one that would give way", true, true, false, false},
        {"a window cannot be closed", true, false, true, false},
        {"the shop is open already", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* giving = AddWindow<GivingWindow>("Giving");
        auto* blocking = AddWindow<GivingWindow>("Blocking");
        blocking->blocking = true;
        auto* staying = AddWindow<StayingWindow>("Staying");
        giving->gameObject().SetActive(c.openGiving);
        blocking->gameObject().SetActive(c.openBlocking);
        staying->gameObject().SetActive(c.openStaying);
        shop->gameObject().SetActive(c.shopOpen);
        runner.Step(30);

        overlay->ShowShopWindow();
        EXPECT_FALSE(giving->closeing);
        EXPECT_FALSE(blocking->closeing);
        EXPECT_FALSE(staying->closeing);
        EXPECT_EQ(giving->gameObject().activeSelf(), c.openGiving);
        EXPECT_EQ(shop->gameObject().activeSelf(), c.shopOpen);
        EXPECT_TRUE(shop->backWindows.empty());

        for (auto* window :
             {static_cast<engine::Behaviour*>(giving), static_cast<engine::Behaviour*>(blocking),
              static_cast<engine::Behaviour*>(staying)}) {
            engine().Destroy(&window->gameObject());
        }
        overlay->windows.clear();
        shop->gameObject().SetActive(false);
        runner.Step();
    }
}

// Every open window gives way: each closes with its clip, the last in the list is the one the
// shop opens again, and the button clicks. A window on its way out already is left to go.
TEST_F(UIOverlayTest, ShopButtonClosesTheOpenWindowsAndOpensTheShop) {
    testing_support::TempResources resources;
    engine::ScopedAudioRecorder recorder;
    SoundManager* sound = SoundManager::CreateObject(engine())->GetComponent<SoundManager>();
    sound->switches = {[] { return true; }, [] { return true; }};
    sound->uiButton = engine::AudioClip::Create("uiButton", 1.0f);

    auto* leaving = AddWindow<GivingWindow>("Leaving");
    auto* first = AddWindow<GivingWindow>("First");
    AddWindow<StayingWindow>("Closed");  // not open: does not count
    auto* last = AddWindow<GivingWindow>("Last");
    for (auto* window : {leaving, first, last}) {
        window->gameObject().SetActive(true);
    }
    runner.Step(30);
    leaving->Close();
    recorder->Clear();

    overlay->ShowShopWindow();
    EXPECT_TRUE(first->closeing);
    EXPECT_TRUE(last->closeing);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->backWindows,
              (std::vector<GameObject*>{&first->gameObject(), &last->gameObject()}));
    EXPECT_EQ(recorder->PlayedClips(), std::vector<std::string>{"uiButton"});

    runner.Step(20);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(last->gameObject().activeSelf());
}

}  // namespace
