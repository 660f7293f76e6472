/*
 * Turns the bytes of a level stream into a LevelFile: parse the object graph, find the root of the
 * expected class, then let VisitLevelFields drive the LevelMembers methods that fill the fields.
 * Those methods return nothing; a failure is held in the member reader and checked once after the
 * visit, so a partly filled file is not handed out. A list's layout is kept only when it differs
 * from the one Write would choose by itself.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"
#include "level/LevelFields.h"

namespace {

using engine::nrbf::ArrayView;
using engine::nrbf::ClassLayout;
using engine::nrbf::Value;

std::string CellName(int row, int column) {
    return "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

// The root's members of every kind a level has, each one required; the single values and the
// objectives (of exactly their length) are the shared reader's.
class LevelMembers : public engine::nrbf::MemberReader {
public:
    using MemberReader::MemberReader;

    // The grid is filled aside and moved into `out` only when the copy succeeds, so a failed copy
    // leaves `out` as it was. IntGrid works the same way.
    void BoolGrid(std::string_view name, Array2D<bool>& out) {
        if (const ArrayView* array = Array(name, 2)) {
            Array2D<bool> grid(array->lengths[0], array->lengths[1]);
            if (CopyBooleans(name, *array, grid.cells())) {
                out = std::move(grid);
            }
        }
    }

    void IntGrid(std::string_view name, Array2D<int32_t>& out) {
        if (const ArrayView* array = Array(name, 2)) {
            Array2D<int32_t> grid(array->lengths[0], array->lengths[1]);
            if (CopyInt32s(name, *array, grid.cells())) {
                out = std::move(grid);
            }
        }
    }

    void IntList(std::string_view name, std::vector<int32_t>& out,
                 std::optional<LevelFile::ListLayout>& layout) {
        if (const Value* v = Find(name)) {
            ReadList(*v, out, layout, [&] { return std::string(name); });
        }
    }

    void QueueGrid(std::string_view name, Array2D<std::optional<std::vector<int32_t>>>& out,
                   std::map<LevelFile::Cell, LevelFile::ListLayout>& layouts) {
        const ArrayView* array = Array(name, 2);
        if (!array) {
            return;
        }
        // Each cell starts without a value. A null cell keeps that state, which sets "no queue"
        // apart from a queue with an empty list.
        out = Array2D<std::optional<std::vector<int32_t>>>(array->lengths[0], array->lengths[1]);
        for (int r = 0; r < out.rows() && !error(); ++r) {
            for (int c = 0; c < out.columns() && !error(); ++c) {
                // Elements lie row by row: with 9 columns, row 2 and column 3 is element 2 * 9 + 3
                // = 21.
                const Value& cell = array->elements[static_cast<size_t>(r * out.columns() + c)];
                if (cell.IsNull()) {
                    continue;
                }
                std::vector<int32_t> items;
                std::optional<LevelFile::ListLayout> layout;
                ReadList(cell, items, layout, [&] { return std::string(name) + CellName(r, c); });
                out(r, c) = std::move(items);
                if (layout) {
                    layouts.emplace(LevelFile::Cell{r, c}, *layout);
                }
            }
        }
    }

private:
    // `label()` names the list in a message.
    template <class Label>
    void ReadList(const Value& value, std::vector<int32_t>& out,
                  std::optional<LevelFile::ListLayout>& layout, Label label) {
        auto list = Int32ListAt(value, label);
        if (!list) {
            return;
        }
        out = std::move(list->second);
        const LevelFile::ListLayout read{list->first.capacity(), list->first.version};
        // The count comes from `out`, so this has to follow the move above. Five items added one
        // by one give capacity 8 and version 5: a list stored with those values leaves `layout`
        // unset, while one with capacity 16 is remembered.
        if (read != LevelFile::ListLayout::GrownByAdd(out.size())) {
            layout = read;
        }
    }
};

}  // namespace

engine::nrbf::Result<LevelFile> LevelFile::Read(std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadFlatGraph(bytes);
    if (!graph) {
        return graph.error();
    }
    const auto root = engine::nrbf::RootOfClass(*graph, kClassName);
    if (!root) {
        return root.error();
    }
    const ClassLayout& layout = graph->LayoutOf(**root);

    LevelFile file;
    // A root without a library, or with an index past the library table, leaves `library` empty,
    // and Write then names the game's own.
    if (layout.library && *layout.library < graph->libraries.size() &&
        graph->libraries[*layout.library] != kGameLibrary) {
        file.library = graph->libraries[*layout.library];
    }
    LevelMembers m(*graph, **root);
    VisitLevelFields(m, file);
    if (m.error()) {
        return *m.error();
    }
    return file;
}
