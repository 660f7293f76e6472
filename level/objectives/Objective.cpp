/*
 * Shows one objective in a slot: Prepare picks the icon and counter for a kind, and Set then
 * redraws what is left. Prepare has to run first, because Set chooses its branch by the stored id
 * and works out progress from the stored startCount. The landing bump runs apart from both as a
 * routine, guarded by chargeAnimationPlaying, which is cleared when the animations end or the slot
 * is disabled.
 */
#include "level/objectives/Objective.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/objectives/ObjectiveIcons.h"

namespace {

using ObjectRefs::SetActive;

void ShowText(const engine::Ref<engine::TextLabel>& text, bool shown) {
    if (engine::TextLabel* label = text.get()) {
        label->SetEnabled(shown);
    }
}

void SetText(const engine::Ref<engine::TextLabel>& text, std::string value) {
    if (engine::TextLabel* label = text.get()) {
        label->SetText(std::move(value));
    }
}

void PlayDefault(engine::GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (engine::Animation* animation = object->GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

}  // namespace

// Hides every icon, counter, glow and tick before showing what the new kind needs, so a slot can
// be prepared again without traces of its last kind. Except for the points target, the texts stay
// as they were until Set is called.
void Objective::Prepare(int objectiveId, int count, int monsterId) {
    id = objectiveId;
    startCount = count;
    const auto icons = ObjectiveIcons::Of(*this);
    for (const auto* icon : icons) {
        SetActive(*icon, false);
    }
    if (engine::Animation* glow = glowAnimation.get()) {
        glow->gameObject().SetActive(false);
    }
    for (const auto* counter :
         {&labelPoints, &counterNormal, &counterPoints, &counterGreenTiles, &passedTick}) {
        SetActive(*counter, false);
    }

    // IndexOf and Of share one order, so the index found for the kind also picks its icon here.
    const std::optional<size_t> icon = ObjectiveIcons::IndexOf(objectiveId);
    if (icon) {
        SetActive(*icons[*icon], true);
    }
    switch (static_cast<OBJECTIVE_ID>(objectiveId)) {
        case OBJECTIVE_ID::POINTS:
            SetActive(counterPoints, true);
            if (engine::SpriteRenderer* fill = counterPointsProgress.get()) {
                fill->SetFloat("_Fill", 0.0f);
            }
            SetActive(labelPoints, true);
            SetText(labelPointsText, std::to_string(startCount));
            break;
        case OBJECTIVE_ID::MONSTER:
            SetActive(counterNormal, true);
            // The id only decides whether the picture is replaced; the picture itself comes from
            // the game controller. At 0 or below the icon keeps the sprite it has.
            if (monsterId > 0) {
                const GameController* game = GameController::instance();
                if (game != nullptr && iconMonsterSprite) {
                    iconMonsterSprite->SetSprite(game->monsterSprite);
                }
            }
            break;
        case OBJECTIVE_ID::GREEN_TILES:
            SetActive(counterGreenTiles, true);
            break;
        default:
            // Every other kind counts down what is left; an id of no kind is an empty slot,
            // with no icon and no counter.
            if (icon) {
                SetActive(counterNormal, true);
            }
            break;
    }

    // The glow copies the icon shown, a little larger, so that it lies over it.
    engine::Animation* bump = iconAnimation.get();
    // The glow needs a child to carry the copied picture; without it, or without either animation,
    // the slot still works but its cover is not set.
    engine::Animation* glow = glowAnimation.get();
    if (bump == nullptr || glow == nullptr || glow->transform().childCount() == 0) {
        return;
    }
    // Stops at the first child that is switched on, which is the icon shown above when the icons
    // are children of this object. A scale of 0.8 gives the cover 0.92; z is left alone.
    for (engine::Transform* child : bump->transform().children()) {
        if (!child->gameObject().activeSelf()) {
            continue;
        }
        engine::Transform& cover = *glow->transform().GetChild(0);
        cover.SetLocalPosition(child->localPosition());
        const engine::Vector3 scale = child->localScale();
        cover.SetLocalScale({scale.x * 1.15f, scale.y * 1.15f, scale.z});
        const auto* picture = child->gameObject().GetComponent<engine::SpriteRenderer>();
        auto* coverPicture = cover.gameObject().GetComponent<engine::SpriteRenderer>();
        if (picture != nullptr && coverPicture != nullptr) {
            coverPicture->SetSprite(picture->sprite());
        }
        break;
    }
}

// Takes the amount left, not the amount done. The tick can go away again: a count above 0 after
// the objective was met brings the counter back.
void Objective::Set(int count) {
    switch (static_cast<OBJECTIVE_ID>(id)) {
        case OBJECTIVE_ID::POINTS: {
            engine::SpriteRenderer* fill = counterPointsProgress.get();
            if (count > 0) {
                if (fill != nullptr) {
                    fill->gameObject().SetActive(true);
                    // A target of 0 (never in a packaged level) would divide by nothing: the
                    // bar then stays empty rather than showing nonsense.
                    const float done = startCount > 0 ? 1.0f - static_cast<float>(count) /
                                                                   static_cast<float>(startCount)
                                                      : 0.0f;
                    // With a target of 1000 and 250 left the bar stands at 0.75. More left than
                    // the target, say 1200, would give -0.2, which the clamp turns into 0.
                    fill->SetFloat("_Fill", std::clamp(done, 0.0f, 1.0f));
                }
                ShowTick(false);
            } else {
                if (fill != nullptr) {
                    fill->gameObject().SetActive(false);
                }
                ShowTick(true);
            }
            break;
        }
        case OBJECTIVE_ID::GREEN_TILES: {
            engine::TextLabel* fraction = counterGreenTilesText.get();
            engine::Animation* background = nullptr;
            if (engine::GameObject* counter = counterGreenTiles.get();
                counter != nullptr && counter->transform().childCount() > 0) {
                background = counter->transform()
                                 .GetChild(0)
                                 ->gameObject()
                                 .GetComponent<engine::Animation>();
            }
            if (count > 0) {
                // The text is off only after the objective was met, so the background's return
                // plays once on reopening and not at every count.
                if (fraction != nullptr && !fraction->enabled()) {
                    fraction->SetEnabled(true);
                    if (background != nullptr) {
                        background->Play("gtcCounterBgBack");
                    }
                }
                ShowTick(false);
                // The label counts up although count runs down: 5 left of 20 reads "15/20".
                SetText(counterGreenTilesText,
                        std::to_string(startCount - count) + "/" + std::to_string(startCount));
            } else {
                ShowText(counterGreenTilesText, false);
                ShowTick(true);
                if (background != nullptr) {
                    background->Play("gtcCounterBg");
                }
            }
            break;
        }
        default:
            if (count > 0) {
                ShowText(counterNormalText, true);
                SetText(counterNormalText, std::to_string(count));
                ShowTick(false);
            } else {
                ShowText(counterNormalText, false);
                ShowTick(true);
            }
            break;
    }
}

// Each call with true plays the tick's animation, so Set does so every time it is given 0 or less.
void Objective::ShowTick(bool shown) {
    SetActive(passedTick, shown);
    if (shown) {
        PlayDefault(passedTick.get());
    }
}

// A token that lands during a bump adds no second one; its landing is not queued.
void Objective::PlayChargeAnimation() {
    if (chargeAnimationPlaying) {
        return;
    }
    StartRoutine(ChargeAnimation());
}

// Raises the flag itself and lowers it through EndChargeAnimation. The glow object is switched on
// before Play because Prepare and the end of each bump leave it off.
engine::Routine Objective::ChargeAnimation() {
    chargeAnimationPlaying = true;
    if (engine::Animation* bump = iconAnimation.get()) {
        bump->Play();
    }
    if (engine::Animation* glow = glowAnimation.get()) {
        glow->gameObject().SetActive(true);
        glow->Play();
    }
    const auto playing = [](const engine::Ref<engine::Animation>& animation) {
        return animation && animation->isPlaying();
    };
    // Waits for the longer of the two animations. A missing one counts as finished, so with
    // neither set the routine ends without waiting a frame.
    while (playing(iconAnimation) || playing(glowAnimation)) {
        co_await engine::NextFrame();
    }
    EndChargeAnimation();
}

// Shared by the routine's normal end and OnDisable, so both leave the glow hidden and the slot
// ready for another bump.
void Objective::EndChargeAnimation() {
    if (engine::Animation* glow = glowAnimation.get()) {
        glow->gameObject().SetActive(false);
    }
    chargeAnimationPlaying = false;
}

void Objective::OnDisable() {
    // A slot switched off mid-bump loses its routine with it: without this the
    // flag would stay up and the slot would never bump again.
    if (chargeAnimationPlaying) {
        EndChargeAnimation();
    }
}
