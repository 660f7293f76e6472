/*
 * Builds the object graph of a LevelFile and turns it into bytes. Write hands a GraphBuilder to
 * VisitLevelFields, as Read does with its LevelMembers, so the grid and list methods here must
 * keep the names and argument order of the reader's. Each array or list is added to the graph
 * first and then tied to a member name of the root, and Finish closes the root under the class
 * name.
 */
#include "level/LevelFile.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfMemberTypes.h"
#include "engine/nrbf/NrbfRootBuilder.h"
#include "level/LevelFields.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ListShape;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectIndex;
using engine::nrbf::PrimitiveElements;
using engine::nrbf::Value;

// The root's members of every kind a level has; the single values and the objectives are the
// shared builder's.
class GraphBuilder : public engine::nrbf::RootBuilder {
public:
    using RootBuilder::RootBuilder;

    // Primitive grids go in typed, to be written in one copy.
    void BoolGrid(std::string_view name, const Array2D<bool>& grid) {
        PrimitiveElements cells(engine::nrbf::PrimitiveType::Boolean);
        // Each bool becomes one element of the byte buffer, 0 or 1.
        cells.bytes().assign(grid.begin(), grid.end());
        AddGrid(name, MemberType::SystemClass("System.Boolean[,]"), grid, std::move(cells));
    }

    void IntGrid(std::string_view name, const Array2D<int32_t>& grid) {
        AddGrid(name, MemberType::SystemClass("System.Int32[,]"), grid,
                PrimitiveElements::Int32s(grid.cells()));
    }

    void QueueGrid(std::string_view name, const Array2D<std::optional<std::vector<int32_t>>>& grid,
                   const std::map<LevelFile::Cell, LevelFile::ListLayout>& layouts) {
        std::vector<Value> cells;
        cells.reserve(grid.size());
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.columns(); ++c) {
                const auto& items = grid(r, c);
                if (!items) {
                    // A cell without a queue still needs an entry, because cells are placed by
                    // position: leaving it out would shift every later queue by one.
                    cells.emplace_back();
                    continue;
                }
                // Most lists need no entry in `layouts`; a cell that is not found passes no
                // layout, and MakeList then works one out from the item count.
                const auto layout = layouts.find({r, c});
                cells.push_back(Value::Reference(
                    MakeList(*items, layout == layouts.end() ? std::nullopt
                                                             : std::optional(layout->second))));
            }
        }
        const MemberType element = lists().Int32ListType();
        // The array's type name is the element's with "[,]" added, the two-dimensional form that
        // "System.Int32[,]" has above.
        AddGrid(name, MemberType::SystemClass(element.className + "[,]"), element, grid.rows(),
                grid.columns(), std::move(cells));
    }

    void IntList(std::string_view name, const std::vector<int32_t>& items,
                 const std::optional<LevelFile::ListLayout>& layout) {
        AddObject(name, lists().Int32ListType(), MakeList(items, layout));
    }

private:
    // Primitive cells carry their own element type; the overload for Value cells has to be told
    // it.
    template <class T>
    void AddGrid(std::string_view name, MemberType type, const Array2D<T>& grid,
                 PrimitiveElements cells) {
        AddObject(name, std::move(type),
                  graph().AddArray(
                      ArrayObject::Rectangular({grid.rows(), grid.columns()}, std::move(cells))));
    }
    void AddGrid(std::string_view name, MemberType type, MemberType element, int rows, int columns,
                 std::vector<Value> cells) {
        AddObject(name, std::move(type),
                  graph().AddArray(ArrayObject::Rectangular(std::move(element), {rows, columns},
                                                            std::move(cells))));
    }
    ObjectIndex MakeList(const std::vector<int32_t>& items,
                         const std::optional<LevelFile::ListLayout>& layout) {
        // A stored layout wins even where it differs from normal growth, which keeps a rewritten
        // file identical. Without one, three items get capacity 4 and version 3.
        const auto shape = layout ? ListShape{layout->capacity, layout->version}
                                  : ListShape::GrownByAdd(items.size());
        return lists().MakeInt32List(items, shape);
    }
};

}  // namespace

engine::nrbf::Result<std::vector<uint8_t>> LevelFile::Write() const {
    // The view points into this object's own `library`, which outlives the builder.
    GraphBuilder m(library.empty() ? kGameLibrary : std::string_view(library));
    VisitLevelFields(m, *this);
    return m.Finish(kClassName);
}
