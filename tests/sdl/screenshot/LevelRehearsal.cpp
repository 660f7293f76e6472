/*
 * Plays a level scene without a window, one engine frame at a time, and reads from the live board
 * what a window run should show. The constructor loads the scene, and the run methods step it
 * until the board rests or a condition holds. FindLineSwap then picks a move from the settled
 * board, and Script turns it into pointer actions that later steps feed to the engine. The board
 * and game controller are reached through their global instances, so the queries need a level that
 * has already come up.
 */
#include "LevelRehearsal.h"

#include <cstdio>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/check/CheckTutorialTip.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/PointerScript.h"
#include "level/GameController.h"

struct LevelRehearsal::State {
    explicit State(uint32_t seed) : engine(engine::EngineConfig{seed}) {}

    // Feeds the pointer actions of the coming frame, hence the count plus one, before running it,
    // so that the frame already finds them in its input.
    void Step() {
        if (pointer) {
            for (const engine::sdl::PointerAction& action :
                 pointer->TakeDue(engine.time().frameCount() + 1)) {
                engine::sdl::PointerScript::Feed(engine.input(), engine.camera(), action);
            }
        }
        engine.Frame();
    }

    // Declared before the engine so that it is destroyed after it: the folder outlives whatever
    // the engine does while shutting down.
    engine::TempDataFolder dataFolder;  // the level may save the profile
    engine::Engine engine;
    std::optional<engine::sdl::PointerScript> pointer;
};

namespace {

// Chip kind at a cell for the line search: plain gems only, 0 for anything else.
int GemAt(const BoardController& board, int r, int c) {
    const Tile* tile = board.TileAt(r, c);
    if (tile == nullptr || !tile->chip) {
        return 0;
    }
    const int id = tile->chip->id;
    return id >= 1 && id <= 6 ? id : 0;
}

// Whether a particle of the object or of one below it is still alive.
bool Sparkles(const engine::GameObject& object) {
    // Searches depth first and stops at the first living particle; a system that exists but has no
    // particles does not count.
    for (const auto* system : object.GetComponents<engine::ParticleSystem>()) {
        if (!system->particles().empty()) {
            return true;
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (Sparkles(child->gameObject())) {
            return true;
        }
    }
    return false;
}

bool Quiet(engine::Engine& engine) {
    const BoardController* board = BoardController::instance();
    const GameController* game = GameController::instance();
    // The null checks come first because the later conditions dereference both instances. A grid
    // without rows means the level has not been built yet, which would otherwise pass for a board
    // at rest.
    if (board == nullptr || game == nullptr || board->busy || board->grid.rows() == 0 ||
        game->objectiveChargersCount != 0) {
        return false;
    }
    // Captions are recognised by name among the board's direct children, while particles are
    // searched from the scene's roots, since they need not hang below the board.
    for (const engine::Transform* child : board->transform().children()) {
        const std::string& name = child->gameObject().name();
        if (name == "PointsCaption" || name == "PraiseCaption") {
            return false;
        }
    }
    for (const engine::GameObject* root : engine.RootObjects()) {
        if (Sparkles(*root)) {
            return false;
        }
    }
    return true;
}

}  // namespace

LevelRehearsal::LevelRehearsal(uint32_t seed, int width, int height)
    : LevelRehearsal(seed, width, height, GameScenes::kCoreGame) {}

LevelRehearsal::LevelRehearsal(uint32_t seed, int width, int height, const std::string& scene)
    : state_(std::make_unique<State>(seed)) {
    // A new process, as the window's run is: its first curtain is the level scene's, which
    // switches itself off, so the level starts on its first frame there as here.
    Fader::firstRun = true;
    GameScenes::Register(state_->engine);
    CheckTutorialTip::Register(state_->engine);
    // The size is set before the scene is loaded, so a layout worked out during loading already
    // sees the window's dimensions.
    state_->engine.screen().SetSize(width, height);
    state_->engine.scenes().LoadScene(scene);
}

// Defaulted here, where State is a complete type, because unique_ptr needs that to delete it.
LevelRehearsal::~LevelRehearsal() = default;

bool LevelRehearsal::RunUntilQuiet(uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames; ++i) {
        state_->Step();
        // A script with actions left keeps the run going even if the board looks at rest, as it
        // may between the press and the release of a drag. At least one frame is played before the
        // first check, so a call on a quiet board still advances it.
        const bool scripted = state_->pointer && !state_->pointer->empty();
        if (!scripted && Quiet(state_->engine)) {
            return true;
        }
    }
    return false;
}

bool LevelRehearsal::RunUntil(const std::function<bool()>& condition, uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames; ++i) {
        state_->Step();
        if (condition()) {
            return true;
        }
    }
    return false;
}

// Tries swaps on a copy of the gem ids, so the board itself is untouched. Pairs are scanned row by
// row, and the first that makes a line is returned, which gives the same answer for the same
// board.
std::optional<LevelRehearsal::Swap> LevelRehearsal::FindLineSwap() const {
    const BoardController& board = *BoardController::instance();
    const int dim = board.Dim();
    std::vector<int> gems(static_cast<size_t>(dim * dim));
    auto at = [&](int r, int c) -> int& { return gems[static_cast<size_t>(r * dim + c)]; };
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            at(r, c) = GemAt(board, r, c);
        }
    }
    auto lineThrough = [&](int r, int c) {
        const int id = at(r, c);
        if (id == 0) {
            return false;
        }
        auto run = [&](int dr, int dc) {
            int n = 0;
            for (int rr = r + dr, cc = c + dc;
                 rr >= 0 && cc >= 0 && rr < dim && cc < dim && at(rr, cc) == id;
                 rr += dr, cc += dc) {
                ++n;
            }
            return n;
        };
        // The runs leave out the cell itself, so two matching neighbours make a line of three.
        // Opposite directions are added up, which also finds a gem landing in the middle of a
        // line.
        return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
    };
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // Looking right and down is enough to meet each neighbouring pair once. In a row 1 1 2
            // 1, swapping the last two gives 1 1 1 2; the third cell then counts two to its left,
            // and the swap is returned.
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr;
                const int c2 = c + dc;
                if (r2 >= dim || c2 >= dim || at(r, c) == 0 || at(r2, c2) == 0) {
                    continue;
                }
                std::swap(at(r, c), at(r2, c2));
                const bool line = lineThrough(r, c) || lineThrough(r2, c2);
                // Undone before the result is used, so the next trial starts from the real board.
                std::swap(at(r, c), at(r2, c2));
                if (line) {
                    return Swap{r, c, r2, c2};
                }
            }
        }
    }
    return std::nullopt;
}

// Presses on the first cell, moves to the second two frames later and releases there after two
// more: frame 100 gives actions at 100, 102 and 104. The new script replaces any earlier one.
std::string LevelRehearsal::Script(const Swap& swap, uint64_t frame) {
    const BoardController& board = *BoardController::instance();
    auto world = [&](int r, int c) {
        return board.transform().TransformPoint(board.CellPosition(r, c));
    };
    const engine::Vector3 from = world(swap.r1, swap.c1);
    const engine::Vector3 to = world(swap.r2, swap.c2);
    char text[160];
    std::snprintf(text, sizeof text, "%llu:down:%.4f:%.4f %llu:move:%.4f:%.4f %llu:up:%.4f:%.4f",
                  static_cast<unsigned long long>(frame), from.x, from.y,
                  static_cast<unsigned long long>(frame + 2), to.x, to.y,
                  static_cast<unsigned long long>(frame + 4), to.x, to.y);
    // Parsed from the same text that is returned, so this run and a window given that text work
    // with the same rounded coordinates.
    state_->pointer = engine::sdl::PointerScript::Parse(text);
    return text;
}

uint64_t LevelRehearsal::frame() const {
    return state_->engine.time().frameCount();
}

int LevelRehearsal::moves() const {
    return GameController::instance()->moves;
}

float LevelRehearsal::cellSize() const {
    return BoardController::instance()->transform().lossyScale().x;
}

// Positions without a tile are left out, so the list can be shorter than the full square; look
// cells up by r and c, not by index. A sprite name stays empty when there is no scene object or
// renderer to read it from.
std::vector<LevelRehearsal::Cell> LevelRehearsal::Cells() const {
    const BoardController& board = *BoardController::instance();
    std::vector<Cell> cells;
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            const Tile* tile = board.TileAt(r, c);
            if (tile == nullptr) {
                continue;
            }
            Cell cell{r, c, board.transform().TransformPoint(board.CellPosition(r, c)), "", ""};
            if (tile->chip && tile->chip->sceneObject) {
                // The chip's renderer may sit on a child of its object, whereas the tile's is
                // looked for on the object itself.
                if (const auto* sprite =
                        tile->chip->sceneObject->GetComponentInChildren<engine::SpriteRenderer>()) {
                    cell.chipSprite = sprite->sprite();
                }
            }
            if (tile->sceneObject) {
                if (const auto* sprite =
                        tile->sceneObject->GetComponent<engine::SpriteRenderer>()) {
                    cell.tileSprite = sprite->sprite();
                }
            }
            cells.push_back(cell);
        }
    }
    return cells;
}
