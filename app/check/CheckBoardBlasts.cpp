#include "app/check/CheckBoardBlasts.h"

#include "app/GameScenes.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "level/GameController.h"

namespace CheckBoardBlasts {

namespace {

// The special of a cell in the specials board: 1 horizontal liner, 2 vertical, 3 bomb.
int KindAt(int r, int c) {
    return (r * 2 + c) % 3 + 1;
}

// Lays its board out in the level scene, then sets it off, waits for it to settle, turns it
// back into specials and sets it off again, for as long as the scene runs.
class BlastDriver : public engine::Behaviour {
public:
    int dim = 8;
    bool combination = false;

protected:
    void Start() override {
        GameController* game = GameController::instance();
        engine::Result<LevelDefinition> level = BoardText::Parse(SpecialsBoard(dim));
        if (game == nullptr || BoardController::instance() == nullptr || !level.ok()) {
            engine::Log::Error("board blasts: the level scene cannot lay the board out");
            return;
        }
        // Over the level the level scene started with.
        game->StartLevel(level.value(), GameScenes::kFirstLevel);
        Fit();
        ready_ = true;
    }

    void Update() override {
        BoardController* board = BoardController::instance();
        const GameController* game = GameController::instance();
        if (!ready_ || board == nullptr || game == nullptr) {
            return;
        }
        Fit();
        ++frames_;
        const bool settled = !board->busy && game->objectiveChargersCount == 0;
        switch (step_) {
            case Step::Settling:
                if (!settled) {
                    frames_ = 0;
                } else if (frames_ >= kRestFrames) {
                    step_ = Step::Showing;
                    frames_ = 0;
                }
                break;
            case Step::Showing:
                // A row a frame, as the bonus phase's sparks turn chips a few at a time.
                if (!fresh_ && frames_ <= dim) {
                    TurnRowIntoSpecials(*board, frames_ - 1);
                }
                if (frames_ >= dim + kShowFrames) {
                    fresh_ = false;
                    SetOff(*board);
                    step_ = Step::Going;
                    frames_ = 0;
                }
                break;
            case Step::Going:
                // The board takes up the runners on its next frames.
                if (frames_ >= 2) {
                    step_ = Step::Settling;
                    frames_ = 0;
                }
                break;
        }
    }

private:
    enum class Step { Settling, Showing, Going };

    // The board of the board text fills the window as a level's board does.
    void Fit() {
        BoardController* board = BoardController::instance();
        const engine::Screen& screen = engine().screen();
        if (board == nullptr || (screen.width() == width_ && screen.height() == height_)) {
            return;
        }
        width_ = screen.width();
        height_ = screen.height();
        const GameScenes::BoardPlacement placement = GameScenes::FitBoard(
            engine().camera(), board->NormalizedDims(), board->ShiftRows(), board->ShiftCols());
        board->transform().SetPosition(placement.position);
        board->transform().SetLocalScale(placement.scale);
    }

    // Every plain chip of the row of the refilled board becomes its cell's special in its
    // own colour, as the bonus phase turns chips into specials.
    void TurnRowIntoSpecials(BoardController& board, int r) const {
        for (int c = 0; c < dim; ++c) {
            board.MakePowerupOnChip(r, c, KindAt(r, c));
        }
    }

    void SetOff(BoardController& board) const {
        if (combination) {
            // The middle row holds a bomb just left of a horizontal liner.
            const int r = dim / 2;
            board.ForceSwap(r, dim / 2 - 1, r, dim / 2);
            return;
        }
        if (const Tile* corner = board.TileAt(0, 0); corner && corner->chip) {
            board.ActivatePowerup(0, 0, corner->chip->id, 402, false);
        }
    }

    bool ready_ = false;
    bool fresh_ = true;  // the board as laid out, not yet set off
    Step step_ = Step::Settling;
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
};

void BuildBlasts(engine::Engine& e, int dim, bool combination) {
    const engine::SceneManager::Builder* level = e.scenes().Find(GameScenes::kCoreGame);
    if (level == nullptr) {
        engine::Log::Error("board blasts: the level scene is not registered");
        return;
    }
    (*level)(e);
    engine::Engine::BuildScope scope(e);
    auto* driver = e.CreateObject("BoardBlasts")->AddComponent<BlastDriver>();
    driver->dim = dim;
    driver->combination = combination;
}

}  // namespace

std::string SpecialsBoard(int dim) {
    static constexpr char kColours[] = {'1', '2', '3', '5', '6'};
    static constexpr char kKinds[] = {'H', 'V', 'B'};
    std::string text = "moves: 100000\nchips: 1 2 3 5 6\n";
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            text += c > 0 ? " " : "";
            text += kKinds[KindAt(r, c) - 1];
            text += kColours[(r + c) % 5];
            if (r == 0) {
                text += "/k";  // new chips fall in from the top row
            }
        }
        text += "\n";
    }
    return text;
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(kSpecialsChain8, [](engine::Engine& e) { BuildBlasts(e, 8, false); });
    engine.scenes().Register(kSpecialsChain16,
                             [](engine::Engine& e) { BuildBlasts(e, 16, false); });
    engine.scenes().Register(kLinerWithBomb8, [](engine::Engine& e) { BuildBlasts(e, 8, true); });
    engine.scenes().Register(kLinerWithBomb16, [](engine::Engine& e) { BuildBlasts(e, 16, true); });
}

}  // namespace CheckBoardBlasts
