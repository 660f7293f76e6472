// What acts on its own after the player's move: thieves and the monster (ivy has its own
// file). Each turn check keeps the board busy while it has work.
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/objectives/ThiefCharger.h"

void BoardController::DecraseThiefsMoves() {
    for (Tile* tile : grid) {
        // A covered or chained thief waits until it is free.
        if (tile != nullptr && tile->chip && tile->chip->isThief && tile->CanMoveChip()) {
            tile->chip->DecraseThiefCounter();
        }
    }
}

void BoardController::CheckThiefGeneration() {
    if (!generateThiefs) {
        canGenerateNewThief = false;
        return;
    }
    int thieves = 0;
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && tile->chip->isThief) {
            ++thieves;
        }
    }
    if (thieves >= thiefsMax) {
        canGenerateNewThief = false;
        thiefGenerationInterval = thiefsInterval;
    } else if (thiefGenerationInterval <= 0) {
        canGenerateNewThief = GenerationFires(true, thiefsPropability);
    } else {
        --thiefGenerationInterval;
        canGenerateNewThief = false;
    }
}

bool BoardController::CheckThiefsCounters() {
    if (!needCheckThiefsCounters) {
        return stolenMovesCounter > 0;  // the board waits for its tokens to land
    }
    needCheckThiefsCounters = false;
    stolenMovesCounter = 0;
    int delay = kThiefFirstTokenMs;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile != nullptr && tile->chip && tile->chip->isThief &&
                tile->chip->thiefCounter <= 0) {
                LaunchThiefTokens(*tile, delay);
            }
        }
    }
    return true;
}

void BoardController::LaunchThiefTokens(Tile& thief, int& delay) {
    thief.chip->StartThiefEffect();
    GameController* game = Game();
    const engine::Vector3 from =
        game != nullptr ? game->GetThiefChargerStartPosition() : engine::Vector3{};
    engine::Vector3 to = thief.GetPosition();
    to.z = kThiefTokenDepth;
    const int r = thief.r;
    const int c = thief.c;
    const engine::Ref<BoardController> self = this;
    for (int i = 0; i < kThiefTokens; ++i) {
        ++stolenMovesCounter;
        engine::GameObject* object = engine().Instantiate(
            thiefChargerTemplate, engine::Vector3{from.x, from.y, kThiefTokenDepth});
        auto* token = object != nullptr ? object->GetComponent<ThiefCharger>() : nullptr;
        if (token == nullptr) {
            // Without a token to carry it the move is taken at once and handed back, so the
            // board never waits for a flight that cannot happen.
            if (object != nullptr) {
                engine().Destroy(object);
            }
            if (game != nullptr) {
                game->StoleMove();
            }
            ThiefChargerOnEnd(r, c);
        } else {
            PinToBoard(*object);
            object->transform().SetLocalScale(1.0f);
            token->Initialize(r, c, to, delay, [self](int row, int column) {
                if (BoardController* board = self.get()) {
                    board->ThiefChargerOnEnd(row, column);
                }
            });
        }
        delay += kThiefTokenSpacingMs;
    }
    // One thief's tokens bow one way, the next thief's the other.
    ThiefCharger::DIR = ThiefCharger::DIR == -1 ? 1 : -1;
    delay += kThiefGapMs;
}

void BoardController::ThiefChargerOnEnd(int r, int c) {
    --stolenMovesCounter;
    // A thief destroyed while its tokens flew keeps nothing; the moves stay taken.
    if (Tile* tile = TileAt(r, c); tile != nullptr && tile->chip && tile->chip->isThief) {
        tile->chip->IncreaseThiefCounter();
    }
}

void BoardController::DecraseMonsterMoves() {
    if (Monster* script = monsterScript.get(); haveMonster && script != nullptr) {
        script->DecrementCounter();
    }
}

void BoardController::HitMonster() {
    if (Monster* script = monsterScript.get();
        haveMonster && script != nullptr && !script->HaveNoHealth()) {
        script->Hit();
    }
}

bool BoardController::CheckMonster() {
    Monster* script = monsterScript.get();
    if (!haveMonster || script == nullptr) {
        return false;
    }
    if (script->Busy()) {
        return true;
    }
    if (!script->HaveNoHealth() || script->Killed()) {
        if (script->CanAtack()) {
            script->Atack();
            lockNextGlobalCaption = true;
            return true;
        }
        if (script->Killed() && script->DeathType() > 0) {
            RemoveMonster();
            return true;
        }
        return false;  // alive and waiting, or dead of type 0: it stays, faded
    }
    // Its health is gone: it dies before it may strike again.
    script->Kill();
    lockNextGlobalCaption = true;
    ClearMonsterCells(script->DeathType());
    return true;
}

void BoardController::RemoveMonster() {
    haveMonster = false;
    if (engine::GameObject* object = monster.get()) {
        engine().Destroy(object, kRemovedMonsterSeconds);
    }
    monster = nullptr;
    monsterScript = nullptr;
    for (Tile* tile : grid) {
        if (tile != nullptr) {
            tile->DestroyMonsterTile();
        }
    }
}
