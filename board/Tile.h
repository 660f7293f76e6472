#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "common/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}
class BoardController;
class TileObjectScript;

// One cell of the board: its chip slot and the obstacles layered on it. The tile decides
// which layer protects which, what its chip may take part in, and what each broken layer
// reports, shows and sounds. From the outside in the layers are jelly blob, stone, ice box,
// cage chain and gold; grass, green paint and the monster's cover stand apart.
class Tile {
public:
    static constexpr float kGooDepth = 2.0f;
    static constexpr float kBoxDepth = -5.0f;
    static constexpr float kChainDepth = -4.0f;
    static constexpr float kStoneDepth = -6.0f;
    static constexpr float kJellyBlobDepth = -6.5f;
    static constexpr float kGrassDepth = -7.0f;
    static constexpr float kGreenTileDepth = 2.0f;
    static constexpr float kBackgroundDepth = 3.0f;
    static constexpr float kBreakEffectDepth = -50.0f;
    static constexpr double kBreakEffectSeconds = 2.0;

    Tile(BoardController& board, int r, int c, int gooLevel, int boxLevel, int jellyBlobLevel,
         int chainLevel, int stoneLevel, bool grass, bool monsterTile, bool greenTile);
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // --- Layer pictures ------------------------------------------------------------------
    void MakeGoo();
    void MakeBox();
    void MakeJellyBlob();
    void MakeChain();
    void MakeStone();
    void MakeGrass();
    void MakeGreenTile(bool animate);

    // --- Layers up and down ------------------------------------------------------------------
    // One level more, up to 3; false when already at 3.
    bool AddGoo();
    bool AddBox();
    bool AddChain();
    bool AddStone();
    // False when the cell is green already.
    bool AddGreenTile();
    void DestroyGoo();
    void DestroyBox();
    void DestroyChain();
    void DestroyStone();
    void DestroyGrass();
    // `chipId` is the colour of the chip that breaks it, or -1 for any colour.
    void DestroyJellyBlob(int chipId);
    void DestroyAllImpedimentsImmediately();
    void HitMonsterTile();
    void DestroyMonsterTile();
    void SowGrass();

    // --- Pictures ----------------------------------------------------------------------------
    void DestroyTile();
    void DestroyObjects();

    // --- The chip ------------------------------------------------------------------------------
    void SetChip(std::unique_ptr<Chip> newChip, int moveType, DIRECTION direction);
    std::unique_ptr<Chip> GetChip();
    // Destroys the chip with its animation and reports it.
    void DestroyChip();
    // Removes it at once, without a report.
    void DestroyChipImmediately();
    void Update();

    // --- What the chip may do ------------------------------------------------------------------
    bool CanMoveChip() const;
    bool CanSwapChip() const { return CanMoveChip(); }
    bool CanMatchChip() const;
    bool CanDestroyChip() const;
    bool CanDestroyFruits() const { return CanMatchChip(); }
    bool CanDestroyCoin() const { return CanMatchChip(); }
    bool CanChangeChip() const { return CanMatchChip(); }

    // --- Where it is -----------------------------------------------------------------------------
    // Whether a board-local point lies on the tile, edges included.
    bool PointInDim(float px, float py) const;
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    engine::Vector3 GetPosition() const { return position_; }
    engine::Vector3 GetWorldPosition() const;
    bool over() const;

    // Jelly colour (1..6) and hit points of `jellyBlobLevel`.
    int JellyBlobColor() const { return jellyBlobLevel / 100; }
    int JellyBlobHitPoints() const { return jellyBlobLevel % 100; }

    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<engine::GameObject> gooObject;
    engine::Ref<engine::GameObject> boxObject;
    engine::Ref<engine::GameObject> jellyBlobObject;
    engine::Ref<engine::GameObject> chainObject;
    engine::Ref<engine::GameObject> stoneObject;
    engine::Ref<engine::GameObject> grassObject;
    engine::Ref<engine::GameObject> greenTileObject;
    engine::Ref<TileObjectScript> objectScript;
    int r = 0;
    int c = 0;
    std::unique_ptr<Chip> chip;
    int lastChipId = 0;
    bool chipCreator = false;
    bool fruitsCatcher = false;
    bool coinsCatcher = false;
    bool grass = false;
    bool greenTile = false;
    bool monsterTile = false;
    int gooLevel = 0;
    int boxLevel = 0;
    int jellyBlobLevel = 0;
    int chainLevel = 0;
    int stoneLevel = 0;
    std::vector<int> creatorQueue;
    int pointsAdd = 0;
    bool lockGrenTile = false;

private:
    engine::GameObject* MakePicture(const std::string& templateName, float depth);
    void MakeLayer(engine::Ref<engine::GameObject>& picture, const std::vector<std::string>& list,
                   int level, float depth);
    void ShowBreak(const std::string& templateName);
    void Report(OBJECTIVE_ID id, int param);
    void ReportChip(int chipId);
    void ReplacePicture(engine::Ref<engine::GameObject>& picture);
    const std::vector<std::string>& JellyTemplates() const;

    BoardController& board_;
    engine::Vector3 position_;
};
