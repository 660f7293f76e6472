#include "level/LevelFile.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfWriter.h"
#include "level/LevelFields.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassLayout;
using engine::nrbf::Graph;
using engine::nrbf::ListBuilder;
using engine::nrbf::ListShape;
using engine::nrbf::Member;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectIndex;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

MemberType BoolGridType() {
    return MemberType::SystemClass("System.Boolean[,]");
}
MemberType IntGridType() {
    return MemberType::SystemClass("System.Int32[,]");
}
MemberType IntType() {
    return MemberType::Primitive(PrimitiveType::Int32);
}
MemberType BoolType() {
    return MemberType::Primitive(PrimitiveType::Boolean);
}
MemberType FloatType() {
    return MemberType::Primitive(PrimitiveType::Single);
}
MemberType IntArrayType() {
    return MemberType::PrimitiveArray(PrimitiveType::Int32);
}

// Collects the root's members in declaration order, with the objects they refer to.
class GraphBuilder {
public:
    explicit GraphBuilder(std::string_view library)
        : library_(graph_.AddLibrary(std::string(library))), lists_(graph_) {}

    void Int(std::string_view name, int32_t v) { Add(name, IntType(), Value::Int32(v)); }
    void Bool(std::string_view name, bool v) { Add(name, BoolType(), Value::Boolean(v)); }
    void Float(std::string_view name, float v) { Add(name, FloatType(), Value::Single(v)); }

    template <size_t N>
    void IntArray(std::string_view name, const std::array<int32_t, N>& values) {
        AddObject(
            name, IntArrayType(),
            graph_.AddArray(ArrayObject::Single(IntType(), engine::nrbf::Int32Values(values))));
    }

    void BoolGrid(std::string_view name, const Array2D<bool>& grid) {
        std::vector<Value> cells;
        cells.reserve(grid.size());
        for (const bool b : grid.cells()) {
            cells.push_back(Value::Boolean(b));
        }
        AddGrid(name, BoolGridType(), BoolType(), grid.rows(), grid.columns(), std::move(cells));
    }

    void IntGrid(std::string_view name, const Array2D<int32_t>& grid) {
        AddGrid(name, IntGridType(), IntType(), grid.rows(), grid.columns(),
                engine::nrbf::Int32Values(grid.cells()));
    }

    void QueueGrid(std::string_view name, const Array2D<std::optional<std::vector<int32_t>>>& grid,
                   const std::map<LevelFile::Cell, LevelFile::ListLayout>& layouts) {
        std::vector<Value> cells;
        cells.reserve(grid.size());
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.columns(); ++c) {
                const auto& items = grid(r, c);
                if (!items) {
                    cells.emplace_back();
                    continue;
                }
                const auto layout = layouts.find({r, c});
                cells.push_back(Value::Reference(
                    MakeList(*items, layout == layouts.end() ? std::nullopt
                                                             : std::optional(layout->second))));
            }
        }
        const MemberType element = lists_.Int32ListType();
        AddGrid(name, MemberType::SystemClass(element.className + "[,]"), element, grid.rows(),
                grid.columns(), std::move(cells));
    }

    void IntList(std::string_view name, const std::vector<int32_t>& items,
                 const std::optional<LevelFile::ListLayout>& layout) {
        AddObject(name, lists_.Int32ListType(), MakeList(items, layout));
    }

    engine::nrbf::Result<std::vector<uint8_t>> Finish() {
        const auto layout = graph_.AddLayout(
            ClassLayout{std::string(LevelFile::kClassName), library_, std::move(members_), true});
        graph_.root = graph_.AddClass(layout, std::move(values_));
        return engine::nrbf::WriteStream(graph_);
    }

private:
    void Add(std::string_view name, MemberType type, Value value) {
        members_.push_back(Member{std::string(name), std::move(type)});
        values_.push_back(value);
    }
    void AddObject(std::string_view name, MemberType type, ObjectIndex object) {
        Add(name, std::move(type), Value::Reference(object));
    }
    void AddGrid(std::string_view name, MemberType type, MemberType element, int rows, int columns,
                 std::vector<Value> cells) {
        AddObject(name, std::move(type),
                  graph_.AddArray(ArrayObject::Rectangular(std::move(element), {rows, columns},
                                                           std::move(cells))));
    }
    ObjectIndex MakeList(const std::vector<int32_t>& items,
                         const std::optional<LevelFile::ListLayout>& layout) {
        const auto shape = layout ? ListShape{layout->capacity, layout->version}
                                  : ListShape::GrownByAdd(items.size());
        return lists_.MakeInt32List(items, shape);
    }

    Graph graph_;
    engine::nrbf::LibraryIndex library_;
    ListBuilder lists_;
    std::vector<Member> members_;
    std::vector<Value> values_;
};

}  // namespace

engine::nrbf::Result<std::vector<uint8_t>> LevelFile::Write() const {
    GraphBuilder m(library.empty() ? kGameLibrary : std::string_view(library));
    VisitLevelFields(m, *this);
    return m.Finish();
}
