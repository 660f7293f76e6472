/*
 * Keeps the state of one board cell: its layers as levels or flags, a picture for each, and the
 * chip lying on it. A layer that changes level does so in a fixed order: a guard tests it, the
 * level changes, ReplacePicture drops the old picture and the Make method builds one for the new
 * level. The picture is derived from the level, so the level has to change first. A chip comes in
 * through SetChip, is set going by DestroyChip and is freed by Update once it says it is
 * destroyed.
 */
#include "board/Tile.h"

#include <cmath>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/JellyBlobBreakEffect.h"
#include "board/TemplateList.h"
#include "board/TileObjectScript.h"
#include "common/ChipId.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "level/GameController.h"

namespace {

// Plays a layer's break sound once however many layers of its kind break in one frame.
void PlayLocked(const engine::AudioClipHandle SoundManager::*clip) {
    // Callers pass a pointer to a member, so they need no SoundManager of their own; when there is
    // none, nothing plays.
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->*clip, false);
        // The lock has to follow the play; taken first, it would silence this call too.
        sound->LockSoundForThisFrame(sound->*clip);
    }
}

}  // namespace

Tile::Tile(BoardController& board, int row, int column, int goo, int box, int jellyBlob, int chain,
           int stone, bool hasGrass, bool monster, bool green)
    : r(row),
      c(column),
      grass(hasGrass),
      greenTile(green),
      monsterTile(monster),
      gooLevel(goo),
      boxLevel(box),
      jellyBlobLevel(jellyBlob),
      chainLevel(chain),
      stoneLevel(stone),
      board_(board) {
    // MakePicture reads position_, so it must be set before the first picture is made.
    position_ = board.CellPosition(r, c);
    position_.z = kBackgroundDepth;
    // The backgrounds form a chequerboard: cell (2, 3) has an odd sum and takes tile2Template.
    const std::string& background = (r + c) % 2 == 0 ? board.tile1Template : board.tile2Template;
    if (engine::GameObject* object = MakePicture(background, kBackgroundDepth)) {
        sceneObject = object;
        objectScript = object->AddComponent<TileObjectScript>();
    }
    MakeGoo();
    MakeBox();
    MakeJellyBlob();
    MakeChain();
    MakeStone();
    MakeGrass();
    // A tile that is green from the start neither plays the animation nor reports to the
    // objectives; AddGreenTile does both.
    MakeGreenTile(false);
}

// --- Pictures --------------------------------------------------------------------------------

engine::GameObject* Tile::MakePicture(const std::string& templateName, float depth) {
    if (templateName.empty()) {
        return nullptr;
    }
    engine::GameObject* object = board_.engine().Instantiate(templateName, &board_.transform());
    if (object != nullptr) {
        // Position and scale are local to the board, so the picture follows the board when that is
        // moved or resized.
        object->transform().SetLocalPosition({position_.x, position_.y, depth});
        object->transform().SetLocalScale(1.0f);
    }
    return object;
}

void Tile::MakeLayer(engine::Ref<engine::GameObject>& picture, const std::vector<std::string>& list,
                     int level, float depth) {
    // Levels count from 1 and the list from 0, so level 2 shows list[1]. At level 0 `picture` is
    // left as it was, which is why callers clear it with ReplacePicture first.
    if (level > 0) {
        picture = MakePicture(TemplateAt(list, level - 1), depth);
    }
}

void Tile::ReplacePicture(engine::Ref<engine::GameObject>& picture) {
    if (engine::GameObject* object = picture.get()) {
        board_.engine().Destroy(object);
    }
    // Cleared at once, because the Make call that follows assigns nothing when the layer has
    // reached level 0.
    picture = nullptr;
}

void Tile::MakeGoo() {
    MakeLayer(gooObject, board_.gooTemplate, gooLevel, kGooDepth);
}
void Tile::MakeBox() {
    MakeLayer(boxObject, board_.boxTemplate, boxLevel, kBoxDepth);
}
void Tile::MakeChain() {
    MakeLayer(chainObject, board_.chainTemplate, chainLevel, kChainDepth);
}
void Tile::MakeStone() {
    MakeLayer(stoneObject, board_.stoneTemplate, stoneLevel, kStoneDepth);
}

const std::vector<std::string>& Tile::JellyTemplates() const {
    // Static because the method returns a reference; TemplateAt finds nothing in it, so an unknown
    // colour simply has no picture.
    static const std::vector<std::string> none;
    switch (JellyBlobColor()) {
        case 1:
            return board_.jellyBlobYellowTemplate;
        case 2:
            return board_.jellyBlobOrangeTemplate;
        case 3:
            return board_.jellyBlobRedTemplate;
        case 4:
            return board_.jellyBlobVoiletTemplate;
        case 5:
            return board_.jellyBlobBlueTemplate;
        case 6:
            return board_.jellyBlobGreenTemplate;
        default:
            return none;
    }
}

void Tile::MakeJellyBlob() {
    if (jellyBlobLevel > 0) {
        jellyBlobObject =
            MakePicture(TemplateAt(JellyTemplates(), JellyBlobHitPoints() - 1), kJellyBlobDepth);
    }
}

void Tile::MakeGrass() {
    if (grass) {
        grassObject = MakePicture(board_.grassTemplate, kGrassDepth);
    }
}

void Tile::MakeGreenTile(bool animate) {
    if (!greenTile) {
        return;
    }
    engine::GameObject* object = MakePicture(board_.greenTileTemplate, kGreenTileDepth);
    greenTileObject = object;
    if (animate && object != nullptr) {
        if (auto* animation = object->GetComponent<engine::Animation>()) {
            animation->Play();
        }
    }
}

void Tile::DestroyTile() {
    ReplacePicture(sceneObject);
}

// The chip is not touched here; its pictures go through DestroyChipImmediately.
void Tile::DestroyObjects() {
    ReplacePicture(sceneObject);
    objectScript = nullptr;
    ReplacePicture(gooObject);
    ReplacePicture(boxObject);
    ReplacePicture(jellyBlobObject);
    ReplacePicture(chainObject);
    ReplacePicture(stoneObject);
    ReplacePicture(grassObject);
    ReplacePicture(greenTileObject);
}

// --- Reports -----------------------------------------------------------------------------------

void Tile::Report(OBJECTIVE_ID id, int param) {
    if (GameController* game = GameController::instance()) {
        game->CheckObjective(static_cast<int>(id), GetWorldPosition(),
                             board_.transform().localScale(), param);
    }
}

void Tile::ReportChip(int chipId) {
    if (GameController* game = GameController::instance()) {
        // Chip ids go into the same parameter as the OBJECTIVE_ID values, so the two share one
        // range of numbers.
        game->CheckObjective(chipId, GetWorldPosition(), board_.transform().localScale(), 0);
    }
}

void Tile::ShowBreak(const std::string& templateName) {
    if (engine::GameObject* debris = MakePicture(templateName, kBreakEffectDepth)) {
        // The tile keeps no reference to the debris, so this delayed Destroy is what removes it.
        board_.engine().Destroy(debris, kBreakEffectSeconds);
    }
}

// --- Layers up -----------------------------------------------------------------------------------

namespace {
bool AddLevel(int& level) {
    // Layers stop growing at level 3: 2 becomes 3, and 3 is refused. On false the Add methods
    // leave the picture as it is.
    if (level > 2) {
        return false;
    }
    ++level;
    return true;
}
}  // namespace

bool Tile::AddGoo() {
    if (!AddLevel(gooLevel)) {
        return false;
    }
    ReplacePicture(gooObject);
    MakeGoo();
    return true;
}

bool Tile::AddBox() {
    if (!AddLevel(boxLevel)) {
        return false;
    }
    ReplacePicture(boxObject);
    MakeBox();
    return true;
}

bool Tile::AddChain() {
    if (!AddLevel(chainLevel)) {
        return false;
    }
    ReplacePicture(chainObject);
    MakeChain();
    return true;
}

bool Tile::AddStone() {
    if (!AddLevel(stoneLevel)) {
        return false;
    }
    ReplacePicture(stoneObject);
    MakeStone();
    return true;
}

bool Tile::AddGreenTile() {
    if (greenTile) {
        return false;
    }
    greenTile = true;
    ReplacePicture(greenTileObject);
    MakeGreenTile(true);
    // Sent only when a plain tile turns green; a repeated call has already returned above.
    Report(OBJECTIVE_ID::GREEN_TILES, 0);
    return true;
}

// --- Layers down ---------------------------------------------------------------------------------

void Tile::DestroyGoo() {
    // The guards of the Destroy methods stack the layers from the top: jelly blob, stone, box,
    // chain, goo. A layer breaks only when those above it are gone. With box 1 and goo 1, calling
    // DestroyBox and then DestroyGoo breaks both, while the reverse order breaks the box alone.
    if (chainLevel > 0 || boxLevel > 0 || jellyBlobLevel > 0 || stoneLevel > 0 || gooLevel <= 0) {
        return;
    }
    // The debris is chosen before the level drops, so it matches the layer being broken: goo 2
    // uses entry 1 of the list and leaves goo 1.
    ShowBreak(TemplateAt(board_.goldBreakTemplate, gooLevel - 1));
    --gooLevel;
    ReplacePicture(gooObject);
    MakeGoo();
    Report(OBJECTIVE_ID::GOLD_TILES, 0);
    PlayLocked(&SoundManager::goldTile);
}

void Tile::DestroyBox() {
    if (stoneLevel > 0 || jellyBlobLevel > 0 || boxLevel <= 0) {
        return;
    }
    ShowBreak(TemplateAt(board_.iceBreakTemplate, boxLevel - 1));
    --boxLevel;
    ReplacePicture(boxObject);
    MakeBox();
    Report(OBJECTIVE_ID::BOX, 0);
    PlayLocked(&SoundManager::ice);
}

void Tile::DestroyChain() {
    if (boxLevel > 0 || jellyBlobLevel > 0 || stoneLevel > 0 || chainLevel <= 0) {
        return;
    }
    ShowBreak(TemplateAt(board_.chainBreakTemplate, chainLevel - 1));
    --chainLevel;
    ReplacePicture(chainObject);
    MakeChain();
    Report(OBJECTIVE_ID::CHAIN, 0);
    PlayLocked(&SoundManager::cage);
}

// Unlike the other layers, stone breaks without a report to the objectives.
void Tile::DestroyStone() {
    if (jellyBlobLevel > 0 || stoneLevel <= 0) {
        return;
    }
    ShowBreak(TemplateAt(board_.stoneBreakTemplate, stoneLevel - 1));
    --stoneLevel;
    ReplacePicture(stoneObject);
    MakeStone();
    PlayLocked(&SoundManager::ice);
}

void Tile::DestroyJellyBlob(int chipId) {
    if (jellyBlobLevel <= 0) {
        return;
    }
    // Kept from before the level changes, so that the effect and the report both name the blob
    // that was hit.
    const int colour = JellyBlobColor();
    // A negative chipId breaks a blob of any colour; otherwise the chip's id must equal the blob's
    // colour.
    if (chipId >= 0 && chipId != colour) {
        return;
    }
    if (engine::GameObject* debris =
            MakePicture(board_.jellyBlobBreakTemplate, kBreakEffectDepth)) {
        if (auto* effect = debris->GetComponent<JellyBlobBreakEffect>()) {
            effect->SetColor(colour, JellyBlobHitPoints());
        }
        board_.engine().Destroy(debris, kBreakEffectSeconds);
    }
    --jellyBlobLevel;
    const int left = JellyBlobHitPoints();
    // Hit points outside 1 to 3 mean the blob is used up. Its level then becomes a plain 0, which
    // the guards of the other layers read as no blob.
    if (left < 1 || left > 3) {
        jellyBlobLevel = 0;
    }
    ReplacePicture(jellyBlobObject);
    MakeJellyBlob();
    Report(OBJECTIVE_ID::JELLY_BLOB, colour);
    PlayLocked(&SoundManager::ice);
}

void Tile::DestroyGrass() {
    if (!grass) {
        return;
    }
    ShowBreak(board_.grassBreakTemplate);
    grass = false;
    ReplacePicture(grassObject);
    Report(OBJECTIVE_ID::GRASS, 0);
}

// Clears the layers without debris, sound or reports, so nothing counts toward the objectives. The
// chip and monsterTile stay as they are.
void Tile::DestroyAllImpedimentsImmediately() {
    if (greenTile) {
        greenTile = false;
        ReplacePicture(greenTileObject);
    }
    if (grass) {
        grass = false;
        ReplacePicture(grassObject);
    }
    if (stoneLevel > 0) {
        stoneLevel = 0;
        ReplacePicture(stoneObject);
    }
    if (chainLevel > 0) {
        chainLevel = 0;
        ReplacePicture(chainObject);
    }
    if (gooLevel > 0) {
        gooLevel = 0;
        ReplacePicture(gooObject);
    }
    if (boxLevel > 0) {
        boxLevel = 0;
        ReplacePicture(boxObject);
    }
    if (jellyBlobLevel > 0) {
        jellyBlobLevel = 0;
        ReplacePicture(jellyBlobObject);
    }
}

void Tile::HitMonsterTile() {
    if (monsterTile) {
        board_.HitMonster();
    }
}

void Tile::DestroyMonsterTile() {
    monsterTile = false;
}

void Tile::SowGrass() {
    grass = true;
    // The cell may already have grass, and its old picture would otherwise remain under the new
    // one.
    ReplacePicture(grassObject);
    MakeGrass();
}

// --- The chip ------------------------------------------------------------------------------------

void Tile::SetChip(std::unique_ptr<Chip> newChip, int moveType, DIRECTION direction) {
    // An empty pointer leaves the present chip in place; it does not clear the slot.
    if (!newChip) {
        return;
    }
    // A chip dropped onto an occupied slot would leave the old one's picture behind.
    if (chip) {
        DestroyChipImmediately();
    }
    chip = std::move(newChip);
    // Nothing here resets this when the chip goes, so it still tells which chip was placed last.
    lastChipId = chip->id;
    // Neighbours in a row or column get different depths, so their pictures do not compete for the
    // same one.
    chip->SetZ((r + c) % 2 == 0 ? -1.0f : 0.0f);
    chip->MoveTo(position_, moveType, direction);
}

std::unique_ptr<Chip> Tile::GetChip() {
    // The caller becomes the owner and the slot is left null, so a second call returns nothing.
    return std::move(chip);
}

void Tile::DestroyChip() {
    if (!chip) {
        return;
    }
    // A mushroom counts toward the mushroom objective instead of its own chip id.
    ReportChip(chip->isMushroom ? static_cast<int>(OBJECTIVE_ID::MUSHROOMS) : chip->id);
    if (chip->id == static_cast<int>(CHIP_ID::COIN)) {
        if (GameController* game = GameController::instance()) {
            game->MakeCoinsCharger(position_);
        }
    }
    // The chip stays in its slot while it goes; Update frees it later, and until then the tile is
    // not empty.
    chip->Destroy();
    board_.IncreaseDestroyedChips();
}

void Tile::DestroyChipImmediately() {
    if (chip) {
        chip->DestroyObjects();
        chip.reset();
    }
}

void Tile::Update() {
    if (!chip) {
        return;
    }
    chip->Update();
    // Tested after the chip's own update, so a chip that finishes in this frame is freed in the
    // same frame.
    if (chip->IsDestroyed()) {
        DestroyChipImmediately();
    }
}

// --- Queries -------------------------------------------------------------------------------------

bool Tile::CanMoveChip() const {
    return boxLevel <= 0 && jellyBlobLevel <= 0 && chainLevel <= 0 && stoneLevel <= 0 && !grass &&
           !monsterTile;
}

bool Tile::CanMatchChip() const {
    // A chain is the one difference from CanMoveChip: it holds a chip in place but still lets it
    // match. Goo and green tiles hinder neither.
    return boxLevel <= 0 && jellyBlobLevel <= 0 && stoneLevel <= 0 && !grass && !monsterTile;
}

bool Tile::CanDestroyChip() const {
    if (!CanMatchChip()) {
        return false;
    }
    // An empty cell passes. Ids up to and including 500 can be destroyed, and above that only the
    // coin.
    return !chip || chip->id <= 500 || chip->id == static_cast<int>(CHIP_ID::COIN);
}

bool Tile::PointInDim(float px, float py) const {
    // In board space, where a tile is one unit whatever the board's own scale on screen.
    engine::Vector3 half{0.5f, 0.5f, 0.5f};
    // Without a background picture, as after DestroyTile, the half size of 0.5 stands.
    if (const engine::GameObject* object = sceneObject.get()) {
        const engine::Vector3 scale = object->transform().localScale();
        // A mirrored picture has a negative scale; without fabs its half size would be negative
        // and no point could lie inside.
        half = {0.5f * std::fabs(scale.x), 0.5f * std::fabs(scale.y), 0.5f};
    }
    // The borders belong to the tile, so a point exactly on the line between two unit tiles lies
    // in both.
    return px >= position_.x - half.x && px <= position_.x + half.x && py >= position_.y - half.y &&
           py <= position_.y + half.y;
}

engine::Vector3 Tile::GetWorldPosition() const {
    return board_.transform().TransformPoint(position_);
}

bool Tile::over() const {
    // The script sits on the background picture, so a tile without one answers false.
    const TileObjectScript* script = objectScript.get();
    return script != nullptr && script->over;
}
