/*
 * Sends two gnomes for each pair of tiles the board wants swapped, each carrying its own tile's
 * chip to the other tile. Atack creates and prepares the gnomes, which then move by themselves;
 * LateUpdate waits until all have finished, destroys them and only then lets the attack count as
 * over.
 */
#include "board/monster/MonsterGnomeAtack.h"

#include "board/BoardController.h"
#include "board/monster/MonsterAtackEntities.h"

void MonsterGnomeAtack::Atack(engine::Vector3 startPosition) {
    atackInProgress = true;
    BoardController* board = BoardController::instance();
    if (board == nullptr) {
        return;
    }
    // A fruit record, then its partner's: an odd list is not a list of pairs.
    const std::vector<TilePosition> pairs = board->GetTilesToSwapFruits();
    if (pairs.size() < 2 || pairs.size() % 2 != 0) {
        return;
    }
    // From the second attack on, pair 1 leaves at 0.7407407 x 1500 = 1111 ms instead of 1500; its
    // second gnome follows at 1311 ms, as the 200 ms gap is not shortened.
    const float pace = atacksCount < 1 ? 1.0f : kQuickerDelays;
    for (size_t k = 0; k < pairs.size() / 2; ++k) {
        const TilePosition& fruit = pairs[2 * k];
        const TilePosition& partner = pairs[2 * k + 1];
        const float a = static_cast<float>(kPairDelayMs * static_cast<int>(k));
        Send(*board, startPosition, fruit, partner, static_cast<int>(pace * a), 1.0f);
        Send(*board, startPosition, partner, fruit,
             static_cast<int>(pace * a + static_cast<float>(kSecondGnomeDelayMs)), -1.0f);
    }
    // Counted after the loop, so that all gnomes of one attack are prepared with the same count
    // and speed.
    ++atacksCount;
}

void MonsterGnomeAtack::Send(BoardController& board, engine::Vector3 from,
                             const TilePosition& start, const TilePosition& end, int delayMs,
                             float direction) {
    auto* gnome =
        MonsterAtackEntities::Make<MonsterGnomeAtackEntity>(board, board.monsterGnomeAtackEntity);
    if (gnome == nullptr) {
        return;
    }
    gnome->Prepare(from, start, end, delayMs, direction, atacksCount);
    entities.push_back(gnome);
}

void MonsterGnomeAtack::LateUpdate() {
    if (atackInProgress && MonsterAtackEntities::AllFinished(entities)) {
        MonsterAtackEntities::DestroyAll(entities);
        atackInProgress = false;
    }
}
