#include "level/LevelFile.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "level/LevelFields.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassLayout;
using engine::nrbf::ClassObject;
using engine::nrbf::Error;
using engine::nrbf::Graph;
using engine::nrbf::Value;

std::string CellName(int row, int column) {
    return "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

// Reads the members of the root object one by one, by name; the first failure is kept and
// every later read does nothing.
class MemberReader {
public:
    MemberReader(const Graph& graph, const ClassObject& object) : graph_(graph), object_(object) {}

    const std::optional<Error>& error() const { return error_; }

    void Int(std::string_view name, int32_t& out) {
        if (const Value* v = Find(name)) {
            if (const auto i = v->AsInt32()) {
                out = *i;
            } else {
                Fail(name, "is not an Int32");
            }
        }
    }

    void Bool(std::string_view name, bool& out) {
        if (const Value* v = Find(name)) {
            if (const auto b = v->AsBoolean()) {
                out = *b;
            } else {
                Fail(name, "is not a Boolean");
            }
        }
    }

    void Float(std::string_view name, float& out) {
        if (const Value* v = Find(name)) {
            if (const auto f = v->AsSingle()) {
                out = *f;
            } else {
                Fail(name, "is not a Single");
            }
        }
    }

    template <size_t N>
    void IntArray(std::string_view name, std::array<int32_t, N>& out) {
        const ArrayObject* array = FindArray(name, 1);
        if (!array) {
            return;
        }
        const auto values = engine::nrbf::AsInt32s(array->elements);
        if (!values) {
            Fail(name, "holds values other than Int32");
        } else if (values->size() != N) {
            Fail(name,
                 "has " + std::to_string(values->size()) + " entries, not " + std::to_string(N));
        } else {
            std::copy(values->begin(), values->end(), out.begin());
        }
    }

    void BoolGrid(std::string_view name, Array2D<bool>& out) {
        const ArrayObject* array = FindArray(name, 2);
        if (!array) {
            return;
        }
        const auto values = engine::nrbf::AsBooleans(array->elements);
        if (!values) {
            Fail(name, "holds values other than Boolean");
            return;
        }
        out = Array2D<bool>(array->lengths[0], array->lengths[1]);
        std::copy(values->begin(), values->end(), out.begin());
    }

    void IntGrid(std::string_view name, Array2D<int32_t>& out) {
        const ArrayObject* array = FindArray(name, 2);
        if (!array) {
            return;
        }
        const auto values = engine::nrbf::AsInt32s(array->elements);
        if (!values) {
            Fail(name, "holds values other than Int32");
            return;
        }
        out = Array2D<int32_t>(array->lengths[0], array->lengths[1]);
        std::copy(values->begin(), values->end(), out.begin());
    }

    void IntList(std::string_view name, std::vector<int32_t>& out,
                 std::optional<LevelFile::ListLayout>& layout) {
        if (const Value* v = Find(name)) {
            ReadList(std::string(name), *v, out, layout);
        }
    }

    void QueueGrid(std::string_view name, Array2D<std::optional<std::vector<int32_t>>>& out,
                   std::map<LevelFile::Cell, LevelFile::ListLayout>& layouts) {
        const ArrayObject* array = FindArray(name, 2);
        if (!array) {
            return;
        }
        out = Array2D<std::optional<std::vector<int32_t>>>(array->lengths[0], array->lengths[1]);
        for (int r = 0; r < out.rows() && !error_; ++r) {
            for (int c = 0; c < out.columns() && !error_; ++c) {
                const Value& cell = array->elements[static_cast<size_t>(r * out.columns() + c)];
                if (cell.IsNull()) {
                    continue;
                }
                std::vector<int32_t> items;
                std::optional<LevelFile::ListLayout> layout;
                ReadList(std::string(name) + CellName(r, c), cell, items, layout);
                out(r, c) = std::move(items);
                if (layout) {
                    layouts.emplace(LevelFile::Cell{r, c}, *layout);
                }
            }
        }
    }

private:
    const Value* Find(std::string_view name) {
        if (error_) {
            return nullptr;
        }
        const Value* v = graph_.FindMember(object_, name);
        if (!v) {
            Fail(name, "is missing");
        }
        return v;
    }

    // An array of that rank whose lower bounds are 0, as C# arrays always are.
    const ArrayObject* FindArray(std::string_view name, size_t rank) {
        const Value* v = Find(name);
        if (!v) {
            return nullptr;
        }
        const ArrayObject* array = graph_.ArrayAt(*v);
        if (!array) {
            Fail(name, v->IsNull() ? "is null" : "is not an array");
            return nullptr;
        }
        if (array->lengths.size() != rank) {
            Fail(name, "is not an array of rank " + std::to_string(rank));
            return nullptr;
        }
        size_t count = 1;
        for (const int32_t length : array->lengths) {
            if (length < 0) {
                Fail(name, "has a negative length");
                return nullptr;
            }
            count *= static_cast<size_t>(length);
        }
        for (const int32_t bound : array->lowerBounds) {
            if (bound != 0) {
                Fail(name, "does not start at index 0");
                return nullptr;
            }
        }
        if (array->elements.size() != count) {
            Fail(name, "holds fewer or more elements than its lengths");
            return nullptr;
        }
        return array;
    }

    void ReadList(const std::string& name, const Value& value, std::vector<int32_t>& out,
                  std::optional<LevelFile::ListLayout>& layout) {
        const auto view = engine::nrbf::ViewList(graph_, value);
        if (!view) {
            Fail(name, view.error().message);
            return;
        }
        auto items = engine::nrbf::ReadInt32List(graph_, value);
        if (!items) {
            Fail(name, items.error().message);
            return;
        }
        out = std::move(*items);
        const LevelFile::ListLayout read{view->capacity(), view->version};
        if (read != LevelFile::ListLayout::GrownByAdd(out.size())) {
            layout = read;
        }
    }

    void Fail(std::string_view name, std::string what) {
        error_ = Error{std::string(name) + " " + what, 0};
    }

    const Graph& graph_;
    const ClassObject& object_;
    std::optional<Error> error_;
};

}  // namespace

engine::nrbf::Result<LevelFile> LevelFile::Read(std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadStream(bytes);
    if (!graph) {
        return graph.error();
    }
    const ClassObject* root = graph->ClassAt(graph->root);
    if (!root) {
        return Error{"the stream's root is not a class object", 0};
    }
    const ClassLayout& layout = graph->LayoutOf(*root);
    if (layout.name != LevelFile::kClassName) {
        return Error{
            "the stream holds a '" + layout.name + "', not a " + std::string(LevelFile::kClassName),
            0};
    }

    LevelFile file;
    if (layout.library && *layout.library < graph->libraries.size() &&
        graph->libraries[*layout.library] != kGameLibrary) {
        file.library = graph->libraries[*layout.library];
    }
    MemberReader m(*graph, *root);
    VisitLevelFields(m, file);
    if (m.error()) {
        return *m.error();
    }
    return file;
}
