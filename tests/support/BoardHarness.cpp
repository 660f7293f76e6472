/*
 * Drives a board without a screen and turns what happens on it into plain text and numbers that a
 * test can compare. The constructor wires sounds, level controller and board into one engine; Load
 * starts a level on them, the pointer methods play moves in world coordinates, and the reading
 * methods print tiles, captions, runners and sounds. Load comes first, since the moves and
 * readings work on the board it lays out. Control returns to the test either after single frames
 * or once the board has settled, and the audio recorder gathers clips across calls until it is
 * cleared.
 */
#include "tests/support/BoardHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/SoundManager.h"
#include "board/BlockChipDestroyer.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/ChipDestroyerObjectScript.h"
#include "board/LineChipDestroyer.h"
#include "board/LineChipDestroyerObjectScript.h"
#include "board/RainbowChipPowerupCharger.h"
#include "board/SilentRainbowChipDestroyer.h"
#include "board/Tile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"

namespace testing_support {

namespace {

using Slot = engine::AudioClipHandle SoundManager::*;

// Pairs a clip slot of the sound manager with the name its clip gets, so a recorded name tells
// which slot was played. A sound that tests should see by name needs a row here.
constexpr std::pair<Slot, const char*> kBoardSounds[] = {
    {&SoundManager::match, "match"},
    {&SoundManager::chipDrop, "chipDrop"},
    {&SoundManager::badMove, "badMove"},
    {&SoundManager::liner, "liner"},
    {&SoundManager::bomb, "bomb"},
    {&SoundManager::rainbow, "rainbow"},
    {&SoundManager::ice, "ice"},
    {&SoundManager::cage, "cage"},
    {&SoundManager::goldTile, "goldTile"},
    {&SoundManager::objectiveCharger, "objectiveCharger"},
    {&SoundManager::claimReward, "claimReward"},
    {&SoundManager::ivyGrowth, "ivyGrowth"},
};

}  // namespace

// The header declares the data folder and the recorder before the runner, so both exist before the
// engine starts and are destroyed after it. Keep that order when adding members.
BoardHarness::BoardHarness(uint32_t seed) : runner_(engine::EngineConfig{seed}) {
    engine::Engine& e = runner_.engine();
    sound_ = SoundManager::CreateObject(e)->GetComponent<SoundManager>();
    for (const auto& [slot, name] : kBoardSounds) {
        sound_->*slot = engine::AudioClip::Create(name, 0.5f);
    }
    // Caption clips are numbered from 1: slot 0 plays as "caption1", slot 1 as "caption2".
    for (size_t i = 0; i < sound_->caption.size(); ++i) {
        sound_->caption[i] = engine::AudioClip::Create("caption" + std::to_string(i + 1), 0.5f);
    }
    // The engine's objects hold these components; the harness keeps plain pointers to them and
    // deletes nothing.
    game_ = GameController::CreateObject(e)->GetComponent<GameController>();
    // The two windows that end a level, as plain objects: the tests see whether they opened.
    for (auto* window : {&game_->outOfMovesWindow, &game_->gameOverWindow}) {
        engine::GameObject* object = e.CreateObject("LossWindow");
        object->SetActive(false);
        *window = object;
    }
    board_ = BoardController::CreateObject(e)->GetComponent<BoardController>();
    // As the level scene sets it: thieves send real tokens.
    board_->thiefChargerTemplate = GameController::kThiefChargerTemplate;
}

void BoardHarness::Load(std::string_view text) {
    engine::Result<LevelDefinition> level = BoardText::Parse(text);
    // A failed ASSERT leaves only this function, so the test itself runs on, without the new
    // level. It must stand before value(), which needs a successful parse.
    ASSERT_TRUE(level.ok()) << level.error();
    Load(level.value());
}

void BoardHarness::Load(const LevelDefinition& level) {
    game_->StartLevel(level, 1);
    EXPECT_TRUE(RunUntilSettled()) << "the new board did not settle";
    // Drops the sounds of the start and of the first settling, so the next TakePlayedClips holds
    // just what the test's own moves caused.
    recorder_->Clear();
}

Tile* BoardHarness::tile(int r, int c) const {
    return board_->TileAt(r, c);
}

bool BoardHarness::RunUntilSettled(uint64_t maxFrames) {
    settleFrames_ = 0;
    // The board can be idle while objective tokens still fly, so both conditions are needed. The
    // counter goes up each time the condition is tested, the last, successful time included.
    return runner_.RunUntil(
        [this] {
            ++settleFrames_;
            return !board_->busy && game_->objectiveChargersCount == 0;
        },
        maxFrames);
}

// Cell positions are local to the board, so they pass through its transform; presses still land on
// the right cell when the board is moved or scaled.
engine::Vector2 BoardHarness::CellWorld(int r, int c) const {
    return board_->transform().TransformPoint(board_->CellPosition(r, c)).xy();
}

void BoardHarness::PressCell(int r, int c) {
    runner_.PressAt(CellWorld(r, c));
}

void BoardHarness::MovePointerTo(int r, int c) {
    // The input takes screen points, unlike PressAt and ReleaseAt, which are given world points
    // here, so the camera converts first. The frame that follows lets the game see the move before
    // a release.
    engine().input().SetPointerPosition(
        engine().camera().WorldToScreenPoint(engine::Vector3(CellWorld(r, c))).xy());
    runner_.Step();
}

void BoardHarness::ReleaseCell(int r, int c) {
    runner_.ReleaseAt(CellWorld(r, c));
}

// Leaves the board in mid-move, which suits a following RunUntilMatched; Drag would already have
// run past that moment.
void BoardHarness::Swap(int r1, int c1, int r2, int c2) {
    PressCell(r1, c1);
    MovePointerTo(r2, c2);
    ReleaseCell(r2, c2);
}

void BoardHarness::Drag(int r1, int c1, int r2, int c2) {
    Swap(r1, c1, r2, c2);
    EXPECT_TRUE(RunUntilSettled());
}

bool BoardHarness::RunUntilMatched(uint64_t maxFrames) {
    return runner_.RunUntil([this] { return board_->matches > 0; }, maxFrames);
}

// Works back from a caption's local position to its cell. The caption is taken to float half a
// unit above the cell's centre, hence the 0.5 subtracted from y. On a board of 9, half is 4.5, so
// a caption at (-2, 3.5) gives row 4.5 - 3 - 0.5 = 1 and column -2 + 4.5 - 0.5 = 2.
std::vector<BoardHarness::Caption> BoardHarness::Captions() const {
    std::vector<Caption> captions;
    const float half = static_cast<float>(board_->Dim()) / 2.0f;
    for (engine::Transform* child : board_->transform().children()) {
        engine::GameObject& object = child->gameObject();
        // A caption already marked for destruction can still be among the children, so it is
        // skipped.
        if (object.name() != "PointsCaption" || object.destroyRequested()) {
            continue;
        }
        const engine::Vector3 at = child->localPosition();
        const auto* label = object.GetComponentInChildren<engine::TextLabel>();
        captions.push_back({static_cast<int>(std::lround(half - (at.y - 0.5f) - 0.5f)),
                            static_cast<int>(std::lround(at.x + half - 0.5f)),
                            label != nullptr ? label->text() : std::string()});
    }
    return captions;
}

std::vector<std::string> BoardHarness::Runners() const {
    // Gives "R,C" for the tile at a point in board space, or "off" where there is none.
    auto cell = [this](engine::Vector3 at) {
        const Tile* target = board_->GetTileInDim(at.x, at.y);
        return target != nullptr ? std::to_string(target->r) + "," + std::to_string(target->c)
                                 : std::string("off");
    };
    std::vector<std::string> runners;
    for (const auto& runner : board_->destroyers) {
        std::string text;
        if (const auto* line = dynamic_cast<const LineChipDestroyer*>(runner.get())) {
            // Indexed by the value of the direction enum, so the order of the names must follow
            // it.
            static constexpr const char* kDirections[] = {"up", "down", "right", "left"};
            // Stays 0 when the projectile has no view or particles, or when their colour matches
            // none of the ids 1 to 7.
            int colour = 0;
            if (const ChipDestroyerObjectScript* view = line->objectScript.get();
                view != nullptr && view->particles.get() != nullptr) {
                for (int id = 1; id <= 7; ++id) {
                    if (view->particles->settings().startColor ==
                        LineChipDestroyerObjectScript::ColorFor(id)) {
                        colour = id;
                    }
                }
            }
            text = "line " + std::to_string(line->r) + "," + std::to_string(line->c) + " " +
                   kDirections[static_cast<int>(line->direction)] + " " + std::to_string(colour);
        } else if (const auto* charger =
                       dynamic_cast<const RainbowChipPowerupCharger*>(runner.get())) {
            // Tested before the bolt: a runner that passes both casts must print as a charger.
            text = "charger " + cell(charger->endPosition) + " +" + std::to_string(charger->delay) +
                   " " + std::to_string(charger->id);
        } else if (const auto* bolt = dynamic_cast<const RainbowChipDestroyer*>(runner.get())) {
            text = "bolt " + cell(bolt->endPosition) + " +" + std::to_string(bolt->delay);
        } else if (dynamic_cast<const BlockChipDestroyer*>(runner.get()) != nullptr) {
            text = "bomb " + std::to_string(runner->r) + "," + std::to_string(runner->c);
        } else if (const auto* end =
                       dynamic_cast<const SilentRainbowChipDestroyer*>(runner.get())) {
            text = "end +" + std::to_string(end->delay) + " " + std::to_string(end->points) +
                   (end->callback ? " then fire" : "");
        } else {
            // An unknown kind still takes its place in the list, so a comparison fails visibly
            // instead of missing a runner.
            text = "?";
        }
        runners.push_back(text + (runner->greener ? " green" : ""));
    }
    return runners;
}

void BoardHarness::Tap(int r, int c) {
    PressCell(r, c);
    ReleaseCell(r, c);
    EXPECT_TRUE(RunUntilSettled());
}

std::string BoardHarness::Board() const {
    return BoardText::Normalize(BoardText::Print(*board_));
}

std::string BoardHarness::Cell(int r, int c) const {
    return BoardText::CellToken(tile(r, c));
}

BoardHarness::Snapshot BoardHarness::Take() const {
    return {Board(), game_->points, game_->moves};
}

// Reading empties the recorder, which PlayedOnReservedChannel also reads; ask for the channel's
// clips first.
std::vector<std::string> BoardHarness::TakePlayedClips() {
    std::vector<std::string> played = recorder_->PlayedClips();
    recorder_->Clear();
    return played;
}

std::vector<std::string> BoardHarness::PlayedOnReservedChannel(int channel) const {
    // Events are matched by the source that played them, so the same clip on another source is not
    // counted. The channel must be a valid index, as it is not checked here.
    const engine::AudioSource* source =
        sound_->reservedChannels[static_cast<size_t>(channel)].audioSource.get();
    std::vector<std::string> played;
    for (const engine::AudioEvent& event : recorder_->events()) {
        if (event.kind == engine::AudioEvent::Kind::Play && event.source == source) {
            played.push_back(event.clip);
        }
    }
    return played;
}

void PrintTo(const BoardHarness::Snapshot& snapshot, std::ostream* out) {
    *out << "\npoints " << snapshot.points << " moves " << snapshot.moves << "\n" << snapshot.board;
}

}  // namespace testing_support
