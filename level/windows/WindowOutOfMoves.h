#pragma once

#include <array>

#include "app/ui/Closeable.h"
#include "common/Constans.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/time/DateTime.h"
#include "level/windows/LossAversionWindow.h"

namespace engine::ui {
class Text;
}

// The window that opens when the moves run out before the objectives are met. Its first page
// shows what is still missing, one slot per objective of the level in the layout for one, two
// or three; it offers five more moves (free the first times on the levels that give them,
// otherwise for coins, and the shop when the coins are short) and its continue button gives the
// level up and opens the level-failed window, after the mission page when a running mission
// would lose progress (LossAversionWindow).
//
// While it is open the player's life is held (the profile's loseLiveAtStart, saved as it
// opens): a player who stops the game here pays the life at the next start. Taking the offer
// gives the life back; giving up pays it.
//
// The level controller switches it on, after counting the opening, and hands it the
// level-failed values for the report it sends when the player gives up. Its buttons are ignored
// while it is closing, so a second tap during its fade cannot pay twice.
class WindowOutOfMoves : public LossAversionWindow, public Closeable {
public:
    // The moves the offer gives.
    static constexpr int kMoves = 5;

    // The level-failed report as the level stood when the window opened.
    struct LevelFailedParams {
        int levelNumber = 0;
        int points = 0;
        int time = 0;
        int stars = 0;
        int objective1Left = -1;
        int objective2Left = -1;
        int objective3Left = -1;
        int powerupUsesCount = 0;
        int add5MovesCount = 0;
        int movesSpent = 0;
        bool coinNotCollected = false;
        bool operator==(const LevelFailedParams&) const = default;
    };

    void SetLogLevelFailedParams(int levelNumber, int points, int time, int stars,
                                 int objective1Left, int objective2Left, int objective3Left,
                                 int powerupUsesCount, int add5MovesCount, int movesSpent,
                                 bool coinNotCollected);
    const LevelFailedParams& analyticsParams() const { return params_; }

    // Fills both pages and the offer for the level as it stands; the window runs it as it
    // opens.
    void Prepare();
    // The offer: five moves, free or for `priceForMoves` coins, or the shop when the coins are
    // short (the window comes back when the shop closes).
    void GetMovesClicked();
    // The mission page at the first press when a mission is at stake; otherwise gives the
    // level up: the attempt and the life are paid and the level-failed window opens.
    void ContinueClicked();

    void Close() override { engine::ui::Window::Close(); }

    engine::Ref<engine::GameObject> levelFailedWindow;  // switched on after giving up
    engine::Ref<engine::GameObject> shopWindow;         // a ShopWindowLink; may be absent
    engine::Ref<engine::ui::Text> movesPriceText;       // `priceForMoves`, written once
    engine::Ref<engine::GameObject> free5MovesGO;       // shown while the offer is free
    // Slots 0 to 2 make the layout for three objectives, 3 and 4 for two, 5 for one; each has
    // an ObjectiveLosePanel.
    std::array<engine::Ref<engine::GameObject>, 6> objective;
    engine::Ref<engine::GameObject> objectivesPanel;  // the first page
    engine::Ref<engine::GameObject> editorButton;     // the developer's; always hidden

    int priceForMoves = Constans::priceFor5Moves;
    // The refill clock as it was when the window opened, for the offer to put back.
    engine::DateTime lastLoseLiveTimestamp;
    // The offer is free this time.
    bool free5Moves = false;
    // Unlimited lives ran when the window opened: no life is held, and none is paid.
    bool infinityLives = false;

protected:
    void Created() override;
    void OnEnable() override;
    // Opening quiets the music for a moment under the out-of-moves sound.
    void PlayOpeningSound() override;

private:
    void PrepareObjectives();

    LevelFailedParams params_;
};
