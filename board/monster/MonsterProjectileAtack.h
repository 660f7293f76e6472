#pragma once

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEntities.h"
#include "common/TilePosition.h"
#include "engine/core/Tracked.h"

// The attacks that throw one projectile at each cell the board picks for them (volcano,
// snowman, gold master, poacher, flower, golem): they leave the monster one after another,
// 200 ms apart, and the attack ends in the frame after all of them are done. An attack that
// finds no target ends in its next frame.
template <class Entity>
class MonsterProjectileAtack : public IMonsterAtack {
public:
    static constexpr int kDelayMs = 200;

    bool Finished() const override { return !atackInProgress; }

    void Atack(engine::Vector3 startPosition) override {
        atackInProgress = true;
        BoardController* board = BoardController::instance();
        if (board == nullptr) {
            return;
        }
        const std::vector<TilePosition> targets = Targets(*board);
        for (size_t k = 0; k < targets.size(); ++k) {
            Entity* entity = MonsterAtackEntities::Make<Entity>(*board, EntityTemplate(*board));
            if (entity == nullptr) {
                continue;
            }
            PrepareEntity(*entity, targets[k], startPosition, static_cast<int>(k) * kDelayMs);
            entities.push_back(entity);
        }
    }

    // In the order they were thrown.
    std::vector<engine::Ref<Entity>> entities;
    bool atackInProgress = false;

protected:
    virtual std::vector<TilePosition> Targets(BoardController& board) = 0;
    virtual const std::string& EntityTemplate(const BoardController& board) const = 0;
    virtual void PrepareEntity(Entity& entity, const TilePosition& target,
                               engine::Vector3 startPosition, int delayMs) {
        entity.MonsterProjectileAtackEntity::Prepare(target, startPosition, target.position,
                                                     delayMs);
    }

    // After the entities have moved in this frame.
    void LateUpdate() override {
        if (atackInProgress && MonsterAtackEntities::AllFinished(entities)) {
            MonsterAtackEntities::DestroyAll(entities);
            atackInProgress = false;
        }
    }
};
