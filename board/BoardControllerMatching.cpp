// Matching: every chip in a line of three or more of its colour is marked and destroyed at
// once, the layers around the line take a hit, and each group of connected marked cells
// earns one points caption and spreads green tiles.
#include <algorithm>

#include "board/BlockChipDestroyer.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/LineChipDestroyer.h"
#include "board/Tile.h"
#include "common/ChipId.h"
#include "common/Constans.h"
#include "level/GameController.h"

// All lines are marked before anything is destroyed. Destroying while searching would break a
// second line through the same chip, such as the other arm of a cross.
void BoardController::CheckMatches() {
    matchTable.Fill(0);
    const int dim = boardDim;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const Tile* tile = grid(r, c);
            if (tile == nullptr || !tile->chip || !tile->CanMatchChip()) {
                continue;
            }
            const int id = tile->chip->id;
            // In a line of three the middle chip counts 1 + 1 and each end 2 + 0, so all three are
            // marked.
            const int row = CountMatching(r, c, 0, -1, id) + CountMatching(r, c, 0, 1, id);
            if (row >= 2 || CountMatching(r, c, -1, 0, id) + CountMatching(r, c, 1, 0, id) >= 2) {
                matchTable(r, c) = id;
            }
        }
    }
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // The copies keep only the colour, so 103 and a plain 3 fall into one group. The full
            // ids stay in matchTable, where the caption looks for specials.
            tempTable(r, c) = matchTable(r, c) % 100;
            tempTable2(r, c) = matchTable(r, c) % 100;
        }
    }

    int handled = 0;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            Tile* tile = grid(r, c);
            // The chip is tested again because a powerup set off earlier in this pass may have
            // changed the cell since it was marked.
            if (matchTable(r, c) == 0 || tile == nullptr || !tile->chip) {
                continue;
            }
            ++handled;
            const int id = tile->chip->id;
            // Set off before DestroyChip, while the chip is still in its cell.
            if (Chip::IsSpecial(id)) {
                ActivatePowerup(r, c, id, 0, false);
            }
            // A chain takes the hit in place of the chip, which stays on the board.
            if (tile->chainLevel < 1) {
                if (tile->gooLevel > 0) {
                    // The lock records that goo was here. The hit may remove the last of it, and
                    // the later test of gooLevel would then let green spread in the same round.
                    // The chain branch locks for the same reason.
                    tile->lockGrenTile = true;
                }
                tile->DestroyChip();
                tile->DestroyGoo();
            } else {
                tile->lockGrenTile = true;
                tile->DestroyChain();
            }
            // Taken from the table, since the cell's own chip may be gone by now.
            const int colour = matchTable(r, c) % 100;
            const int neighbours[4][2] = {{r - 1, c}, {r, c - 1}, {r + 1, c}, {r, c + 1}};
            for (const auto& cell : neighbours) {
                Tile* next = TileAt(cell[0], cell[1]);
                if (next == nullptr) {
                    continue;
                }
                // Chips 451 to 453 are broken by a match beside them. One that touches two marked
                // cells is reached twice, and the IsDestroing test keeps the second visit from
                // destroying it again.
                if (next->chip && next->chip->id >= 451 && next->chip->id <= 453 &&
                    next->CanMoveChip() && !next->chip->IsDestroing()) {
                    next->DestroyChip();
                }
                if (!next->monsterTile) {
                    next->DestroyBox();
                    next->DestroyJellyBlob(colour);
                    next->DestroyGrass();
                }
                next->HitMonsterTile();
            }
        }
    }
    matches = handled;
}

void BoardController::CheckFruitsCatchers() {
    // Counts only the fruits sent off in this pass; ResolveFrame does not let the board settle
    // while it is above zero.
    fruitsDrop = 0;
    for (Tile* tile : grid) {
        if (tile != nullptr && tile->chip && !tile->chip->IsBusy() &&
            tile->chip->id == static_cast<int>(CHIP_ID::FRUITS) && tile->fruitsCatcher &&
            tile->CanDestroyFruits()) {
            tile->DestroyChip();
            ++fruitsDrop;
        }
    }
    // Added up over passes, as the fruits to replace wait for the next paid move in ConsumeMove.
    newFruitsToGenerate += fruitsDrop;
}

void BoardController::CheckCoinsCatchers() {
    coinsDrop_ = 0;
    for (Tile* tile : grid) {
        if (tile != nullptr && tile->chip && !tile->chip->IsBusy() &&
            tile->chip->id == static_cast<int>(CHIP_ID::COIN) && tile->coinsCatcher &&
            tile->CanDestroyCoin()) {
            tile->DestroyChip();
            ++coinsDrop_;
        }
    }
}

// Collects the connected cells of one colour into lastMatchGroup, which the caller must have set.
// Two lines of the same colour that touch become one group and earn one caption.
void BoardController::CheckMatchGroup(int r, int c, int id) {
    // An explicit stack visits the cells in the order of the recursive fill (down, up,
    // right, left), without recursion as deep as the board is large.
    struct Visit {
        int r, c, next;
    };
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<Visit> stack;
    auto enter = [&](int rr, int cc) {
        // Zeroing the cell marks it as visited, so it is never entered twice and the caller's scan
        // does not start another group from it.
        tempTable2(rr, cc) = 0;
        lastMatchGroup->list.push_back({rr, cc});
        if (const Tile* tile = TileAt(rr, cc); tile != nullptr && tile->greenTile) {
            lastMatchGroup->haveGreenTile = true;
        }
        stack.push_back({rr, cc, 0});
    };
    enter(r, c);
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int rr = top.r + kSteps[top.next][0];
        const int cc = top.c + kSteps[top.next][1];
        // Advanced before enter, because enter pushes onto the stack and can leave the reference
        // top dangling. Top must not be used after that call.
        ++top.next;
        // Inside has to come first: the table is indexed directly.
        if (Inside(rr, cc) && tempTable2(rr, cc) == id) {
            enter(rr, cc);
        }
    }
}

void BoardController::CaptionForGroup(const MatchGroup& group) {
    if (group.list.empty()) {
        return;
    }
    const VectorGeneric2<int>* at = nullptr;
    for (const VectorGeneric2<int>& cell : group.list) {
        // The caption goes to the cell the player swapped, if it is in the group. In a cascade
        // these coordinates are -1 and match nothing.
        if ((cell.x == sr1 && cell.y == sc1) || (cell.x == sr2 && cell.y == sc2)) {
            at = &cell;
            break;
        }
    }
    // Declared outside the block because at may point to it until the end of the method.
    VectorGeneric2<int> centre;
    if (at == nullptr) {
        int minR = group.list.front().x, maxR = minR, minC = group.list.front().y, maxC = minC;
        for (const VectorGeneric2<int>& cell : group.list) {
            minR = std::min(minR, cell.x);
            maxR = std::max(maxR, cell.x);
            minC = std::min(minC, cell.y);
            maxC = std::max(maxC, cell.y);
        }
        // The middle of the group's bounds, rounded down: columns 3 to 6 give 3 + 3 / 2 = 4. In an
        // L through (2,2), (4,2) and (4,4) the middle (3,3) is not part of the group, so the
        // middle entry of the list is used instead.
        centre = {minR + (maxR - minR) / 2, minC + (maxC - minC) / 2};
        at = std::find(group.list.begin(), group.list.end(), centre) != group.list.end()
                 ? &centre
                 : &group.list[group.list.size() / 2];
    }
    const Tile* tile = TileAt(at->x, at->y);
    if (tile == nullptr) {
        return;
    }
    int special = 0;
    int bonus = 0;
    for (const VectorGeneric2<int>& cell : group.list) {
        // The highest value in the group decides the base points, so a group that earned several
        // powerups is paid for the best one only.
        special = std::max(special, powerupTable(cell.x, cell.y));
        const int hundreds = matchTable(cell.x, cell.y) / 100;
        // Each matched chip with an id from 100 to 399 adds 100, so 103 and 205 in one group add
        // 200 to the base points.
        if (hundreds >= 1 && hundreds <= 3) {
            bonus += 100;
        }
    }
    int points = 0;
    switch (special / 100) {
        case 4:
            points = Constans::pointsForMatch5;
            break;
        case 3:
            points = Constans::pointsForMatchLT;
            break;
        case 1:
        case 2:
            points = Constans::pointsForMatch4;
            break;
        default:
            points = static_cast<int>(group.list.size()) * Constans::pointsForOneChipDestroy;
            break;
    }
    if (GameController* game = Game()) {
        game->GeneratePointsCaption(points + bonus, tile->GetPosition(), group.id);
    }
}

void BoardController::CreateCaptionsAndGreenTiles() {
    matchGroups.clear();
    const int dim = boardDim;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // Cells of groups already collected read zero here, so each connected patch is started
            // exactly once, from its first cell in row order.
            const int v = tempTable2(r, c);
            if (v == 0) {
                continue;
            }
            matchGroups.emplace_back(v);
            lastMatchGroup = &matchGroups.back();
            CheckMatchGroup(r, c, v);
        }
    }
    lastMatchGroup = nullptr;
    for (const MatchGroup& group : matchGroups) {
        CaptionForGroup(group);
    }
    for (const MatchGroup& group : matchGroups) {
        // Green spreads only from a group that already held a green tile when it was collected.
        if (!group.haveGreenTile) {
            continue;
        }
        for (const VectorGeneric2<int>& cell : group.list) {
            Tile* tile = TileAt(cell.x, cell.y);
            // Covered cells stay as they are, and so do those locked in CheckMatches, whose goo or
            // chain may have gone only in this round.
            if (tile != nullptr && !tile->greenTile && !tile->lockGrenTile && !tile->grass &&
                !tile->monsterTile && tile->boxLevel <= 0 && tile->jellyBlobLevel <= 0 &&
                tile->chainLevel <= 0 && tile->gooLevel <= 0 && tile->stoneLevel <= 0) {
                tile->AddGreenTile();
            }
            for (const auto& runner : destroyers) {
                if (runner->r == cell.x && runner->c == cell.y &&
                    (dynamic_cast<LineChipDestroyer*>(runner.get()) != nullptr ||
                     dynamic_cast<BlockChipDestroyer*>(runner.get()) != nullptr)) {
                    // Line and block runners that stand on a cell of the group are marked as well,
                    // even where the cell itself could not turn green.
                    runner->greener = true;
                }
            }
        }
    }
    for (Tile* tile : grid) {
        if (tile != nullptr) {
            // The lock lasts for one round of matches; left set, it would keep the tile from
            // turning green in later ones.
            tile->lockGrenTile = false;
        }
    }
}
