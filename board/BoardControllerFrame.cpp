// The decorative border around the playable cells.
#include "board/BoardController.h"
#include "board/TemplateList.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Which inner corners were placed at a hole, so that the edges beside it can be cut.
struct InnerCorners {
    // Each flag is named from the hole's own centre: `upLeft` means the tiles above and to the
    // left of the hole meet at that corner. All false leaves the edges in that hole uncut.
    bool upLeft = false;
    bool upRight = false;
    bool downLeft = false;
    bool downRight = false;
};

// Template index of each border piece, by FRAME_ELEMENT.
constexpr int kTemplateIndex[24] = {0, 1,  3,  2,  7,  6,  5,  4,  8,  11, 17, 14,
                                    9, 10, 12, 13, 18, 19, 15, 16, 20, 21, 22, 23};

// Picks an edge's variant from the inner corners at its two ends. The callers pass the left or
// upper corner as `a` and the right or lower one as `b`, so `onlyA` must be the variant cut at
// that same end.
FRAME_ELEMENT Edge(bool a, bool b, FRAME_ELEMENT full, FRAME_ELEMENT both, FRAME_ELEMENT onlyA,
                   FRAME_ELEMENT onlyB) {
    if (a && b) {
        return both;
    }
    if (a) {
        return onlyA;
    }
    if (b) {
        return onlyB;
    }
    return full;
}

}  // namespace

// Works in two passes, because a tile's edges depend on the corners of the holes around it,
// including those below and to the right that a single scan would not have reached yet. Pieces are
// only appended, so rebuilding the border needs DestroyFrame first or the old pieces stay
// underneath.
void BoardController::CreateFrame() {
    const int dim = boardDim;
    Array2D<InnerCorners> corners(dim, dim);
    // Unlike `holeOrOutside`, this rejects cells off the board, which is what makes it a valid
    // guard for indexing `corners`.
    auto hole = [this](int r, int c) { return Inside(r, c) && TileAt(r, c) == nullptr; };
    auto holeOrOutside = [this](int r, int c) { return TileAt(r, c) == nullptr; };
    auto tile = [this](int r, int c) { return TileAt(r, c) != nullptr; };

    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (!hole(r, c)) {
                continue;
            }
            InnerCorners& at = corners(r, c);
            // The four tests are independent: a lone hole with tiles on all four sides gets four
            // corners, and each edge in it is then cut at both ends.
            if (tile(r - 1, c) && tile(r, c - 1)) {
                CreateFrameElement(FRAME_ELEMENT::CORNER_IN_UP_LEFT, r, c);
                at.upLeft = true;
            }
            if (tile(r - 1, c) && tile(r, c + 1)) {
                CreateFrameElement(FRAME_ELEMENT::CORNER_IN_UP_RIGHT, r, c);
                at.upRight = true;
            }
            if (tile(r + 1, c) && tile(r, c - 1)) {
                CreateFrameElement(FRAME_ELEMENT::CORNER_IN_DOWN_LEFT, r, c);
                at.downLeft = true;
            }
            if (tile(r + 1, c) && tile(r, c + 1)) {
                CreateFrameElement(FRAME_ELEMENT::CORNER_IN_DOWN_RIGHT, r, c);
                at.downRight = true;
            }
        }
    }

    using F = FRAME_ELEMENT;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (!tile(r, c)) {
                continue;
            }
            // Cells off the board never hold inner corners, so the outer rim takes full edges,
            // placed one cell outside the grid.
            if (r == 0) {
                CreateFrameElement(F::UP_FULL, -1, c);
            }
            if (r == dim - 1) {
                CreateFrameElement(F::DOWN_FULL, r + 1, c);
            }
            if (c == 0) {
                CreateFrameElement(F::LEFT_FULL, r, -1);
            }
            if (c == dim - 1) {
                CreateFrameElement(F::RIGHT_FULL, r, c + 1);
            }
            // The edge lies in the hole's cell, so the hole's lower corners are the ones that
            // touch it. With a hole at (2, 3) and tiles only at (3, 3) and (2, 2) beside it, just
            // `downLeft` is set and the tile at (3, 3) puts UP_CUT_LEFT at (2, 3).
            if (hole(r - 1, c)) {
                const InnerCorners& h = corners(r - 1, c);
                CreateFrameElement(Edge(h.downLeft, h.downRight, F::UP_FULL, F::UP_CUT_BOTH,
                                        F::UP_CUT_LEFT, F::UP_CUT_RIGHT),
                                   r - 1, c);
            }
            if (hole(r + 1, c)) {
                const InnerCorners& h = corners(r + 1, c);
                CreateFrameElement(Edge(h.upLeft, h.upRight, F::DOWN_FULL, F::DOWN_CUT_BOTH,
                                        F::DOWN_CUT_LEFT, F::DOWN_CUT_RIGHT),
                                   r + 1, c);
            }
            if (hole(r, c - 1)) {
                const InnerCorners& h = corners(r, c - 1);
                CreateFrameElement(Edge(h.upRight, h.downRight, F::LEFT_FULL, F::LEFT_CUT_BOTH,
                                        F::LEFT_CUT_UP, F::LEFT_CUT_DOWN),
                                   r, c - 1);
            }
            if (hole(r, c + 1)) {
                const InnerCorners& h = corners(r, c + 1);
                CreateFrameElement(Edge(h.upLeft, h.downLeft, F::RIGHT_FULL, F::RIGHT_CUT_BOTH,
                                        F::RIGHT_CUT_UP, F::RIGHT_CUT_DOWN),
                                   r, c + 1);
            }
            // An outer corner needs the diagonal cell empty too. Where two tiles touch only
            // diagonally, the holes between them already have inner corners there.
            if (holeOrOutside(r - 1, c) && holeOrOutside(r, c - 1) && holeOrOutside(r - 1, c - 1)) {
                CreateFrameElement(F::CORNER_OUT_UP_LEFT, r - 1, c - 1);
            }
            if (holeOrOutside(r - 1, c) && holeOrOutside(r, c + 1) && holeOrOutside(r - 1, c + 1)) {
                CreateFrameElement(F::CORNER_OUT_UP_RIGHT, r - 1, c + 1);
            }
            if (holeOrOutside(r + 1, c) && holeOrOutside(r, c - 1) && holeOrOutside(r + 1, c - 1)) {
                CreateFrameElement(F::CORNER_OUT_DOWN_LEFT, r + 1, c - 1);
            }
            if (holeOrOutside(r + 1, c) && holeOrOutside(r, c + 1) && holeOrOutside(r + 1, c + 1)) {
                CreateFrameElement(F::CORNER_OUT_DOWN_RIGHT, r + 1, c + 1);
            }
        }
    }
}

// A piece that cannot be made is skipped and the rest of the border still goes up.
void BoardController::CreateFrameElement(FRAME_ELEMENT kind, int r, int c) {
    const int k = static_cast<int>(kind);
    // Must come before the lookup, since `kTemplateIndex` has exactly 24 entries.
    if (k < 0 || k > 23) {
        return;
    }
    // The enum order differs from the template order: kind 2, for example, uses entry 3 of
    // `frameTemplates`.
    const std::string& name = TemplateAt(frameTemplates, kTemplateIndex[k]);
    if (name.empty()) {
        return;
    }
    engine::GameObject* piece = engine().Instantiate(name, &transform());
    if (piece == nullptr) {
        return;
    }
    // The piece is a child of the board, so the cell's board-local centre is used directly, even
    // for row or column -1; only the depth changes, from 0 to 3.
    const engine::Vector3 at = CellPosition(r, c);
    piece->transform().SetLocalPosition({at.x, at.y, 3.0f});
    piece->transform().SetLocalScale(1.0f);
    frameElements.emplace_back(piece);
}

void BoardController::DestroyFrame() {
    for (const engine::Ref<engine::GameObject>& piece : frameElements) {
        // A piece may already be gone by now, in which case its reference gives null and there is
        // nothing to destroy.
        if (engine::GameObject* object = piece.get()) {
            engine().Destroy(object);
        }
    }
    frameElements.clear();
}
