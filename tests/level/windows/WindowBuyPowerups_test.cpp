// The level's powerup purchase windows: the pack window its powerup buttons open when none are
// left, and the older counter window, in the level scene as the game builds it.
#include "level/windows/WindowBuyPowerupsNew.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/UIOverlay.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "level/windows/BuyPowerupsLook.h"
#include "level/windows/WindowBuyPowerups.h"
#include "meta/shop/WindowShop.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/ServiceFakes.h"

namespace {

using testing_support::LevelSceneHarness;

constexpr const char* kBoard =
    "objective: 1 10\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n";

// The five powerups' levels passed, so every powerup button is open; an online profile, so the sync
// queue takes the purchases.
class BuyPowerupsTest : public ::testing::Test {
protected:
    BuyPowerupsTest()
        : h(540, 960, [] {
              Profile& p = ProfileManager::instance().profile;
              p.onlineProfile = true;
              for (const int level : Constans::powerupAvailableOnLevel) {
                  p.levelStats[static_cast<size_t>(level)].passed = true;
              }
              p.powerups = {0, 0, 0, 0, 0};
          }) {
        h.Start(kBoard);
        window = Button(0).buyPowerupsWindow->GetComponent<WindowBuyPowerupsNew>();
        shop =
            h.game().uiOverlayGO->GetComponent<UIOverlay>()->shopWindow->GetComponent<WindowShop>();
    }
    ~BuyPowerupsTest() override { ProfileManager::instance().ClearProfile(); }

    PowerupButton& Button(int index, bool landscape = false) const {
        const auto& row =
            landscape ? h.game().powerupButtonsLandscape : h.game().powerupButtonsPortrait;
        return *row[static_cast<size_t>(index)]->GetComponent<PowerupButton>();
    }
    void Open(int id) {
        window->Prepare(id);
        window->gameObject().SetActive(true);
        h.runner().Step(30);
        ASSERT_TRUE(window->isOpen());
    }
    // The three packs as the window shows them: "x3 180 -" for pieces, price and discount
    // ("-" where the ribbon is hidden).
    std::vector<std::string> Packs() const {
        std::vector<std::string> packs;
        for (size_t k = 0; k < 3; ++k) {
            const bool ribbon = window->powerupsDiscountRibbons[k]->activeSelf();
            packs.push_back(window->powerupsMultiplers[k]->text() + " " +
                            window->powerupsPrices[k]->text() + " " +
                            (ribbon ? window->powerupsDiscounts[k]->text() : "-"));
        }
        return packs;
    }
    bool ShowsPicture(const std::string& sprite) const {
        for (const auto& image : window->powerupsImages) {
            if (image->sprite() != sprite) {
                return false;
            }
        }
        return true;
    }
    bool BoughtLogged(const std::string& item, int price) const {
        for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
            if (line.find("\"itemId\":\"" + item + "\"") != std::string::npos &&
                line.find("\"price\":" + std::to_string(price)) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testing_support::ServiceFakes fakes;  // before the engine: the scene lets go first
    LevelSceneHarness h;
    WindowBuyPowerupsNew* window = nullptr;
    WindowShop* shop = nullptr;
    Profile& profile = ProfileManager::instance().profile;
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
};

TEST_F(BuyPowerupsTest, EachPowerupShowsItsThreePacksWithTheirPiecesPricesAndDiscounts) {
    auto* texts =
        LocalizationManager::CreateObject(h.engine())->GetComponent<LocalizationManager>();
    texts->nativeLanguage = false;
    texts->dictionary["5% Discount"] = "Rabais de 5%";
    texts->dictionary["Clonner"] = "Clonneur";
    struct Case {
        int id;
        const char* name;
        const char* picture;
        std::vector<std::string> packs;
    };
    const std::vector<Case> cases = {
        {1,
         "Hammer",
         "Level/hammer",
         {"x3 180 -", "x10 540 Rabais de 10%", "x20 960 Rabais de 20%"}},
        {2,
         "Shuffler",
         "Level/shuffler",
         {"x3 180 -", "x10 540 Rabais de 10%", "x20 960 Rabais de 20%"}},
        {3,
         "Infuse",
         "Level/infuse",
         {"x3 360 -", "x10 1080 Rabais de 10%", "x20 1920 Rabais de 20%"}},
        {4,
         "Clonneur",
         "Level/clonner",
         {"x3 540 -", "x10 1620 Rabais de 10%", "x20 2880 Rabais de 20%"}},
        {5,
         "Rainbow",
         "Level/rainbow",
         {"x3 540 -", "x10 1620 Rabais de 10%", "x20 2880 Rabais de 20%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        window->Prepare(c.id);
        EXPECT_EQ(window->powerupId, c.id - 1);
        EXPECT_EQ(window->powerupName->text(), "<b>" + std::string(c.name) + "</b>");
        EXPECT_TRUE(ShowsPicture(c.picture));
        EXPECT_EQ(Packs(), c.packs);
    }
    // In the player's own language the discount reads as the game wrote it.
    texts->nativeLanguage = true;
    window->Prepare(1);
    EXPECT_EQ(window->powerupsDiscounts[1]->text(), "10% Discount");
    EXPECT_EQ(window->powerupsDiscounts[0]->text(), "");
}

// Exactly the price of the largest clonner pack: all of it goes, and both rows of buttons and
// the sync queue hear of the twenty clonners.
TEST_F(BuyPowerupsTest, TheLargestClonnerPackTakesExactlyItsPrice) {
    profile.coins = 2880;
    Open(4);
    const uint64_t saves = ProfileManager::instance().saves();
    window->BuyClicked(2);
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.powerups[3], 20);
    EXPECT_EQ(ProfileManager::instance().saves(), saves + 1);
    EXPECT_EQ(queue.coins, -2880);
    EXPECT_EQ(queue.powerup4, 20);
    EXPECT_EQ(Button(3).count, 20);
    EXPECT_EQ(Button(3, true).count, 20);
    EXPECT_TRUE(BoughtLogged("Powerup_Clonner", 2880));
    EXPECT_TRUE(window->closeing);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    h.runner().Step(30);
    EXPECT_FALSE(window->gameObject().activeSelf());
}

// One coin short of three hammers: nothing is charged, the shop opens in the window's place,
// and closing the shop brings the hammer packs back as they were.
TEST_F(BuyPowerupsTest, APlayerShortOfCoinsGoesToTheShopAndComesBackToTheSamePacks) {
    profile.coins = 179;
    Button(0).Select();  // a hammer button with none left
    h.runner().Step(30);
    ASSERT_TRUE(window->isOpen());
    EXPECT_EQ(window->powerupName->text(), "<b>Hammer</b>");

    window->BuyClicked(0);
    EXPECT_EQ(profile.coins, 179);
    EXPECT_EQ(profile.powerups[0], 0);
    EXPECT_EQ(queue.coins, 0);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->backWindow.get(), &window->gameObject());
    EXPECT_TRUE(window->closeing);
    ASSERT_TRUE(h.runner().RunUntil(
        [&] { return !shop->startScrollEffect && !window->gameObject().activeSelf(); }, 120));

    shop->CloseClicked();
    h.runner().Step();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->powerupName->text(), "<b>Hammer</b>");
    EXPECT_TRUE(ShowsPicture("Level/hammer"));
    EXPECT_EQ(Packs(), (std::vector<std::string>{"x3 180 -", "x10 540 10% Discount",
                                                 "x20 960 20% Discount"}));
}

TEST_F(BuyPowerupsTest, PressesWhileTheWindowFadesOutBuyNothing) {
    profile.coins = 5000;
    Open(2);
    const uint64_t saves = ProfileManager::instance().saves();
    window->BuyClicked(0);
    window->BuyClicked(2);
    h.runner().Step(5);
    ASSERT_TRUE(window->closeing);
    ASSERT_TRUE(window->gameObject().activeSelf());
    window->BuyClicked(1);
    window->CloseClicked();
    EXPECT_EQ(profile.coins, 4820);
    EXPECT_EQ(profile.powerups[1], 3);
    EXPECT_EQ(queue.powerup2, 3);
    EXPECT_EQ(ProfileManager::instance().saves(), saves + 1);
    EXPECT_FALSE(shop->gameObject().activeSelf());
}

// The older window: a counter from 1 to 10 pieces at the smallest pack's price each.
TEST_F(BuyPowerupsTest, TheCounterWindowCountsFromOneToTenAndChargesPerPiece) {
    WindowBuyPowerups* counter =
        BuyPowerupsLook::BuildCounterWindow(h.engine(), h.game().safeAreaUIContainer->transform());
    const auto shows = [counter] {
        return counter->counterText->text() + " " + counter->priceText->text();
    };
    counter->Set(2);
    counter->gameObject().SetActive(true);
    h.runner().Step(30);
    EXPECT_EQ(counter->powerupIcon->sprite(), "Level/shuffler");
    EXPECT_EQ(shows(), "+1 180");
    counter->DecreaseClicked();
    EXPECT_EQ(shows(), "+1 180");
    for (int i = 0; i < 12; ++i) {
        counter->IncreaseClicked();
    }
    EXPECT_EQ(shows(), "+10 1800");
    for (int i = 0; i < 6; ++i) {
        counter->DecreaseClicked();
    }
    EXPECT_EQ(shows(), "+4 720");

    profile.coins = 720;
    counter->BuyClicked();
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.powerups[1], 4);
    EXPECT_EQ(queue.coins, -720);
    EXPECT_EQ(queue.powerup2, 4);
    EXPECT_EQ(Button(1).count, 4);
    EXPECT_TRUE(counter->closeing);

    // Opened without Set it has no price: it gives nothing away.
    WindowBuyPowerups* unset =
        BuyPowerupsLook::BuildCounterWindow(h.engine(), h.game().safeAreaUIContainer->transform());
    unset->gameObject().SetActive(true);
    h.runner().Step(30);
    unset->BuyClicked();
    EXPECT_EQ(profile.powerups[0], 0);
    EXPECT_TRUE(unset->isOpen());
}

}  // namespace
