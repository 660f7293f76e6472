/*
 * Moves one gnome through its half of a swap: it waits, hops to the start tile, takes the chip,
 * carries it to the end tile, sets it down and lets its particles die out. Prepare must come
 * before the first Update, since it fixes the path, delay and speed. The waiting, hopping and
 * carrying steps share per[0] as their progress, so it goes back to 0 between them. The chip
 * itself travels as decoded fields; the phantom is only its picture.
 */
#include "board/monster/MonsterGnomeAtackEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/monster/MonsterAtackParticles.h"
#include "board/monster/MonsterChipCode.h"
#include "board/monster/MonsterChipPicture.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void MonsterGnomeAtackEntity::Prepare(engine::Vector3 from, const TilePosition& start,
                                      const TilePosition& end, int delayMs, float side,
                                      int atacksCount) {
    gnomePosition = {from.x, from.y, kDepth};
    transform().SetLocalPosition(gnomePosition);
    transform().SetLocalScale(1.0f);
    startTilePosition = start;
    // Both tiles get the gnome's own depth, so the interpolated path never leaves it.
    startTilePosition.position.z = kDepth;
    endTilePosition = end;
    endTilePosition.position.z = kDepth;
    // The first pair's leading gnome comes with a delay of 0; the lower limit keeps TimeToPerStep
    // from being given an empty time span.
    delay = Library::TimeToPerStep(std::max(delayMs, 1), 60.0f);
    direction = side;
    if (atacksCount > 0) {
        speed = kFastSpeed;
    }
}

void MonsterGnomeAtackEntity::Update() {
    switch (step) {
        case STEP_WAIT:
            per[0] = Library::UpdatePer(per[0], 1.0f, delay);
            if (per[0] >= 1.0f) {
                per[0] = 0.0f;
                MonsterAtackParticles::Play(particles);
                step = STEP_TO_START;
            }
            break;
        case STEP_TO_START:
            HopToStart();
            break;
        case STEP_CARRY:
            Carry();
            break;
        case STEP_SETTLE:
            if (!MonsterAtackParticles::AnyAlive(particles)) {
                finished = true;
                step = STEP_DONE;
            }
            break;
        default:
            break;
    }
}

void MonsterGnomeAtackEntity::HopToStart() {
    per[0] = Library::UpdatePer(per[0], 1.0f, speed);
    const float p = per[0];
    if (!flySoundPlayed && p > kFlySoundAt) {
        flySoundPlayed = true;
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->finisherCharger, false);
        }
    }
    engine::Vector3 at = Lerp(gnomePosition, startTilePosition.position, p);
    // Both waves are zero at p = 0 and p = 1, so the gnome leaves and arrives exactly on its
    // points. At p = 0.5 the wobble is zero again and the dip is at its full kDip.
    at.x += kWobble * std::sin(4.0f * kPi * p);
    at.y -= kDip * std::sin(kPi * p);
    transform().SetLocalPosition(at);
    if (p < 1.0f) {
        return;
    }
    if (BoardController* board = BoardController::instance()) {
        board->RobTile(startTilePosition.r, startTilePosition.c);
    }
    // The code was copied in Prepare, so it does not depend on the cell, which has already been
    // robbed here.
    CreatePhantom(startTilePosition.param);
    per[0] = 0.0f;
    step = STEP_CARRY;
}

void MonsterGnomeAtackEntity::Carry() {
    per[0] = Library::UpdatePer(per[0], 1.0f, speed);
    const float p = per[0];
    engine::Vector3 at = Lerp(startTilePosition.position, endTilePosition.position, p);
    // The half wave bows the path by one unit at the middle, to the side given by direction. The
    // two gnomes of a pair have opposite signs, so they pass each other on different sides.
    at.x += std::sin(kPi * p) * direction + kWobble * std::sin(4.0f * kPi * p);
    transform().SetLocalPosition(at);
    if (p < 1.0f) {
        return;
    }
    // The picture goes before the real chip is set, so the chip is not shown twice.
    if (engine::GameObject* carried = phantom.get()) {
        engine().Destroy(carried);
    }
    phantom = nullptr;
    if (BoardController* board = BoardController::instance()) {
        board->SetChip(endTilePosition.r, endTilePosition.c, chipId, isMushroom, isThief,
                       thiefCounter);
    }
    MonsterAtackParticles::Stop(particles);
    step = STEP_SETTLE;
}

void MonsterGnomeAtackEntity::CreatePhantom(int code) {
    const MonsterChipCode chip = MonsterChipCode::Decode(code);
    // Stored before the early return below: Carry sets the chip down from these fields even when
    // no picture could be made.
    chipId = chip.id;
    isMushroom = chip.isMushroom;
    isThief = chip.isThief;
    thiefCounter = chip.thiefCounter;
    if (engine::GameObject* old = phantom.get()) {
        engine().Destroy(old);
    }
    phantom = nullptr;
    BoardController* board = BoardController::instance();
    if (board == nullptr) {
        return;
    }
    engine::GameObject* picture = MonsterChipPicture::Make(*board, chip, &transform());
    if (picture != nullptr) {
        picture->transform().SetLocalPosition({0.0f, 0.0f, 0.1f});
        picture->transform().SetLocalScale(1.0f);
    }
    phantom = picture;
}
