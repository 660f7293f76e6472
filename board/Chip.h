#pragma once

#include <cstdint>
#include <string>

#include "common/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}
class BoardController;
class ChipObjectScript;

// One piece on the board: a gem, a hedgehog, a liner, a bomb, a rainbow, a bush, a fruit or a
// coin, possibly marked as a mushroom or a thief. It owns its picture and animates every move
// the board asks of it with a small state machine that its tile steps once per frame. The
// chip keeps its own board-local position, so the rules run the same when a kind has no
// picture.
class Chip {
public:
    static constexpr int STATE_IDDLE = 1;
    static constexpr int STATE_MOVE_DOWN = 2;
    static constexpr int STATE_MOVE_CROSS = 3;
    static constexpr int STATE_BOUNCE = 4;
    static constexpr int STATE_BOUNCE_BACK = 5;
    static constexpr int STATE_SWAP = 6;
    static constexpr int STATE_DESTROYING = 7;
    static constexpr int STATE_DESTROYED = 8;
    static constexpr int STATE_SHUFFLE = 9;

    static constexpr int NO_MOVE = 0;
    static constexpr int MOVE_DOWN = 1;
    static constexpr int MOVE_CROSS = 2;
    static constexpr int MOVE_SWAP = 3;
    static constexpr int MOVE_SHUFFLE = 4;

    static constexpr float shuffleSpeed = 0.025f;

    // Makes the chip's picture at the board-local point (x, y) at depth 0.
    Chip(BoardController& board, int id, float x, float y, bool isMushroom, bool isThief,
         int thiefCounter);
    Chip(const Chip&) = delete;
    Chip& operator=(const Chip&) = delete;

    // Whether two kinds line up with each other: both within 0..400 and of one colour.
    static bool ChipsMatches(int id1, int id2);
    // The kinds that go off: liners (101..299), bombs (301..399) and the rainbow (401).
    static constexpr bool IsSpecial(int id) { return id >= 101 && id <= 449; }
    static constexpr bool IsHorizontalLiner(int id) { return id >= 101 && id <= 199; }
    static constexpr bool IsVerticalLiner(int id) { return id >= 201 && id <= 299; }
    static constexpr bool IsLiner(int id) { return id >= 101 && id <= 299; }
    static constexpr bool IsBomb(int id) { return id >= 301 && id <= 399; }

    // Game time of the last landing sound, shared by every chip so that a row of chips
    // landing together sounds once.
    static float dropSoundTime;

    void CreateObject(float x, float y);
    // Another kind in place of this one, at the same place and depth.
    void Recreate(int newId);
    void DestroyObjects();

    // The picture's depth; x and y stay.
    void SetZ(float z);
    engine::Vector3 Position() const { return position; }

    void MoveTo(engine::Vector3 pos, int moveType, DIRECTION direction);
    void Update();
    void Destroy();

    bool IsMoveing() const;
    bool IsBusy() const;
    bool IsDestroing() const { return state == STATE_DESTROYING; }
    bool IsDestroyed() const { return state == STATE_DESTROYED; }
    float Per() const { return per; }

    void StartRainbowEffect();
    void StartThiefEffect();
    void StopThiefEffect();
    void DecraseThiefCounter();
    void IncreaseThiefCounter();
    void HideSprite();

    // Idle animation hooks; the board calls them, they have no look yet.
    void PlaySkeletonAnimationVision() {}
    void PlaySkeletonAnimationBlink() {}
    // The move hint's hop on the spot while the chip rests, until stopped or moved; only the
    // picture hops, the chip keeps its place.
    void PlaySkeletonAnimationJump();
    void StopSkeletonAnimationJump();
    bool IsJumping() const { return jumping_; }

    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<ChipObjectScript> objectScript;
    int id = 0;
    bool lockPowerup = false;
    bool isMushroom = false;
    bool isThief = false;
    int thiefCounter = 0;
    int state = STATE_IDDLE;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 middlePosition;
    float speed = 0.0f;
    float per = 0.0f;
    float dPer = 0.0f;
    bool playDropSound = false;
    // Board-local position; the picture follows it.
    engine::Vector3 position;

private:
    std::string TemplateName() const;
    void Place(engine::Vector3 p);
    void Advance();
    void ShowThiefCounter();
    void Hop();

    BoardController& board_;
    bool jumping_ = false;
    float jumpTime_ = 0.0f;
};
