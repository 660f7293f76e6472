/*
 * Moves one token through a wait, a bowed flight and a shrinking label, each with its own progress
 * value in `per`. Initialize has to come before the first active Update, because every such frame
 * places the token from the stored start and end. The end of the wait costs the player a move and
 * the end of the flight runs the callback. From then on Update only passes the token to the shared
 * removal.
 */
#include "level/objectives/ThiefCharger.h"

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameController.h"
#include "level/objectives/TokenFlight.h"

namespace {

// How far a thief's token bows out of its straight way, as far as a spark.
constexpr float kArcHeight = 0.75f;

}  // namespace

int ThiefCharger::DIR = -1;

void ThiefCharger::Initialize(int row, int column, engine::Vector3 end, int delayMs,
                              OnEnd onEndCallback) {
    // The cell takes no part in the flight; it is kept to be handed to the callback on landing.
    r = row;
    c = column;
    // In the space of the token's parent: the board, which the thief's chip is on.
    startPosition = transform().localPosition();
    endPosition = end;
    onEnd = std::move(onEndCallback);
    delay = Library::TimeToPerStep(delayMs, 60.0f);
    // Each token keeps its own copy, so turning `DIR` over for the next thief does not bend tokens
    // already in the air.
    direction = DIR;
}

void ThiefCharger::Start() {
    particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    active = true;
    // The label's scale starts at full size and runs down to 0, while the other two run up from 0
    // to 1.
    per = {0.0f, 0.0f, 1.0f};
    if (engine::GameObject* label = textContainer.get()) {
        label->SetActive(false);
    }
}

void ThiefCharger::Update() {
    // This test has to come before the one on `active`: landing clears `active`, and the removal
    // would otherwise never be asked for.
    if (landed_) {
        TokenFlight::RemoveOnceLanded(gameObject(), mustDestroy);
        return;
    }
    if (!active) {
        return;
    }
    per[0] = Library::UpdatePer(per[0], 1.0f, delay);
    // The wait's progress stays full during the flight, so `startFly` is what keeps the token from
    // taking a move every frame.
    if (per[0] >= 1.0f && !startFly) {
        // The thief takes its move as its token sets off.
        startFly = true;
        if (GameController* game = GameController::instance()) {
            game->StoleMove();
        }
        if (engine::ParticleSystem* trail = particles.get()) {
            trail->Play();
        }
        if (engine::GameObject* label = textContainer.get()) {
            label->SetActive(true);
        }
    }
    if (per[0] >= 1.0f) {
        per[1] = Library::UpdatePer(per[1], 1.0f, speed);
    }
    // The label shrinks over the last tenth of the flight, with ten times the flight's step: 0.2
    // against 0.02 at the default speed.
    if (per[1] >= 0.9f) {
        per[2] = Library::UpdatePer(per[2], 0.0f, speed * 10.0f);
        if (engine::GameObject* label = textContainer.get()) {
            label->transform().SetLocalScale({per[2], per[2], 1.0f});
        }
    }
    // During the wait `per[1]` is 0, which holds the token at its start. Placing it before the
    // landing test below means it is already at its end when the callback runs.
    transform().SetLocalPosition(TokenFlight::ArcPoint(startPosition, endPosition, per[1],
                                                       kArcHeight, static_cast<float>(direction)));
    if (per[1] > 0.5f && !soundPlayed) {
        soundPlayed = true;
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->finisherCharger, false);
        }
    }
    if (per[1] >= 1.0f) {
        active = false;
        landed_ = true;
        if (onEnd) {
            onEnd(r, c);
        }
        if (engine::ParticleSystem* trail = particles.get()) {
            trail->Stop();
        }
    }
}
