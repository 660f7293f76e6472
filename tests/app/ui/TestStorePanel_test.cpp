/*
 * Runs the test store's purchase dialog against the real TestStore, with a log standing in as the
 * store's listener. InitiatePurchase brings up the view, a tap on one of its buttons answers the
 * store, and the listener's line is read after the next frame. The fixture has already initialized
 * the store and emptied the log, so each test sees purchase lines alone.
 */
#include "app/ui/TestStorePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Fader.h"
#include "app/ui/TestStorePanelView.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/store/TestStore.h"
#include "tests/services/store/StoreListenerLog.h"

namespace {

using Lines = std::vector<std::string>;

// The store is asked with the full id, while the price table, the dialog title and the log lines
// use the short "gold3".
const std::string kGold3 = "com.tarnvale.quillmerematch3.gold3";

class TestStorePanelTest : public ::testing::Test {
protected:
    TestStorePanelTest() {
        auto owned = std::make_unique<TestStorePanel>();
        // The store takes ownership of the panel below, so this plain pointer is kept for the
        // tests and is valid as long as the store lives.
        panel = owned.get();
        services::store::TestStoreSettings settings;
        settings.prices = {{"gold3", 9.99}};
        store = std::make_unique<services::store::TestStore>(std::move(owned), settings);
        store->Initialize({{kGold3}}, &heard);
        runner.Step();
        // Throws away what initializing reported, so that later comparisons start from an empty
        // log.
        heard.TakeLines();
    }

    static engine::Vector2 Centre(const engine::Ref<engine::GameObject>& widget) {
        return widget->GetComponent<engine::ui::RectTransform>()->screenCenter();
    }

    // The store is declared last and so destroyed first, while the listener, the engine and the
    // data folder it was set up with still exist.
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    testing_support::StoreListenerLog heard;
    TestStorePanel* panel = nullptr;
    std::unique_ptr<services::store::TestStore> store;
};

// The dialog waits for the player over everything, says nothing is charged, and answers the
// store with the button pressed.
TEST_F(TestStorePanelTest, TheDialogWaitsForThePlayersBuyOrCancel) {
    store->InitiatePurchase(kGold3);
    TestStorePanelView* view = panel->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::ui::Canvas>()->sortingOrder(),
              TestStorePanelView::kSortingOrder);
    EXPECT_LT(TestStorePanelView::kSortingOrder, Fader::kSortingOrder) << "under the curtain";
    EXPECT_EQ(view->title->text(), "<b>gold3 (test store)</b>");
    EXPECT_EQ(view->price->text(), "$9.99");
    const engine::GameObject* notice =
        runner.engine().Find("TestStorePanel/Backdrop/Panel/NoticeRow/Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<engine::ui::Text>()->text(), "Test store: nothing is charged");
    // Ten seconds at 60 frames a second, to show that no timeout answers in the player's place.
    runner.Step(600);
    EXPECT_EQ(heard.TakeLines(), Lines{}) << "waits for the player";

    runner.TapAtScreen(Centre(view->cancelButton));
    // The view is let go during the tap itself; the listener's line and the removal of the object
    // are checked a frame later.
    EXPECT_EQ(panel->view(), nullptr);
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{"failed(gold3,UserCancelled)"});
    EXPECT_EQ(runner.engine().Find("TestStorePanel"), nullptr) << "taken down";

    // The same product can be bought after a cancel. The view is fetched again because the earlier
    // one has been taken down, and the purchase is test-1 although it is the second attempt.
    store->InitiatePurchase(kGold3);
    runner.Step();
    runner.TapAtScreen(Centre(panel->view()->buyButton));
    runner.Step();
    EXPECT_EQ(heard.TakeLines(), Lines{"process(gold3,test-1)"});
}

}  // namespace
