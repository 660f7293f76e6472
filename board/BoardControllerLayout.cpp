// Laying a level record out on the board: tiles and their layers, preset chips, coin
// catchers and a starting fill without ready lines.
#include <optional>
#include <string>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "level/LevelDefinition.h"

namespace {

// Reads a level record defensively: a record may come from a damaged or hand-made file, so
// every value is brought within what the board can show before anything is indexed with
// it, and each value that had to be changed is counted.
class LevelReader {
public:
    explicit LevelReader(const LevelDefinition& level) : level_(level) {}

    // A cell for which the record has no value reads as zero or false, so a grid smaller than the
    // board gives holes and bare cells. That is not counted as a correction.
    template <class T>
    T Cell(const Array2D<T>& grid, int r, int c) const {
        const T* value = grid.At(r, c);
        return value ? *value : T{};
    }

    // Gold, box, chain and stone levels: 0..3.
    int LayerLevel(const Array2D<int32_t>& grid, int r, int c) {
        // Out-of-range levels go to the nearer end: -2 becomes 0 and 5 becomes 3, and each is
        // counted.
        const int level = Cell(grid, r, c);
        if (level < 0) {
            return Corrected(0);
        }
        if (level > 3) {
            return Corrected(3);
        }
        return level;
    }

    // Colour 1..6 times 100 plus hit points 1..3, or no blob.
    int JellyBlobLevel(int r, int c) {
        const int level = Cell(level_.jellyBlobLevel, r, c);
        if (level == 0) {
            return 0;
        }
        const int colour = level / 100;
        const int hitPoints = level % 100;
        // 302 splits into colour 3 with 2 hit points and is kept; 704 fails on both parts. A bad
        // blob is dropped whole, since there is no nearest valid value to bring it to.
        if (level < 0 || colour < 1 || colour > 6 || hitPoints < 1 || hitPoints > 3) {
            return Corrected(0);
        }
        return level;
    }

    // A chip kind the board can make, -1 for a random chip or 0 for none.
    int PresetChip(int r, int c) {
        const int id = Cell(level_.chipId, r, c);
        if (id == -1 || id == 0) {
            return id;
        }
        // 801 to 806 are mushrooms and 811 to 816 thieves. LoadBoard takes these ranges apart
        // again, so a new range has to be added in both places.
        if (KnownChip(id) || (id >= 801 && id <= 806) || (id >= 811 && id <= 816)) {
            return id;
        }
        return Corrected(0);
    }

    // Entries that can't be made are dropped and counted one by one; the others keep their order.
    // A cell without a queue gives an empty one.
    std::vector<int> CreatorQueue(int r, int c) {
        std::vector<int> queue;
        const auto* entries = level_.creatorQueue.At(r, c);
        if (entries == nullptr || !entries->has_value()) {
            return queue;
        }
        for (int32_t entry : **entries) {
            // A creator hands out board chips and mushrooms.
            if (KnownChip(entry) || (entry >= 801 && entry <= 806)) {
                queue.push_back(entry);
            } else {
                ++corrected_;
            }
        }
        return queue;
    }

    // Random draws pick plain chips only.
    std::vector<int32_t> AvailableChips() {
        // Duplicates are kept. If nothing valid remains, the list is empty and MakeStartingChip
        // leaves the random cells without a chip.
        std::vector<int32_t> chips;
        for (int32_t id : level_.availableChips) {
            if (id >= 1 && id <= 7) {
                chips.push_back(id);
            } else {
                ++corrected_;
            }
        }
        return chips;
    }

    int corrected() const { return corrected_; }

private:
    static bool KnownChip(int id) {
        const int colour = id % 100;
        if (id >= 1 && id <= 7) {
            return true;
        }
        // The last two digits are the colour, so 307 passes and 310 does not.
        if (id > 100 && id < 400 && colour >= 1 && colour <= 7) {
            return true;
        }
        return id == 401 || (id >= 451 && id <= 453) || id == 501 || id == 502;
    }

    // Counts the change and hands the replacement back, so a caller can correct and return in one
    // step.
    int Corrected(int value) {
        ++corrected_;
        return value;
    }

    // Held by reference: the record has to outlive the reader, which LoadBoard keeps as a local.
    const LevelDefinition& level_;
    int corrected_ = 0;
};

}  // namespace

// The order matters: tiles and preset chips come first, then the monster and coin catchers that
// need tiles, and the random chips last, so that their line check sees every preset chip.
void BoardController::LoadBoard(const LevelDefinition& level) {
    if (grid.rows() != boardDim || grid.columns() != boardDim) {
        CreateBoard();
    }
    LevelReader reader(level);
    const int dim = boardDim;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // The grid holds plain pointers to tiles owned by tiles_. They are cleared before the
            // tiles are freed, so none is left pointing at a dead tile.
            grid(r, c) = nullptr;
        }
    }
    tiles_.clear();

    // Tiles and preset chips.
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // A hole gets no tile and its grid entry stays null, which is why board loops test for
            // null.
            if (!reader.Cell(level.isTile, r, c)) {
                continue;
            }
            auto tile = std::make_unique<Tile>(
                *this, r, c, reader.LayerLevel(level.gooLevel, r, c),
                reader.LayerLevel(level.boxLevel, r, c), reader.JellyBlobLevel(r, c),
                reader.LayerLevel(level.chainLevel, r, c),
                reader.LayerLevel(level.stoneLevel, r, c), reader.Cell(level.grass, r, c),
                reader.Cell(level.monsterTile, r, c), reader.Cell(level.greenTile, r, c));
            tile->chipCreator = reader.Cell(level.chipCreator, r, c);
            tile->fruitsCatcher = reader.Cell(level.fruitsCatcher, r, c);
            for (int entry : reader.CreatorQueue(r, c)) {
                tile->creatorQueue.push_back(entry);
            }
            const int id = reader.PresetChip(r, c);
            // Both 0 and -1 are passed over here; the -1 cells get their chip in the starting fill
            // below.
            if (id >= 1) {
                bool mushroom = false;
                bool thief = false;
                int kind = id;
                int counter = 0;
                // The chip is built from its plain colour and a flag: 804 becomes a mushroom of
                // kind 4, and 813 a thief of kind 3 with the starting counter.
                if (id >= 800 && id <= 809) {
                    mushroom = true;
                    kind = id - 800;
                } else if (id >= 811 && id <= 899) {
                    thief = true;
                    kind = id - 810;
                    counter = Constans::thiefChipCounter;
                }
                const engine::Vector3 at = tile->GetPosition();
                tile->SetChip(
                    std::make_unique<Chip>(*this, kind, at.x, at.y, mushroom, thief, counter),
                    Chip::NO_MOVE, DIRECTION::DOWN);
            }
            // The plain pointer is taken before the move, which leaves the local tile pointer
            // empty.
            grid(r, c) = tile.get();
            tiles_.push_back(std::move(tile));
        }
    }

    PlaceMonster(level);
    MarkCoinsCatchers();

    // Starting fill.
    const std::vector<int32_t> chips = reader.AvailableChips();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            Tile* tile = grid(r, c);
            // This second look reads the raw value through Cell rather than PresetChip, so a bad
            // id is not counted twice.
            if (tile != nullptr && reader.Cell(level.chipId, r, c) == -1) {
                MakeStartingChip(*tile, chips);
            }
        }
    }
    // The fill avoids ready lines but does not look for a possible move, so the no-moves check is
    // asked for.
    needCheckNoMoves = true;

    // The level's colours alone, also when the board is laid out again without being built.
    availableChips = chips;
    generateFruits = level.generateFruits;
    generateBush = level.generateBush;
    bushPropability = level.bushPropability;
    generateMushrooms = level.generateMushrooms;
    mushroomsPropability = level.mushroomsPropability;
    generateThiefs = level.generateThiefs;
    thiefsPropability = level.thiefsPropability;
    thiefsMax = level.thiefsParams[0];
    // The same parameter feeds both the interval and the running value that starts from it.
    thiefsInterval = level.thiefsParams[1];
    thiefGenerationInterval = level.thiefsParams[1];

    if (reader.corrected() > 0) {
        engine::Log::Warning("BoardController: " + std::to_string(reader.corrected()) +
                             " value(s) of the level record were outside what the board can "
                             "show and were corrected");
    }
    CreateFrame();
}

// Counts up to two matching chips outward from the cell and stops at the first gap or mismatch.
// The cell itself is not looked at, so it can be empty. Two steps are enough to decide on a line
// of three.
int BoardController::CountMatching(int r, int c, int dr, int dc, int id) const {
    int count = 0;
    for (int step = 1; step <= 2; ++step) {
        const Tile* tile = TileAt(r + dr * step, c + dc * step);
        if (tile == nullptr || !tile->chip || !tile->CanMatchChip() ||
            !Chip::ChipsMatches(tile->chip->id, id)) {
            break;
        }
        ++count;
    }
    return count;
}

// Both sides are added up, so a cell between two chips of the colour gives 1 + 1 = 2 and completes
// a line just as two chips on one side do. Row and column are never mixed.
bool BoardController::CompletesLine(const Tile& tile, int id) const {
    const int row =
        CountMatching(tile.r, tile.c, 0, -1, id) + CountMatching(tile.r, tile.c, 0, 1, id);
    if (row >= 2) {
        return true;
    }
    return CountMatching(tile.r, tile.c, -1, 0, id) + CountMatching(tile.r, tile.c, 1, 0, id) >= 2;
}

void BoardController::MakeStartingChip(Tile& tile, const std::vector<int32_t>& chips) {
    std::optional<int32_t> drawn = Library::RandFromList(chips);
    if (!drawn) {
        return;  // a level without colours leaves its random cells empty
    }
    // On these cells the first draw stands, even if it would complete a line.
    const bool covered = tile.jellyBlobLevel > 0 || tile.boxLevel > 0 || tile.stoneLevel > 0 ||
                         tile.grass || tile.monsterTile;
    if (!covered) {
        // At most 99 redraws. The limit ends the loop when every available colour completes a
        // line, for example with a single colour in the list; the last draw is then used as it is.
        for (int draw = 1; draw < 100 && CompletesLine(tile, *drawn); ++draw) {
            drawn = Library::RandFromList(chips);
        }
    }
    tile.SetChip(std::make_unique<Chip>(*this, *drawn, tile.x(), tile.y(), false, false, 0),
                 Chip::NO_MOVE, DIRECTION::DOWN);
}
