#include "board/monster/Monster.h"

#include <string>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "board/monster/MonsterAtackFactory.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"

namespace {

// Where a vanished monster waits for its object to go, out of every camera's sight.
constexpr engine::Vector3 kOutOfSight{-1000.0f, -1000.0f, -1000.0f};
// The hit particle leaves turned by a whole number of degrees in [-45, 45).
constexpr int kHitTurnFrom = -45;
constexpr int kHitTurnTo = 45;
// How far its death has to go before the board goes on: half the fade of a monster that
// stays, the whole flash of one that vanishes.
constexpr float kStayingDeathEnd = 0.5f;
constexpr float kVanishingDeathEnd = 1.0f;

void SetAlpha(const engine::Ref<engine::SpriteRenderer>& sprite, float alpha) {
    if (engine::SpriteRenderer* picture = sprite.get()) {
        picture->SetAlpha(alpha);
    }
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* shown = label.get()) {
        shown->SetText(std::move(text));
    }
}

void Play(const engine::Ref<engine::Animation>& animation) {
    if (engine::Animation* clip = animation.get()) {
        clip->Play();
    }
}

}  // namespace

std::string Monster::KindPicture(MONSTER_TYPE type) {
    switch (type) {
        case MONSTER_TYPE::VOLCANO:
            return "Board/Monster/volcano";
        case MONSTER_TYPE::TORNADO:
            return "Board/Monster/tornado";
        case MONSTER_TYPE::SNOWMAN:
            return "Board/Monster/snowman";
        case MONSTER_TYPE::GOLD_MASTER:
            return "Board/Monster/gold_master";
        case MONSTER_TYPE::ROBBER:
            return "Board/Monster/robber";
        case MONSTER_TYPE::POACHER:
            return "Board/Monster/poacher";
        case MONSTER_TYPE::FLOWER:
            return "Board/Monster/flower";
        case MONSTER_TYPE::GOLEM:
            return "Board/Monster/golem";
        case MONSTER_TYPE::GNOME:
            return "Board/Monster/gnome";
    }
    return std::string();
}

void Monster::Created() {
    // A monster the level never prepared still has something to do when its counter runs out.
    if (!monsterAtack) {
        monsterAtack = gameObject().AddComponent<MonsterAtackEmpty>();
    }
    ShowCounter();
    ShowHealth();
}

void Monster::Prepare(MONSTER_TYPE type, int health, int moves, int death) {
    actHealth = maxHealth = health;
    id = type;
    maxMovesCounter = actMovesCounter = moves;
    deathType = death;
    ShowCounter();
    ShowHealth();
    // The default attack on the monster's own object gives way to the kind's.
    if (IMonsterAtack* old = monsterAtack.get();
        old != nullptr && &old->gameObject() == &gameObject()) {
        gameObject().RemoveComponent(old);
    }
    monsterAtack = &MonsterAtackFactory::GetAtack(engine(), id);
    // The level's avatar; a level without one shows the kind's own picture.
    std::string picture = KindPicture(id);
    if (const GameController* game = GameController::instance();
        game != nullptr && !game->monsterSprite.empty()) {
        picture = game->monsterSprite;
    }
    if (!picture.empty()) {
        for (const auto* sprite : {&normalSprite, &hitSprite, &deathSprite}) {
            if (engine::SpriteRenderer* shown = sprite->get()) {
                shown->SetSprite(picture);
            }
        }
    }
    if (engine::SpriteRenderer* bar = hpProgress.get()) {
        bar->SetFloat("_Fill", 1.0f);
    }
}

void Monster::Start() {
    // The bar's part of its picture as texture coordinates (left, bottom, right, top), so the
    // shader fills that part only. Our sprites are whole pictures.
    if (engine::SpriteRenderer* bar = hpProgress.get()) {
        bar->SetVector("_AtlassPosition", {0.0f, 0.0f, 1.0f, 1.0f});
    }
}

void Monster::Update() {
    if (hitPer != hitDPer) {
        hitPer = Library::UpdatePer(hitPer, hitDPer, kHitStep);
        SetAlpha(hitSprite, hitPer);
        // A flash rises to full and falls back.
        if (hitPer == 1.0f && hitDPer == 1.0f) {
            hitDPer = 0.0f;
        }
    }
    if (deathPer != deathDPer) {
        deathPer = Library::UpdatePer(deathPer, deathDPer, deathSPer);
        if (deathType == 0) {
            SetAlpha(deathSprite, deathPer);
        }
    }
}

void Monster::LateUpdate() {
    // Every hit of this frame has been taken by now.
    wasAtackedOnActualFrame = false;
}

void Monster::Hit() {
    if (actHealth <= 0 || wasAtackedOnActualFrame) {
        return;
    }
    wasAtackedOnActualFrame = true;
    --actHealth;
    ShowHealth();
    if (engine::SpriteRenderer* bar = hpProgress.get()) {
        bar->SetFloat("_Fill", static_cast<float>(actHealth) / static_cast<float>(maxHealth));
    }
    hitDPer = 1.0f;
    const int turn = engine().random().Range(kHitTurnFrom, kHitTurnTo);
    if (engine::ParticleSystem* particles = hitParticles.get()) {
        particles->transform().SetLocalRotation(static_cast<float>(turn));
        particles->Emit(1);
    }
    if (GameController* game = GameController::instance()) {
        const BoardController* board = BoardController::instance();
        game->CheckObjective(
            static_cast<int>(OBJECTIVE_ID::MONSTER), transform().position(),
            board != nullptr ? board->transform().localScale() : engine::Vector3{1.0f, 1.0f, 1.0f},
            0);
    }
    if (actHealth == 0) {
        Play(deathHeartAnimation);
        Play(deathCounterAnimation);
        Play(hpProgressBackAnimation);
        SetText(hpText, std::string());
    }
}

void Monster::DecrementCounter() {
    if (actHealth <= 0) {
        return;
    }
    if (actMovesCounter > 0) {
        --actMovesCounter;
    }
    ShowCounter();
}

void Monster::Atack() {
    if (actHealth <= 0 || actMovesCounter > 0 || atackInProgress) {
        return;
    }
    if (IMonsterAtack* atack = monsterAtack.get()) {
        atack->Atack(transform().localPosition());
    }
    atackInProgress = true;
    StartRoutine(RestoreCounter());
}

engine::Routine Monster::RestoreCounter() {
    // Checked once a frame after every late update, so that the counter is back in the frame
    // the attack ends, whichever phase of the frame it ends in.
    for (;;) {
        co_await engine::WaitEndOfFrame();
        const IMonsterAtack* atack = monsterAtack.get();
        // An attack that is gone cannot hold the board.
        if (atack == nullptr || atack->Finished()) {
            break;
        }
    }
    atackInProgress = false;
    actMovesCounter = maxMovesCounter;
    ShowCounter();
}

void Monster::Kill() {
    killed = true;
    deathDPer = 1.0f;
    deathSPer = kDeathStep;
    if (deathType == 0) {
        if (engine::SpriteRenderer* picture = deathSprite.get()) {
            picture->gameObject().SetActive(true);
            picture->SetAlpha(0.0f);
        }
        return;
    }
    hitDPer = 1.0f;
    deathSPer = kVanishDeathStep;
    if (BoardController* board = BoardController::instance();
        board != nullptr && !board->monsterDestroyEffectTemplate.empty()) {
        if (engine::GameObject* effect =
                engine().Instantiate(board->monsterDestroyEffectTemplate, &board->transform())) {
            const engine::Vector3 at = transform().localPosition();
            effect->transform().SetLocalPosition({at.x, at.y, kDestroyEffectDepth});
            effect->transform().SetLocalScale(1.0f);
            engine().Destroy(effect, kDestroyEffectSeconds);
        }
    }
    StartRoutine(Hide());
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->monsterDeath, true);
    }
}

engine::Routine Monster::Hide() {
    co_await engine::WaitSeconds(kHideSeconds);
    transform().SetPosition(kOutOfSight);
}

bool Monster::Busy() const {
    if (atackInProgress) {
        return true;
    }
    const float end = deathType == 0 ? kStayingDeathEnd : kVanishingDeathEnd;
    return deathDPer == 1.0f && deathPer < end;
}

void Monster::ShowCounter() {
    SetText(counterText, std::to_string(actMovesCounter));
}

void Monster::ShowHealth() {
    SetText(hpText, std::to_string(actHealth));
}
