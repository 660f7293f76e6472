#include "engine/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/WindowClips.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Animation;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Sounds;
using engine::ui::Window;
using engine::ui::WindowClips::kFallHeight;
using interface_testing::InterfaceTest;

// A window as the game builds one: its behaviour on a full-screen object with the standard
// clips, a close button inside; built switched off, as scenes hold their windows.
class TestWindow : public Window {
public:
    int closeClicks = 0;
    void CloseClicked() {
        ++closeClicks;
        Close();
    }
};

class WindowTest : public InterfaceTest {
protected:
    void SetUp() override {
        Sounds::SetWindowOpen([this] { sounds.push_back("windowApear"); });
        Sounds::SetButtonClick([this] { sounds.push_back("uiButton"); });
        engine::Engine::BuildScope scope(engine());
        auto* root = Widget("WindowTest", {}, {});
        root->Stretch();
        object = &root->gameObject();
        window = object->AddComponent<TestWindow>();
        engine::ui::WindowClips::AddTo(*object);
        group = object->GetComponent<CanvasGroup>();
        animation = object->GetComponent<Animation>();
        auto* close = Picture("close", {1, 1}, {80, 80}, {-60, -60}, root);
        closeButton = close->gameObject().AddComponent<Button>();
        closeButton->onClick().Add([this] { window->CloseClicked(); });
        object->SetActive(false);
    }
    void TearDown() override {
        Sounds::SetWindowOpen(nullptr);
        Sounds::SetButtonClick(nullptr);
    }

    engine::GameObject* object = nullptr;
    TestWindow* window = nullptr;
    CanvasGroup* group = nullptr;
    Animation* animation = nullptr;
    Button* closeButton = nullptr;
    std::vector<std::string> sounds;
    const engine::Vector2 onClose{480, 900};
};

TEST_F(WindowTest, OpeningFallsInWithTheWindowSound) {
    object->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("panelFallDown"));
    EXPECT_EQ(sounds, std::vector<std::string>{"windowApear"});
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y,
                    kFallHeight);
    runner.Step(6);
    EXPECT_GT(group->alpha(), 0.0f);
    runner.Step(30);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(window->isOpen());
}

// Close fades out, once, and the window switches itself off when the fade has ended; its
// buttons play the click sound and work through the pointer with nothing drawn.
TEST_F(WindowTest, CloseButtonFadesTheWindowOutAndSwitchesItOff) {
    object->SetActive(true);
    runner.Step(30);
    sounds.clear();
    runner.TapAtScreen(onClose);
    EXPECT_EQ(window->closeClicks, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"uiButton"});
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(animation->IsPlaying("fadeOut"));
    window->Close();  // a second close changes nothing
    runner.Step(8);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(runner.RunUntil([&] { return !object->activeSelf(); }, 10));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    object->SetActive(true);  // opened again: not closing any more
    EXPECT_FALSE(window->closeing);
    EXPECT_EQ(sounds, (std::vector<std::string>{"uiButton", "windowApear"}));
}

TEST_F(WindowTest, WindowWithoutClipsClosesAtOnce) {
    object->RemoveComponent(animation);
    object->SetActive(true);
    runner.Step();
    window->Close();
    EXPECT_FALSE(object->activeSelf());
}

// Only buttons inside a window click audibly; a silent one plays its own sound.
TEST_F(WindowTest, OnlyWindowButtonsPlayTheClickSound) {
    Picture("outside", {0, 0}, {80, 80}, {60, 60})->gameObject().AddComponent<Button>();
    runner.TapAtScreen({60, 60});
    EXPECT_TRUE(sounds.empty());
    object->SetActive(true);
    runner.Step(30);
    sounds.clear();
    closeButton->SetSilent(true);
    runner.TapAtScreen(onClose);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(window->closeClicks, 1);
}

}  // namespace
