#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/MatchGroup.h"
#include "common/Array2D.h"
#include "common/Enums.h"
#include "common/TilePosition.h"
#include "common/VectorGeneric2.h"
#include "common/VectorGeneric3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
struct LevelDefinition;
class Chip;
class ChipDestroyer;
class GameController;
class Monster;
class Tile;

// The board of the running level: the grid of tiles, the values every board rule shares,
// and the frame loop that plays it. Each frame it advances what moves, then runs the resolve
// steps in a fixed order and stops at the first one with work in progress; only when all are
// quiet is the board settled (`busy` false) and the player's swap read.
//
// Cells are (row, column), row 0 at the top; every picture is a child of the board object,
// one unit per cell, so positions are board-local.
class BoardController : public engine::Behaviour {
public:
    // The board of the running level, or null.
    static BoardController* instance();
    // A scene object "Board" with its templates set and its selector made.
    static engine::GameObject* CreateObject(engine::Engine& engine);

    // Sides a board may have; a level asking for more or less gets the nearest.
    static constexpr int kMinBoardDim = 1;
    static constexpr int kMaxBoardDim = 32;

    // --- Movement settings --------------------------------------------------------------
    static constexpr float chipFallStartSpeed = 0.08f;
    static constexpr float chipFallMaxSpeed = 0.25f;
    static constexpr float chipFallAccel = 0.003f;
    static constexpr float chipBounceSpeed = 0.15f;
    static constexpr float chipBounceDistance = 0.15f;
    static constexpr float chipSwapSpeed = 0.1f;
    // A chip may start falling onto a cell only once the chip falling below it has come
    // this far.
    static constexpr float chipFallDelay = 0.2f;

    // --- Templates, set on the board object (names of registered engine templates) -------
    std::vector<std::string> chipTemplates;  // by colour, id - 1
    std::vector<std::string> horizontalTemplates, verticalTemplates, blockTemplates;
    std::vector<std::string> mushroomsTemplates, mushroomsHorizontalTemplates,
        mushroomsVerticalTemplates, mushroomsBlockTemplates;
    std::vector<std::string> thiefsTemplates, thiefsHorizontalTemplates, thiefsVerticalTemplates,
        thiefsBlockTemplates;
    std::string thiefChargerTemplate;
    std::string rainbowTemplate, fruitsTemplate, coinTemplate;
    std::vector<std::string> bushTemplate;  // 451..453
    std::string tile1Template, tile2Template;
    engine::Ref<engine::GameObject> selector;
    std::vector<std::string> gooTemplate, goldBreakTemplate;
    std::vector<std::string> boxTemplate, iceBreakTemplate;
    std::vector<std::string> chainTemplate, chainBreakTemplate;
    std::vector<std::string> stoneTemplate, stoneBreakTemplate;
    std::vector<std::string> jellyBlobYellowTemplate, jellyBlobOrangeTemplate, jellyBlobRedTemplate,
        jellyBlobVoiletTemplate, jellyBlobBlueTemplate, jellyBlobGreenTemplate;
    std::string jellyBlobBreakTemplate;
    std::string grassTemplate, grassMakerTemplate, grassBreakTemplate;
    std::string greenTileTemplate;
    std::string monsterTemplate, monsterDestroyEffectTemplate, monsterTileTemplate;
    std::vector<std::string> chipDestroyParticlesTemplate, bushDestroyParticlesTemplate;
    std::string lineDestroyerTemplate, blockDestroyerTemplate, rainbowDestroyerTemplate;
    std::string clonnerEffectTemplate;
    std::vector<std::string> frameTemplates;  // the 24 border pieces
    std::string tipVerticalTemplate, tipHorizontalTemplate;
    std::string clonnerEmiterEffectTemplate, hammerHitFxTemplate;
    std::string monsterGoldMasterAtackEntity, monsterSnowmanAtackEntity, monsterPoacherAtackEntity,
        monsterGolemAtackEntity, monsterVolcanoAtackEntity, monsterTornadoAtackEntity,
        monsterFlowerAtackEntity, monsterGnomeAtackEntity;

    // --- State --------------------------------------------------------------------------
    int boardDim = 8;
    bool busy = false;
    bool overLock = false;
    bool selectorActive = false;
    int handPowerupId = 0;
    float handPowerupPer = 0.0f;
    float handPowerupDPer = 0.0f;
    float handPowerupSpeed = 0.0f;
    Tile* handPowerupTile = nullptr;
    std::vector<VectorGeneric2<int>> handPowerupPositions;
    int handPowerupStep = 0;
    int handPowerupStep2 = 0;
    Array2D<int32_t> shufflerGrid;
    Array2D<Tile*> grid;
    std::vector<std::unique_ptr<ChipDestroyer>> destroyers;
    bool controlledCreators = false;
    bool generateFruits = false;
    int newFruitsToGenerate = 0;
    bool canGenerateNewFruit = false;
    bool generateBush = false;
    float bushPropability = 0.0f;
    bool generateMushrooms = false;
    float mushroomsPropability = 0.0f;
    bool generateThiefs = false;
    float thiefsPropability = 0.0f;
    int thiefsMax = 0;
    int thiefsInterval = 0;
    bool canGenerateNewThief = false;
    int thiefGenerationInterval = 0;
    bool needCheckThiefsCounters = false;
    int stolenMovesCounter = 0;
    bool haveMonster = false;
    engine::Ref<engine::GameObject> monster;
    engine::Ref<Monster> monsterScript;
    bool canGenerateNewCoin = false;
    bool needCheckNoMoves = false;
    int noMovesCounter = 0;
    bool needCheckGrasses = false;
    std::vector<VectorGeneric3<int>> grassesPositions;
    int grassMakersCount = 0;
    bool forceGrassOnPositions = false;
    std::array<VectorGeneric3<int>, 2> forcedGrassPositions{};
    bool lockNextGlobalCaption = false;
    Array2D<int32_t> matchTable;
    Array2D<int32_t> tempTable, tempTable2, tempTable3, tempTable4, tempTable5, tempTable6,
        tempTable7;
    Array2D<int32_t> powerupTable;
    std::vector<MatchGroup> matchGroups;
    MatchGroup* lastMatchGroup = nullptr;
    Tile* overTile = nullptr;
    Tile* swapingTile1 = nullptr;
    Tile* swapingTile2 = nullptr;
    int sr1 = -1;
    int sr2 = -1;
    int sc1 = -1;
    int sc2 = -1;
    int matches = 0;
    int fruitsDrop = 0;
    std::vector<int32_t> availableChips;
    engine::Ref<engine::GameObject> tip;
    bool tipShowed = false;
    std::array<VectorGeneric2<int>, 2> tipTab{};
    int destroyedChips = 0;
    int forceTipAfterBadMovesCounter = 0;
    std::vector<engine::Ref<engine::GameObject>> frameElements;

    // --- Grid, layout and frame ---------------------------------------------------------
    bool Busy() const { return busy; }
    int Dim() const { return boardDim; }
    // Kept within kMinBoardDim..kMaxBoardDim, so a broken level cannot size the tables.
    void SetDim(int dim);
    // Rows and columns left once the empty ones at the edges are dropped, each at least 8.
    VectorGeneric2<int> NormalizedDims() const;
    int ShiftRows() const;
    int ShiftCols() const;
    bool TipShowed() const { return tipShowed; }
    bool ShuffledMoreThan10Times() const { return noMovesCounter > 9; }
    // The tiles of the 3 x 3 block around (r, c), row by row, holes left out.
    std::vector<Tile*> GetBlock(int r, int c) const;
    // Puts the object under the board, keeping its world position.
    void PinToBoard(engine::GameObject& object);
    void CreateBoard();
    void LoadBoard(const LevelDefinition& level);
    void CreateFrame();
    void CreateFrameElement(FRAME_ELEMENT kind, int r, int c);
    void DestroyFrame();

    // The tile at a cell, or null for a hole or a cell off the board.
    Tile* TileAt(int r, int c) const;
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < boardDim && c < boardDim; }
    // Board-local centre of a cell (which may lie off the board), at depth 0.
    engine::Vector3 CellPosition(int r, int c) const;

    // --- Frame loop and swaps ---------------------------------------------------------------
    void UpdateTip();
    void UpdateDestroyers();
    void UpdateTiles();
    bool AnyDestroyersActive() const;
    bool AnyGrassMakerActive() const { return grassMakersCount > 0; }
    bool AnyChipIsBusy() const;
    bool CheckSwapResult();
    void CheckGlobalCaption();
    void CheckSwap();
    void SwapTiles(Tile& a, Tile& b);
    void SwapTilesShuffle(Tile& a, Tile& b);
    void ForceSwap(int r1, int c1, int r2, int c2);
    void IncreaseDestroyedChips();
    void CheckCheats() {}
    // The pointer's tile this frame, the only one whose `over` is set.
    void UpdatePointerOver();

    // --- Gravity and refill -----------------------------------------------------------------
    void CheckEmptyTiles();
    bool CanGenerateBush() const;
    bool CanGenerateMushroom() const;
    void EnableControlledCreators() { controlledCreators = true; }
    void AssignCoin() { canGenerateNewCoin = true; }
    // A level's generation chance: on when switched on and `propability` is not 0; always at
    // 1, else when a draw from 1..100 is at most p x 100 (in single precision, truncated).
    static bool GenerationFires(bool enabled, float propability);
    static int PropabilityThreshold(float propability);

    // --- Matching, captions and green tiles ----------------------------------------------------
    void CheckMatches();
    void CheckFruitsCatchers();
    void CheckCoinsCatchers();
    void CreateCaptionsAndGreenTiles();
    void CheckMatchGroup(int r, int c, int id);

    // --- Specials -----------------------------------------------------------------------
    void CheckPowerupsGain();
    void ActivatePowerup(int r, int c, int id, int id2, bool forceGreener);
    // The pending swap, once its chips stopped moving: true when it was a combination of
    // specials (or a rainbow with a chip) and has been played, its move spent.
    bool CheckPowerupsSwap();
    // The line that a rainbow's partner makes at its new cell (r, c): it spreads green tiles
    // and leaves its special as an ordinary line would, although the rainbow consumes it.
    void CheckGreenTilesAfterRainbowSwap(int r, int c);
    void CheckPowerupsGainAfterRainbowSwap(int r, int c);

    // --- Thieves, monster and ivy ---------------------------------------------------------------
    // Thief tokens: the first ripe thief's leave this long after its turn, one every
    // kThiefTokenSpacingMs, and the next thief's begin kThiefGapMs after the last of them.
    static constexpr int kThiefTokens = 5;
    static constexpr int kThiefFirstTokenMs = 300;
    static constexpr int kThiefTokenSpacingMs = 200;
    static constexpr int kThiefGapMs = 300;
    static constexpr float kThiefTokenDepth = -50.0f;
    static constexpr float kGrassMakerDepth = -10.0f;
    // A dead monster's object outlives its removal from the board by this long.
    static constexpr double kRemovedMonsterSeconds = 5.0;

    void DecraseThiefsMoves();
    void CheckThiefGeneration();
    // The thief turn of a settled board: every ripe thief sends its tokens to take moves.
    // True while tokens are in flight.
    bool CheckThiefsCounters();
    // A token has landed on the thief at (r, c): the thief gets one count back.
    void ThiefChargerOnEnd(int r, int c);
    // One spent move for the monster's counter.
    void DecraseMonsterMoves();
    // A hit on a monster-covered cell: one health point, at most once a frame.
    void HitMonster();
    // The monster turn of a settled board: it strikes when its counter has run out, is killed
    // once its health is gone (before it may strike again) and then leaves the board by its
    // death type. True while it keeps the board busy.
    bool CheckMonster();
    // The ivy turn of a settled board: true when ivy set out to grow.
    bool CheckGrassExpansion();
    // A cell ivy may creep onto: a tile holding a chip with no box, jelly, stone, chain, ivy
    // or monster cover.
    bool CanMakeGrassOnTile(int r, int c) const;
    // A growth candidate, unless the cell is one already (its first direction stays).
    void AddGrassPosition(int r, int c, int dir);
    void GrassMakerOnHalf();
    void GrassMakerOnFinish(int r, int c);
    // The next ivy turn grows exactly these two cells, whatever the odds and the candidate
    // rules, each growing the way `d` names (DOWN: down onto it from the cell above). A cell with
    // no tile to hold ivy, or one that is ivy already, is left out of that turn. Building the
    // board keeps them: the tutorial sets them as the level loads, before its board is built.
    void ForceGrassOnPositions(int r1, int c1, DIRECTION d1, int r2, int c2, DIRECTION d2);
    // The growth effect's own direction for the side a cell grows towards: 0 left, 1 right,
    // 2 up, 3 down.
    static int GrassDirection(DIRECTION direction);
    // Ivy tiles over the free chips it could take (no chain, no ivy); with no free chip the
    // ratio is infinite.
    static float GrassRatio(int ivyTiles, int freeChips);
    // How many cells an ivy turn grows at this ratio with a draw from 1..999 (none from
    // kGrassNoGrowthRatio on, whatever the draw).
    static int GrassGrowthCells(float ratio, int draw);
    static constexpr float kGrassNoGrowthRatio = 0.6f;

    // --- The monster: its cells, its attacks' targets and what they do to a tile ------------
    // The monster's attack runs: the frame loop waits.
    bool MonsterAtackInProgress() const;
    // Every tile that is not a creator and has no tile below it in its column catches coins.
    // Run at the layout and again whenever cells become holes.
    void MarkCoinsCatchers();
    // The killed monster's cells, by its death type: 2 empties them of chips and layers at
    // once; 3 does the same and then takes them off the board, leaving holes, with the frame
    // rebuilt and the coin catchers marked again; 0 and 1 leave them as they are.
    void ClearMonsterCells(int deathType);

    // Targets, chosen at random among the candidates (scanned row by row, left to right), at
    // most `count`, in the order drawn. An open cell has a tile with no monster cover, no ivy,
    // no stone, box, jelly or chain (gold and green paint do not matter). A takeable chip is a
    // gem of the six colours (any special of them, mushrooms and thieves) or the rainbow.
    // Cells to gild: not under the monster, not green, holding a chip.
    std::vector<TilePosition> GetTilesToGlit(int count);
    // Cells to freeze, to cage (chips up to the hedgehog; `param` the cell's chain level) and
    // to turn to stone: not under the monster, no ivy, holding a chip.
    std::vector<TilePosition> GetTilesToFroze(int count);
    std::vector<TilePosition> GetTilesToCage(int count);
    std::vector<TilePosition> GetTilesToStone(int count);
    // The volcano's: open cells with a level-1 bush first, then open cells with a gem of the
    // six colours (no specials, no hedgehog).
    std::vector<TilePosition> GetTilesToBurnFlower(int count);
    // The robber's: open cells with a takeable chip whose kind is an open objective first,
    // then the other takeable chips; `param` the chip's MonsterChipCode.
    std::vector<TilePosition> GetTilesToRob(int count);
    // The flower's: open cells with a takeable chip.
    std::vector<TilePosition> GetTilesToFlower(int count);
    // The gnome's pairs, flat: a fruit (`param` 501) then the first open cell above it in its
    // column holding a chip that is not a fruit (`param` its MonsterChipCode). One fruit per
    // column, the lowest on an open cell; a fruit in row 0 or with no partner makes no pair.
    std::vector<TilePosition> GetTilesToSwapFruits();

    // One more gold, ice box or cage level on the tile (at most 3), counted back onto the
    // level's objective of that kind when added; one more stone level (no objective).
    void GiltTile(int r, int c);
    void FrozeTile(int r, int c);
    void CageTile(int r, int c);
    void StoneTile(int r, int c);
    // The chip vanishes at once: no objective, no points, no caption.
    void BurnChip(int r, int c);
    void RobTile(int r, int c);
    // A level-1 bush on the tile, standing in place at once.
    void FlowerTile(int r, int c);
    // A chip of this kind and marks on the tile, standing in place at once.
    void SetChip(int r, int c, int id, bool isMushroom, bool isThief, int thiefCounter);
    // The tornado's shuffle of the board, with the no-move check after it.
    void TornadoEffect();

    // --- No moves, hand powerups --------------------------------------------------------------
    // A swap of the chip at (r1, c1) with its neighbour (r2, c2) that lines the chip up.
    struct LineMove {
        int r1 = 0;
        int c1 = 0;
        int r2 = 0;
        int c2 = 0;
        bool operator==(const LineMove&) const = default;
    };
    // After a spent move or a reshuffle: when the player has no move left, starts a
    // reshuffle and counts it (true: the frame stops there).
    bool CheckNoMoves();
    // A reshuffle that is not counted (the shuffler powerup, the tornado).
    void Shuffle();
    void PrepareShuffler();
    // One reshuffle step: one chip changes places with another where no line appears.
    void UseShuffler();
    bool WillBeMatchWhenSwapThisTiles(VectorGeneric2<int> a, VectorGeneric2<int> b);
    bool CheckShufflerMatchInPosition(int r, int c) const;
    // The move tables: `tempTable3` the ids of chips free to line up (-1 elsewhere),
    // `tempTable4` the chained cells.
    void FillMoveTables();
    // Every line move by the tables, cells row by row, each tried right, left, down, up.
    std::vector<LineMove> FindLineMoves() const;
    // A rainbow next to a chip, or two specials side by side, by the tables.
    bool AnySpecialMove() const;
    // A random line move: the moving chip's cell, then its target; none without one.
    std::optional<std::array<TilePosition, 2>> GetTipPositions();
    void ShowTip();

    // --- Hand powerups ---------------------------------------------------------------------
    // The player's five powerups (hammer 1, shuffler 2, infuse 3, clonner 4, rainbow 5, as the
    // rewards number them). A release over a cell with a powerup button selected pays one from
    // the profile and starts the powerup's effect, which then plays step by step on the
    // hand-powerup step timer while the board stays busy. A use spends no move.

    // On a settled board: true while a powerup button is selected (no swap is read then); a
    // release over a cell the powerup works on uses it there.
    bool CheckHandPowerupsActivation();
    // Early in every frame: true while a powerup's effect or a reshuffle runs, its last frame
    // included.
    bool UpdateHandPowerups();
    void ResetHandPowerup();
    void PrepareHammer();
    void PreparePoweruper();
    void PrepareClonner();
    void PrepareRainbower();
    // The hammer's blow on `handPowerupTile`.
    void UseHammer();
    // The infuse's next spark: the bomb onto its cell, then a liner onto a neighbour.
    void MakePoweruperEntity();
    // The clonner's recolouring of the chip at (r, c) starts.
    void MakeClonnerEntity(int r, int c);
    void MakeRainbowerEntity();
    // Landings and endings of the powerups' effects.
    void PoweruperEntityOnFinish(int r, int c, int pwp);
    void ClonnerEntityOnFinish(int r, int c);
    void RainbowerEntityOnFinish(int r, int c, int pwp);

    // --- Services ------------------------------------------------------------------------
    // Questions and small changes for the level controller, the bonus phase, the boosters and
    // the effect runners. A free plain cell is a tile with no box, jelly, chain, stone, ivy or
    // monster cover holding a plain chip (a gem or the hedgehog, id 1..100).

    // The first tile, row by row, whose square holds the board-local point.
    Tile* GetTileInDim(float x, float y) const;
    // The bonus phase's fire-all: every special not held by a box, stone, ivy or the monster
    // goes off as if hit (jelly and chains do not hold it back). A special that has gone off
    // already (locked) is spent and left alone.
    void ActivateAllPowerups();
    // A special that is free to go off (chains allowed) and not spent. A chained special, or
    // one under jelly, outlives its own blast locked: it never goes off again, so it does not
    // count, or the bonus phase would wait for it for ever.
    bool AnyPowerupOnBoard() const;
    // A chip of exactly this kind not held by a box, jelly, stone, ivy or the monster.
    bool IsChipOnBoard(int id) const;
    // A plain chip becomes the special `pwp` of its colour (1 horizontal liner, 2 vertical
    // liner, 3 bomb), keeping its mushroom and thief marks; anything else is left alone.
    void MakePowerupOnChip(int r, int c, int pwp);
    void ChangeChipToRandomPowerup(int r, int c);
    bool CanSetPowerupOnTile(int r, int c) const;
    // A random free plain cell other than (ro, co), parameter 0; none when there is none.
    std::optional<TilePosition> GetRandomTileWithNoPowerup(int ro, int co);
    // `count` free plain cells for the finisher's sparks, the parameter the special to make
    // there (cycling horizontal, vertical, bomb from a random start); an entry is none when 50
    // random draws found no free cell.
    std::vector<std::optional<TilePosition>> GetTilesForFinisher(int count);
    // The skipped bonus phase, estimated instead of played.
    struct SkippedFinisher {
        int points = 0;
        int firedSpecials = 0;
        int rainbows = 0;
        std::array<int, 6> chipsByColour{};  // colour - 1
        bool operator==(const SkippedFinisher&) const = default;
    };
    SkippedFinisher CalculatePointsAfterSkipFinisher(int moves) const;
    // World position of the first coin, or the zero position.
    engine::Vector3 GetCoinPosition() const;
    int GetGreenTilesCount() const;

    // --- Chips --------------------------------------------------------------------------
    void PlayChipDestroyParticles(engine::Vector3 pos, int id);
    void AnimateChipsAfterBusy();
    void AnimateChipsBlink(int count);

protected:
    void Created() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The frame's resolve steps, up to the first that still has work.
    void ResolveFrame();
    void ReleaseBoard();
    void ResetTurns();
    // The dead monster leaves the board: its object goes a little later, its cover at once.
    void RemoveMonster();
    void LaunchThiefTokens(Tile& thief, int& delay);
    void StartGrassMaker(const VectorGeneric3<int>& cell);
    void ConsumeMove();
    void Select(Tile* tile);
    void MakeStartingChip(Tile& tile, const std::vector<int32_t>& chips);
    // The level's monster over its 2 x 2 block, prepared from the level's parameters.
    void PlaceMonster(const LevelDefinition& level);
    bool CompletesLine(const Tile& tile, int id) const;
    int CountMatching(int r, int c, int dr, int dc, int id) const;
    void FillCreatedChip(Tile& tile);
    bool CanSlideFrom(int r, int c, int side) const;
    void RainbowEffect(Tile& tile, int id2);
    void FireAllOfColour(int id2);
    void PlaceSpecials();
    void FindRainbows();
    void FindBombs();
    void FindLiners();
    void CaptionForGroup(const MatchGroup& group);
    bool FreePlainChip(const Tile& tile) const;
    std::vector<Chip*> FreePlainChips() const;
    GameController* Game() const;
    // Hand powerups: one powerup taken from the profile and saved; false, and nothing
    // taken, when the player has none of it.
    bool PayForHandPowerup(int id);
    // One frame of the running powerup, after its step timer moved.
    void StepHammer();
    void StepShuffler();
    void StepPoweruper();
    void StepClonner();
    void StepRainbower();
    // A spark from the powerup button `buttonId` to the cell; `landing` is called with the
    // cell and `kind` as it lands (at once when the level has no spark to fly).
    using SparkLanding = void (BoardController::*)(int r, int c, int kind);
    void LaunchPowerupSpark(int buttonId, int r, int c, int kind, SparkLanding landing);

    std::vector<std::unique_ptr<Tile>> tiles_;
    Tile* pointerOverTile_ = nullptr;
    int coinsDrop_ = 0;
};
