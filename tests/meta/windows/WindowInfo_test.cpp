/*
 * Checks how the message window breaks its text into lines and how closing it hands over to
 * another window. The fixture puts both windows on one canvas. Closing needs frames from the
 * runner before the window switches itself off, so the tests step it between presses and checks.
 */
#include "meta/windows/WindowInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"

namespace {

// Adds nothing to the base window; it only stands in for the one to come back to.
class BackWindow : public engine::ui::Window {};

class WindowInfoTest : public ::testing::Test {
protected:
    WindowInfoTest() {
        engine::Engine::BuildScope scope(engine());
        auto* canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        engine::GameObject* object = engine().CreateObject("Back", &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        back = object->AddComponent<BackWindow>();
        engine::ui::WindowClips::AddTo(*object);
        // Starts switched off, so that finding it active later means the closing did it.
        object->SetActive(false);
        info = WindowInfo::CreateObject(engine(), canvas->transform());
    }

    engine::Engine& engine() { return runner.engine(); }

    engine::HeadlessRunner runner;
    BackWindow* back = nullptr;
    WindowInfo* info = nullptr;
};

// The message stands as given; the card shows it in whole words a line.
TEST_F(WindowInfoTest, TheMessageIsShownInWholeWordsALine) {
    info->SetText("Purchase Failed. Please check your Internet connection and try again.");
    EXPECT_EQ(info->message(),
              "Purchase Failed. Please check your Internet connection and try again.");
    // The breaks are in the label only; message() keeps the text unbroken. Another word would take
    // the first line from 23 to 29 characters and the second from 19 to 30.
    EXPECT_EQ(info->text->text(),
              "Purchase Failed. Please\ncheck your Internet\nconnection and try again.");
    info->SetText("Gone");
    EXPECT_EQ(info->text->text(), "Gone");
}

// Closing brings back the window it was given, once, and a second press while it fades does
// nothing more.
TEST_F(WindowInfoTest, ClosingBringsBackItsBackWindowOnce) {
    info->backWindow = &back->gameObject();
    info->gameObject().SetActive(true);
    runner.Step(30);
    info->CloseClicked();
    // No frame runs between the press and these checks: the flag, the return of the other window
    // and the cleared reference all happen inside CloseClicked.
    EXPECT_TRUE(info->closeing);
    EXPECT_TRUE(back->gameObject().activeSelf());
    EXPECT_EQ(info->backWindow.get(), nullptr);

    // Hidden by hand, so that a second hand-over would show.
    back->gameObject().SetActive(false);
    info->CloseClicked();
    EXPECT_FALSE(back->gameObject().activeSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !info->gameObject().activeSelf(); }, 60));

    // Opened without one, it closes alone.
    info->gameObject().SetActive(true);
    // Activating the window again clears the flag left by the last closing.
    EXPECT_FALSE(info->closeing);
    info->CloseClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return !info->gameObject().activeSelf(); }, 60));
    EXPECT_FALSE(back->gameObject().activeSelf());
}

}  // namespace
