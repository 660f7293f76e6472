/*
 * Turns a chip's kind and marks into a picture, then drives that picture through falls, swaps,
 * shuffles and destruction. MoveTo and Destroy only set up a state; Update, called once per frame,
 * carries it out and picks the next one. A fall runs through bounce and bounce back to rest, while
 * a destroyed chip waits for its view's animation. The board-local position is the truth and the
 * picture is copied from it, so each step also works when no picture exists.
 */
#include "board/Chip.h"

#include <cmath>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/ChipObjectScript.h"
#include "board/TemplateList.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

// Starts at 0 and is compared with game time, so a landing within the first 0.2 s of game time
// makes no sound.
float Chip::dropSoundTime = 0.0f;

namespace {

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// The kind and marks must be set before CreateObject runs, because TemplateName reads them to
// choose the picture.
Chip::Chip(BoardController& board, int chipId, float x, float y, bool mushroom, bool thief,
           int counter)
    : id(chipId), isMushroom(mushroom), isThief(thief), thiefCounter(counter), board_(board) {
    CreateObject(x, y);
}

// The last two digits are the colour, so 3, 103 and 303 match one another. The upper limit of 400
// keeps the rainbow, bushes, fruits and coins out of every match.
bool Chip::ChipsMatches(int id1, int id2) {
    return id1 >= 0 && id1 <= 400 && id2 >= 0 && id2 <= 400 && id1 % 100 == id2 % 100;
}

// The hundreds choose the shape and the last two digits the colour: 304 gives index 3 in a bomb
// list. A thief mark wins over a mushroom mark, and kinds from 401 up ignore both. An id that fits
// no range gives an empty name, which leaves the chip without a picture.
std::string Chip::TemplateName() const {
    const BoardController& b = board_;
    const int colour = id % 100 - 1;
    if (id >= 1 && id <= 99) {
        if (isThief) {
            return TemplateAt(b.thiefsTemplates, id - 1);
        }
        return TemplateAt(isMushroom ? b.mushroomsTemplates : b.chipTemplates, id - 1);
    }
    if (id >= 101 && id <= 199) {
        return TemplateAt(isThief      ? b.thiefsHorizontalTemplates
                          : isMushroom ? b.mushroomsHorizontalTemplates
                                       : b.horizontalTemplates,
                          colour);
    }
    if (id >= 201 && id <= 299) {
        return TemplateAt(isThief      ? b.thiefsVerticalTemplates
                          : isMushroom ? b.mushroomsVerticalTemplates
                                       : b.verticalTemplates,
                          colour);
    }
    if (id >= 301 && id <= 399) {
        return TemplateAt(isThief      ? b.thiefsBlockTemplates
                          : isMushroom ? b.mushroomsBlockTemplates
                                       : b.blockTemplates,
                          colour);
    }
    if (id == 401) {
        return b.rainbowTemplate;
    }
    if (id >= 451 && id <= 453) {
        return TemplateAt(b.bushTemplate, id - 451);
    }
    if (id == 501) {
        return b.fruitsTemplate;
    }
    if (id == 502) {
        return b.coinTemplate;
    }
    return {};
}

// Replaces the references without destroying what they pointed to, so an existing picture has to
// go through DestroyObjects first. Depth is reset to 0 here, and the position is set even if no
// picture can be made.
void Chip::CreateObject(float x, float y) {
    position = {x, y, 0.0f};
    const std::string name = TemplateName();
    engine::GameObject* object =
        name.empty() ? nullptr : board_.engine().Instantiate(name, &board_.transform());
    sceneObject = object;
    objectScript = nullptr;
    if (object == nullptr) {
        return;
    }
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(1.0f);
    objectScript = object->GetComponent<ChipObjectScript>();
    ShowThiefCounter();
}

void Chip::ShowThiefCounter() {
    ChipObjectScript* view = objectScript.get();
    if (view == nullptr) {
        return;
    }
    if (engine::TextLabel* label = view->thiefCounter.get()) {
        label->SetText(std::to_string(thiefCounter));
    }
}

// The position is saved first because CreateObject resets the depth, and the id changes before it
// because the template depends on it. The mushroom and thief marks carry over to the new kind.
void Chip::Recreate(int newId) {
    const engine::Vector3 kept = position;
    DestroyObjects();
    id = newId;
    state = STATE_IDDLE;
    lockPowerup = false;
    CreateObject(kept.x, kept.y);
    SetZ(kept.z);
}

// May be called twice, as the second call finds no picture. The chip itself keeps its position and
// state.
void Chip::DestroyObjects() {
    objectScript = nullptr;
    if (engine::GameObject* object = sceneObject.get()) {
        board_.engine().Destroy(object);
    }
    sceneObject = nullptr;
}

void Chip::Place(engine::Vector3 p) {
    position = p;
    if (engine::GameObject* object = sceneObject.get()) {
        object->transform().SetLocalPosition(p);
    }
}

void Chip::SetZ(float z) {
    Place({position.x, position.y, z});
}

// Starts a move from wherever the chip is now, even partway through another one. Update then walks
// per from 0 to 1 between startPosition and endPosition.
void Chip::MoveTo(engine::Vector3 pos, int moveType, DIRECTION direction) {
    if (moveType != NO_MOVE) {
        StopSkeletonAnimationJump();  // a hint's chip that moves on stops hopping
    }
    switch (moveType) {
        case NO_MOVE:
            return;
        case MOVE_DOWN:
        case MOVE_CROSS:
            // A chip handed on while it still falls keeps its momentum.
            if (state == STATE_IDDLE) {
                speed = BoardController::chipFallStartSpeed;
            }
            state = moveType == MOVE_DOWN ? STATE_MOVE_DOWN : STATE_MOVE_CROSS;
            break;
        case MOVE_SWAP:
            speed = BoardController::chipSwapSpeed;
            state = STATE_SWAP;
            break;
        case MOVE_SHUFFLE:
            speed = shuffleSpeed;
            state = STATE_SHUFFLE;
            break;
        default:
            break;
    }
    // Only x and y of the target count; the chip keeps its own depth for the whole move.
    endPosition = {pos.x, pos.y, position.z};
    startPosition = position;
    per = 0.0f;
    dPer = 1.0f;
    // The control point depends on both ends, so it is worked out after they are set. LEFT bends
    // the path one way, any other direction the opposite way.
    if (moveType == MOVE_SHUFFLE) {
        const float turn = direction == DIRECTION::LEFT ? -1.0f : 1.0f;
        middlePosition =
            Library::MiddleOnCircle(startPosition.xy(), endPosition.xy(), turn, position.z);
    }
}

// A falling chip stops counting as moving once it has covered 80 % of its path, though IsBusy
// stays true until it lands.
bool Chip::IsMoveing() const {
    return (state == STATE_MOVE_DOWN || state == STATE_MOVE_CROSS) && per < 0.8f;
}

// A bouncing chip already counts as at rest, so the bounce holds nothing up. A destroyed chip
// still counts as busy.
bool Chip::IsBusy() const {
    return state != STATE_IDDLE && state != STATE_BOUNCE && state != STATE_BOUNCE_BACK;
}

void Chip::Advance() {
    per = Library::UpdatePer(per, dPer, speed);
    Place(Lerp(startPosition, endPosition, per));
}

void Chip::Update() {
    // The flag is raised on landing, further down, so the sound comes one update later. If the
    // chip has been sent on by then, it is no longer bouncing and stays silent.
    if (playDropSound && state == STATE_BOUNCE) {
        playDropSound = false;
        const auto now = static_cast<float>(board_.engine().time().time());
        // The time is stored only when the gate opens: landings at 1.0, 1.1 and 1.25 s sound at
        // 1.0 and 1.25.
        if (now - dropSoundTime > 0.2f) {
            if (SoundManager* sound = SoundManager::instance()) {
                sound->PlaySoundOnReservedChannel(sound->chipDrop, 1, true);
            }
            dropSoundTime = now;
        }
    }
    switch (state) {
        case STATE_MOVE_DOWN:
        case STATE_MOVE_CROSS: {
            const float dt = board_.engine().time().deltaTime();
            // Scaled so that the acceleration is meant per frame at 60 frames a second: a 1/30 s
            // frame adds twice as much.
            speed += BoardController::chipFallAccel * dt * 60.0f;
            if (speed > BoardController::chipFallMaxSpeed) {
                speed = BoardController::chipFallMaxSpeed;
            }
            Advance();
            if (per >= 1.0f) {
                if (id == 501) {
                    if (ChipObjectScript* view = objectScript.get()) {
                        view->PlayPotionAnimation();
                    }
                }
                // The bounce starts from the landing point and keeps the speed the fall ended
                // with, since nothing resets it here.
                state = STATE_BOUNCE;
                startPosition = position;
                endPosition = {position.x, position.y + BoardController::chipBounceDistance,
                               position.z};
                per = 0.0f;
                dPer = 1.0f;
                playDropSound = true;
            }
            break;
        }
        case STATE_BOUNCE:
            Advance();
            if (per >= 1.0f) {
                state = STATE_BOUNCE_BACK;
                startPosition = position;
                // Takes off the same distance the bounce added, which brings the chip back to its
                // landing height.
                endPosition = {position.x, position.y - BoardController::chipBounceDistance,
                               position.z};
                per = 0.0f;
                dPer = 1.0f;
            }
            break;
        case STATE_BOUNCE_BACK:
        case STATE_SWAP:
            Advance();
            if (per >= 1.0f) {
                // Interpolation may end a rounding error away from the target, so the chip is put
                // exactly on it before it rests.
                Place(endPosition);
                state = STATE_IDDLE;
            }
            break;
        case STATE_SHUFFLE:
            // The shuffle follows a curve through Bezier steps, so it cannot use Advance, which
            // moves in a straight line.
            per = Library::UpdatePer(per, dPer, speed);
            Place({Library::UpdateBezier(startPosition.x, endPosition.x, middlePosition.x, per),
                   Library::UpdateBezier(startPosition.y, endPosition.y, middlePosition.y, per),
                   position.z});
            if (per >= 1.0f) {
                Place(endPosition);
                state = STATE_IDDLE;
            }
            break;
        case STATE_DESTROYING: {
            ChipObjectScript* view = objectScript.get();
            // Moving the view's value from 1 to 2 makes the burst play once, however many frames
            // the animation still lasts.
            if (view != nullptr && view->canPlayDestroyParticles == 1) {
                view->canPlayDestroyParticles = 2;
                board_.PlayChipDestroyParticles(position, id);
            }
            // A chip without a view has no animation to wait for and finishes on its first update
            // after Destroy.
            if (view == nullptr || view->IsDestroyAnimationFinished()) {
                // A bush loses one level instead of disappearing: 453 becomes 452, then 451, and
                // only the third destruction ends it.
                if (id == 452 || id == 453) {
                    Recreate(id - 1);
                } else {
                    state = STATE_DESTROYED;
                }
            }
            break;
        }
        case STATE_IDDLE:
            if (jumping_) {
                Hop();
            }
            break;
        default:
            break;
    }
}

void Chip::PlaySkeletonAnimationJump() {
    jumping_ = true;
    jumpTime_ = 0.0f;
}

// The picture may be in mid-hop, so it is put back on the chip's real position.
void Chip::StopSkeletonAnimationJump() {
    if (jumping_) {
        jumping_ = false;
        Place(position);
    }
}

// Moves the picture directly instead of through Place, which would add the hop to the position
// itself. The absolute sine gives one arc every 0.45 s, with its top of 0.12 at 0.225 s.
void Chip::Hop() {
    constexpr float kHopHeight = 0.12f;
    constexpr float kHopSeconds = 0.45f;
    jumpTime_ += board_.engine().time().deltaTime();
    const float hop = kHopHeight * std::fabs(std::sin(3.14159265f * jumpTime_ / kHopSeconds));
    if (engine::GameObject* object = sceneObject.get()) {
        object->transform().SetLocalPosition({position.x, position.y + hop, position.z});
    }
}

// Only begins the destruction; Update moves on to STATE_DESTROYED or, for a larger bush, to its
// next level.
void Chip::Destroy() {
    state = STATE_DESTROYING;
    if (ChipObjectScript* view = objectScript.get()) {
        view->StopRainbowEffect();
        view->PlayDestroyAnimation();
    }
    // Many chips destroyed at once sound as one.
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySoundOnReservedChannel(sound->match, 0, true);
    }
}

void Chip::StartRainbowEffect() {
    if (ChipObjectScript* view = objectScript.get()) {
        view->StartRainbowEffect();
    }
}

void Chip::StartThiefEffect() {
    if (ChipObjectScript* view = objectScript.get()) {
        view->StartThiefEffect();
    }
}

void Chip::StopThiefEffect() {
    if (ChipObjectScript* view = objectScript.get()) {
        view->StopThiefEffect();
    }
}

// The counter stops at 0 and does not go negative.
void Chip::DecraseThiefCounter() {
    if (isThief && thiefCounter > 0) {
        --thiefCounter;
        ShowThiefCounter();
    }
}

void Chip::IncreaseThiefCounter() {
    if (!isThief) {
        return;
    }
    ++thiefCounter;
    ShowThiefCounter();
    // The effect ends when the counter reaches 5, and the counter itself can go on rising.
    if (thiefCounter > 4) {
        StopThiefEffect();
    }
}

void Chip::HideSprite() {
    if (ChipObjectScript* view = objectScript.get()) {
        view->HideSprite();
    }
}
