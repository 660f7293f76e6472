// The two tips of the daily coin, for the level where it lies: one circles the coin and says
// how it is collected, the next what failing the level costs.
#include "board/BoardController.h"
#include "engine/core/Math.h"
#include "level/tutorial/Tutorial.h"

namespace {

// The circle round the coin: its world position, as large as two cells.
engine::Vector3 CoinCircle() {
    const BoardController* board = BoardController::instance();
    if (board == nullptr) {
        return {};
    }
    engine::Vector3 at = board->GetCoinPosition();
    at.z = 2.0f * board->transform().localScale().x;
    return at;
}

// The balloon keeps clear of the coin: at the bottom of the screen while the coin is in the
// upper half (or on the middle line), at the top while it is lower down.
DIRECTION BalloonSideForCoin() {
    const BoardController* board = BoardController::instance();
    const float y = board != nullptr ? board->GetCoinPosition().y : 0.0f;
    return y >= 0.0f ? DIRECTION::DOWN : DIRECTION::UP;
}

TutorialTip CoinTip(int id, std::string text, std::string tag) {
    TutorialTip tip(id);
    tip.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
    tip.ShowAnywhereText();
    // The size given here is only kept: the circle takes its size from the coin's cell.
    tip.AddCircle(2.0f, CoinCircle);
    tip.onInitialize = [text = std::move(text), tag = std::move(tag)](TutorialTip& shown) {
        shown.AddText(Tutorial::Localize(text, tag), BalloonSideForCoin());
    };
    return tip;
}

}  // namespace

void Tutorial::AddCoinTip() {
    TutorialTip where = CoinTip(kFirstCoinTipId,
                                "The coin appears on a random level each day. Move it to the "
                                "bottom to collect it and earn gold.",
                                "TUTORIAL_COIN_1");
    where.AddShowCondition(SHOW_CONDITION::CHIP_ON_BOARD, 502);
    tips.push_back(std::move(where));

    TutorialTip cost = CoinTip(
        kFirstCoinTipId + 1, "Be careful: If you fail, you’ll have to wait 24 hours to try again!",
        "TUTORIAL_COIN_2");
    cost.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, kFirstCoinTipId);
    tips.push_back(std::move(cost));
}
