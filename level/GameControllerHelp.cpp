// What the level controller does while the level is played: the boosters chosen before the
// level are paid, an idle player is helped (a move hint, a reminder on a powerup button, the
// chips looking about), the captions over the board come and go, and coin chips pay out.
#include <string>
#include <vector>

#include "app/AnalyticsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/buttons/PowerupButton.h"
#include "level/captions/CounterCaption.h"
#include "level/display/PointsCaption.h"
#include "level/windows/WindowActivateBoosters.h"

namespace {

constexpr int kCoinsPerCoinChip = 5;
constexpr double kCoinCaptionSeconds = 2.0;
// The first digit of the countdown comes a little sooner than the others.
constexpr double kFirstCountdownDelay = 0.25;
constexpr double kCountdownDelay = 0.35;
// Counted from the moment the digit 1 is set, because ShowCounterCaption starts the fade routine
// only after its own wait.
constexpr double kLastDigitFadeDelay = 0.6;
// Chips blink now and then, this many seconds apart at the least and at the most.
constexpr float kBlinkPauseMin = 0.5f;
constexpr float kBlinkPauseMax = 2.0f;
// Where the tooltip sits next to the button it points at, in the button's parent.
constexpr engine::Vector3 kLandscapeTooltipOffset{-0.04f, -0.05f, 0.0f};
constexpr engine::Vector3 kPortraitTooltipOffset{-0.045f, 0.06f, 0.0f};
constexpr float kTooltipDepth = -50.0f;
// Portrait buttons from this index on get the mirrored tooltip, which fits at the right.
constexpr int kFirstFlippedTooltip = 3;

// Names for the reports, in the order of ids that start at 1: id 1 is the first entry. Reordering
// a table would mislabel the reports.
constexpr const char* kBoosterNames[] = {"Moves", "Liners", "Boombs"};
constexpr const char* kPowerupNames[] = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbower"};

// The table's length comes from its type, so the range check follows when a name is added. With
// kBoosterNames, id 3 reads entry 2, "Boombs"; ids 0 and 4 are out of range and get the fallback.
template <size_t N>
std::string NameById(const char* const (&names)[N], int id) {
    return id >= 1 && id <= static_cast<int>(N) ? names[id - 1] : "";
}

// A missing object counts as standing at the origin, so a tooltip placed from it lands at the bare
// offset.
engine::Vector3 LocalPosition(const engine::Ref<engine::GameObject>& object) {
    return object.get() != nullptr ? object->transform().localPosition() : engine::Vector3{};
}

// Only x and y are taken from the position; the depth is replaced, whatever depth the button has.
void PlaceTooltip(const engine::Ref<engine::GameObject>& tooltip, engine::Vector3 at) {
    if (engine::GameObject* object = tooltip.get()) {
        object->transform().SetLocalPosition({at.x, at.y, kTooltipDepth});
    }
}

using ObjectRefs::SetActive;

}  // namespace

// --- Boosters and the powerup tooltip ------------------------------------------------------------

void GameController::CheckBoostersAndPwpToolTip() {
    // On a tutorial level the boosters wait for its last tip.
    if (!shuldCheckBoostersOnStartup || !TutorialAllTipsDone()) {
        // The flag stays set on this way out, so a later call tries again once the tips are done.
        return;
    }
    // Cleared before anything is paid, so later calls cannot charge for the same boosters again.
    shuldCheckBoostersOnStartup = false;
    PersistenceObject* app = PersistenceObject::instance();
    const bool tooltipAsked = app != nullptr && app->shuldShowPowerupToolTip;
    if (app != nullptr) {
        // The request is used up here even if a paid booster then takes the tooltip's place; it is
        // not kept for another level.
        app->shuldShowPowerupToolTip = false;
    }
    ProfileManager& profiles = ProfileManager::instance();
    WindowActivateBoosters* window = windowActivateBoostersScript.get();
    bool paid = false;
    // Boosters are paid in index order from one balance, so an earlier one can use up the mana for
    // a later one. With 10 mana and prices of 6 and 5, the first leaves 4 and the second is
    // dropped.
    for (size_t i = 0; i < Constans::boosterManaPrice.size(); ++i) {
        const int price = Constans::boosterManaPrice[i];
        // Mana is taken only where the booster window can hand the booster over; one that
        // cannot be paid is dropped without a word.
        if (app == nullptr || !app->boosterSelected[i] || window == nullptr ||
            profiles.profile.mana < price) {
            continue;
        }
        profiles.profile.mana -= price;
        DatabaseManager::instance().DeltaEvent(TQD::MANA, -price);
        window->boosters.push_back(static_cast<int>(i));
        // The window takes the index from 0, the reports take ids from 1: the first booster is
        // handed over as 0 and logged as 1, "Moves".
        LogBoosterUse(static_cast<int>(i) + 1);
        paid = true;
    }
    if (paid) {
        // One save after the loop covers all the deductions.
        profiles.Save();
        SetActive(rewardWindow, true);
    } else if (tooltipAsked) {
        ShowPwpTooltip();
    }
    if (app != nullptr) {
        // Every choice is cleared, paid or not, so none is charged at the next start.
        app->boosterSelected.fill(false);
    }
}

// Gives positions in the button arrays, not powerup ids. Only the landscape row is asked, and
// callers use the same positions for the portrait row, so both rows must keep the same order.
std::vector<int> GameController::UnlockedPowerupButtons() const {
    std::vector<int> unlocked;
    for (size_t i = 0; i < powerupButonsLandscapeScript.size(); ++i) {
        if (const PowerupButton* button = powerupButonsLandscapeScript[i].get();
            button != nullptr && button->IsEnabled()) {
            unlocked.push_back(static_cast<int>(i));
        }
    }
    return unlocked;
}

// Prepares the tooltip for both layouts at one randomly drawn unlocked button, so the tip does not
// depend on which layout is on screen.
void GameController::ShowPwpTooltip() {
    const std::optional<int> drawn = Library::RandFromList(UnlockedPowerupButtons());
    if (!drawn) {
        return;
    }
    const auto k = static_cast<size_t>(*drawn);
    PlaceTooltip(powerupToolTipLandscape,
                 LocalPosition(powerupButtonsLandscape[k]) + kLandscapeTooltipOffset);
    const engine::Vector3 portrait =
        LocalPosition(powerupButtonsPortrait[k]) + kPortraitTooltipOffset;
    PlaceTooltip(powerupToolTipPortrait, portrait);
    PlaceTooltip(powerupToolTipPortraitFlip, portrait);
    SetActive(powerupToolTipLandscape, true);
    // Both portrait variants were put at the same spot, and just one is switched on: position 2
    // gets the plain one, position 3 the mirrored one.
    SetActive(*drawn < kFirstFlippedTooltip ? powerupToolTipPortrait : powerupToolTipPortraitFlip,
              true);
    pwpToolTipShown = true;
}

// Passing true would light both portrait variants at once, so ShowPwpTooltip switches on its
// single choice itself.
void GameController::SwitchPwpToolTips(bool on) {
    SetActive(powerupToolTipLandscape, on);
    SetActive(powerupToolTipPortrait, on);
    SetActive(powerupToolTipPortraitFlip, on);
}

void GameController::HidePwpToolTip() {
    if (!pwpToolTipShown) {
        return;
    }
    pwpToolTipShown = false;
    SwitchPwpToolTips(false);
}

// --- Powerup reminder ----------------------------------------------------------------------------

void GameController::CheckPowerupReminder() {
    const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
    if (now - pwpReminderTimer <= static_cast<float>(Constans::secondsForPwpReminder)) {
        return;
    }
    // The timer restarts before the conditions below are checked. An interval that ends while the
    // board is busy or a window is open is therefore lost, and the next chance comes a full
    // interval later.
    pwpReminderTimer = now;
    const BoardController* board = Board();
    if (engine().input().pointerHeld() || pwpReminderPlaying || TutorialAnyTipActive() ||
        AnyWindowActive() || (board != nullptr && board->busy)) {
        return;
    }
    ShowPwpReminder();
}

void GameController::ShowPwpReminder() {
    const std::optional<int> drawn = Library::RandFromList(UnlockedPowerupButtons());
    if (!drawn) {
        return;
    }
    const auto k = static_cast<size_t>(*drawn);
    // The button is animated in both rows, so the reminder is seen in either layout.
    for (PowerupButton* button :
         {powerupButonsPortraitScript[k].get(), powerupButonsLandscapeScript[k].get()}) {
        if (button != nullptr) {
            button->StartReminderAnimation();
        }
    }
    // Keeps CheckPowerupReminder from starting another reminder until HidePwpReminder clears it.
    pwpReminderPlaying = true;
}

void GameController::HidePwpReminder() {
    if (!pwpReminderPlaying) {
        return;
    }
    // Which button was drawn is not remembered, so all of them are told to stop.
    for (const auto* buttons : {&powerupButonsPortraitScript, &powerupButonsLandscapeScript}) {
        for (const engine::Ref<PowerupButton>& button : *buttons) {
            if (button.get() != nullptr) {
                button->StopReminderAnimation();
            }
        }
    }
    pwpReminderPlaying = false;
    SwitchPwpToolTips(false);
}

// --- Move hint -----------------------------------------------------------------------------------

void GameController::CheckMoveTip() {
    const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
    if (now - tipTimer <= tipShowTime) {
        return;
    }
    // As with the powerup reminder, the wait starts over even if no hint can be shown now, so a
    // hint blocked by a busy board is not made up for as soon as the board settles.
    tipTimer = now;
    BoardController* board = Board();
    if (board == nullptr || board->tipShowed || TutorialAnyTipActive() || AnyWindowActive()) {
        return;
    }
    if (!board->busy) {
        board->ShowTip();
    }
}

// Changes only the length of the wait, not its start. If 6 seconds have run and the limit drops
// from 10 to 5, the next CheckMoveTip finds the hint due.
void GameController::ShortMoveTipTime() {
    tipShowTime = static_cast<float>(Constans::secondsForTipShort);
}

void GameController::LongMoveTipTime() {
    tipShowTime = static_cast<float>(Constans::secondsForTip);
}

// Starts the wait again from now and leaves its length, short or long, as it was.
void GameController::ResetTipTimer() {
    tipTimer = static_cast<float>(engine().time().realtimeSinceStartup());
}

void GameController::ResetPwpReminderTimer() {
    pwpReminderTimer = static_cast<float>(engine().time().realtimeSinceStartup());
}

// --- Idle chip animations ------------------------------------------------------------------------

void GameController::CheckChipsAnimations() {
    if (!shuldAnimateChips) {
        return;
    }
    // The request is used up before the checks, so one that meets a busy board, a tip or a window
    // is dropped, not postponed.
    shuldAnimateChips = false;
    BoardController* board = Board();
    if (board == nullptr || board->busy || TutorialAnyTipActive() || AnyWindowActive()) {
        return;
    }
    board->AnimateChipsAfterBusy();
}

engine::Routine GameController::CheckChipsBlinkAnimations() {
    while (true) {
        BoardController* board = Board();
        // UpdateFinishLevel works through steps from 1 upwards, so the blinking stops when the
        // finish begins. The conditions are read anew each round, and blinking resumes by itself
        // after a window or tip closes.
        if (startLevelStep >= 0 && finishLevelStep <= 0 && board != nullptr && !board->busy &&
            !TutorialAnyTipActive() && !AnyWindowActive()) {
            board->AnimateChipsBlink(1);
        }
        // The wait stands outside the condition on purpose: without it, a round that may not blink
        // would loop for ever and never hand control back.
        co_await engine::WaitSeconds(engine().random().Range(kBlinkPauseMin, kBlinkPauseMax));
    }
}

// --- Captions over the board ---------------------------------------------------------------------

engine::GameObject* GameController::MakeBoardCaption(const std::string& templateName,
                                                     engine::Vector3 at) {
    // The position and scale are set after pinning, so they are local to whatever parent the
    // caption then has. Nothing here removes the caption; that is up to the caller or the caption
    // itself.
    engine::GameObject* caption = engine().Instantiate(templateName, engine::Vector3{});
    if (caption == nullptr) {
        return nullptr;
    }
    if (BoardController* board = Board()) {
        board->PinToBoard(*caption);
    }
    caption->transform().SetLocalPosition(at);
    caption->transform().SetLocalScale(1.0f);
    return caption;
}

void GameController::GeneratePointsCaption(int value, engine::Vector3 position, int chipId) {
    if (engine::GameObject* caption =
            MakeBoardCaption(pointsCaptionTemplate, {position.x, position.y + 0.5f, -60.0f})) {
        // A PointsCaption also gets the chip id and is given no lifetime here; a plain label shows
        // just the number and is destroyed after one second.
        if (auto* numbers = caption->GetComponent<PointsCaption>()) {
            numbers->Prepare(std::to_string(value), chipId);
        } else if (auto* label = caption->GetComponentInChildren<engine::TextLabel>()) {
            label->SetText(std::to_string(value));
            engine().Destroy(caption, 1.0);
        }
    }
    // Outside the caption's condition, so the points count even when no caption could be made.
    IncreasePoints(value);
}

void GameController::GenerateCaption() {
    // The caption picks its own word and removes itself.
    MakeBoardCaption(praiseCaptionTemplate, {0.0f, 1.0f, -50.0f});
    if (SoundManager* sound = SoundManager::instance()) {
        // The index must stay below the list's size, so this relies on the integer range leaving
        // out its upper bound: with 4 clips, 0 to 3.
        const int clip = engine().random().Range(0, static_cast<int>(sound->caption.size()));
        sound->PlaySound(sound->caption[static_cast<size_t>(clip)], true);
    }
}

void GameController::GenerateMonsterCaption(const std::string& text, int seconds) {
    if (engine::GameObject* caption =
            MakeBoardCaption(monsterCaptionTemplate, {0.0f, 1.0f, -50.0f})) {
        if (auto* label = caption->GetComponentInChildren<engine::TextLabel>()) {
            label->SetText(text);
        }
        // Scheduled even when no label was found, so the caption never outstays its time.
        engine().Destroy(caption, static_cast<double>(seconds));
    }
}

void GameController::GenerateCounterCaption(int number) {
    StartRoutine(ShowCounterCaption(number));
}

engine::Routine GameController::ShowCounterCaption(int number) {
    co_await engine::WaitSeconds(number == 5 ? kFirstCountdownDelay : kCountdownDelay);
    // The digits share one caption: the first to find none makes it, and later ones only change
    // its number. The check comes after the wait, so it sees what an earlier digit made meanwhile.
    if (counterCaption.get() == nullptr) {
        if (engine::GameObject* object =
                MakeBoardCaption(counterCaptionTemplate, {0.0f, 1.0f, -50.0f})) {
            counterCaption = object->GetComponent<CounterCaption>();
        }
    }
    if (CounterCaption* caption = counterCaption.get()) {
        caption->Set(number);
    }
    // The digit 1 ends the countdown. It shows 0.35 seconds after the request and the fade starts
    // 0.6 later, 0.95 seconds in all.
    if (number == 1) {
        StartRoutine(FadeOutCounterCaption());
    }
}

engine::Routine GameController::FadeOutCounterCaption() {
    co_await engine::WaitSeconds(kLastDigitFadeDelay);
    // Looked up again after the wait, as the caption may have gone in the meantime.
    if (CounterCaption* caption = counterCaption.get()) {
        caption->FadeOut();
    }
}

// --- Coins ---------------------------------------------------------------------------------------

// A coin chip pays at once and is saved at once: the coins are the player's even if the level
// is lost afterwards.
void GameController::MakeCoinsCharger(engine::Vector3 position) {
    ProfileManager& profiles = ProfileManager::instance();
    profiles.profile.coins += kCoinsPerCoinChip;
    profiles.Save();
    DatabaseManager::instance().DeltaEvent(TQD::COINS, kCoinsPerCoinChip);
    // Only display from here: the coins are already paid and saved, so a missing caption costs the
    // player nothing.
    if (engine::GameObject* caption =
            MakeBoardCaption(coinCaptionTemplate, {position.x, position.y, -10.0f})) {
        engine().Destroy(caption, kCoinCaptionSeconds);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->claimReward, true);
    }
    AnalyticsManager::LogCustomCoinCollected();
    AnalyticsManager::LogClaimCoinReward(kCoinsPerCoinChip);
}

// --- Powerup buttons and reports -----------------------------------------------------------------

engine::Vector3 GameController::GetPowerupButtonPosition(int id) const {
    // Searches the row of the current layout by the button's own id, not by its place in the
    // array, and returns a world position, unlike the local ones used for the tooltips.
    const std::array<engine::Ref<PowerupButton>, 5>* buttons = nullptr;
    if (guiMode == GUI_MODE::LANDSCAPE_NARROW) {
        buttons = &powerupButonsLandscapeScript;
    } else if (guiMode == GUI_MODE::PORTRAIT) {
        buttons = &powerupButonsPortraitScript;
    }
    if (buttons != nullptr) {
        for (const engine::Ref<PowerupButton>& button : *buttons) {
            if (button.get() != nullptr && button->id == id) {
                return button->transform().position();
            }
        }
    }
    // Also the answer when no button has the id or the layout is neither of the two, so a caller
    // cannot tell a failed search by the result.
    return {1.0f, 1.0f, 1.0f};
}

// An id outside the name table is still reported, with its number beside the fallback name.
void GameController::LogPowerupUse(int id) const {
    AnalyticsManager::LogPowerupUse(levelNumber, NameById(kPowerupNames, id), id);
}

void GameController::LogPowerupBought(int id, int count, int price) const {
    AnalyticsManager::LogBoughtPowerup(levelNumber, NameById(kPowerupNames, id), count, price);
    AnalyticsManager::LogCustomPowerupBuySuccess();
}

// Expects ids from 1, which is why CheckBoostersAndPwpToolTip adds one to its index.
void GameController::LogBoosterUse(int id) const {
    AnalyticsManager::LogBoosterUse(levelNumber, NameById(kBoosterNames, id), id);
}
