/*
 * Drives a thrown projectile through wait, flight and landing, calling the derived kind's hooks at
 * each change of stage. Prepare must come before the first Update, as it sets the path and the
 * wait. It resets neither the progress values nor the flags, so one entity serves one throw.
 */
#include "board/monster/MonsterProjectileAtackEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"

// At least four entries, because Update uses per[3] and the kinds use per[2] after landing.
MonsterProjectileAtackEntity::MonsterProjectileAtackEntity(Flight flight)
    : per(static_cast<size_t>(std::max(flight.progressCount, 4)), 0.0f), flight_(flight) {}

void MonsterProjectileAtackEntity::Prepare(const TilePosition& target, engine::Vector3 start,
                                           engine::Vector3 end, int delayMs) {
    targetTile = target;
    startPosition = {start.x, start.y + flight_.lift, kDepth};
    endPosition = {end.x, end.y, kDepth};
    // A wait of 0 still takes its frame: the projectile leaves in its first one.
    delay = Library::TimeToPerStep(std::max(delayMs, 1), 60.0f);
    direction = startPosition.x < endPosition.x ? -1.0f : 1.0f;
    engine::Transform& t = transform();
    t.SetLocalPosition(startPosition);
    t.SetLocalScale(flight_.growsAndSpins ? engine::Vector3{0.0f, 0.0f, 1.0f}
                                          : engine::Vector3{1.0f, 1.0f, 1.0f});
    t.SetLocalRotation(0.0f);
    if (engine::GameObject* picture = projectile.get()) {
        picture->SetActive(false);
    }
}

void MonsterProjectileAtackEntity::Update() {
    if (finished) {
        return;
    }
    per[0] = Library::UpdatePer(per[0], 1.0f, delay);
    if (per[0] < 1.0f) {
        return;
    }
    // Tested before Fly, so it sees the progress of the previous frame.
    if (!flySoundPlayed && per[1] > kFlySoundAt) {
        flySoundPlayed = true;
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->finisherCharger, false);
        }
    }
    if (!flyEffectsActivated) {
        flyEffectsActivated = true;
        if (engine::GameObject* picture = projectile.get()) {
            picture->SetActive(true);
        }
        TakeOff();
    }
    // Growth has its own timer: about 34 steps of 0.03, well within the 67 steps of a flight at
    // 0.015.
    if (flight_.growsAndSpins) {
        per[3] = Library::UpdatePer(per[3], 1.0f, kGrowStep);
        transform().SetLocalScale({per[3], per[3], 1.0f});
    }
    if (!finishEffectsActivated) {
        Fly();
        if (per[1] >= 1.0f) {
            finishEffectsActivated = true;
            if (engine::GameObject* picture = projectile.get()) {
                picture->SetActive(false);
            }
            Land();
        }
        // The landing frame ends here too, so AfterLanding first runs one frame after Land.
        return;
    }
    finished = AfterLanding();
}

void MonsterProjectileAtackEntity::Fly() {
    per[1] = Library::UpdatePer(per[1], 1.0f, flight_.step);
    const float p = per[1];
    // The sine is 0 at both ends and 1 half way: from (0, 0) to (4, 2) with height 2, the middle
    // is (2, 3).
    const float arc = flight_.arcHeight * std::sin(std::numbers::pi_v<float> * p);
    transform().SetLocalPosition({startPosition.x + (endPosition.x - startPosition.x) * p,
                                  startPosition.y + (endPosition.y - startPosition.y) * p + arc,
                                  kDepth});
    if (flight_.growsAndSpins) {
        transform().SetLocalRotation(p * kSpinDegrees * direction);
    }
}
