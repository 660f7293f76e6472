#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/NrbfFlatGraph.h"
#include "engine/nrbf/NrbfLimits.h"
#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

// System.Collections.Generic.List`1 as .NET stores it: a system class with the members `_items`
// (an array as long as the capacity), `_size` (the count) and `_version` (the modification
// count). The game's files hold lists of Int32 and lists of the game's own classes.
namespace engine::nrbf {

// The system library as .NET Framework 4 names it inside type names.
inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Collections.Generic.List`1[[<element>]]" for an assembly-qualified element type name.
std::string ListTypeName(std::string_view qualifiedElementName);

// What a list records beyond its elements.
struct ListShape {
    int32_t capacity = 0;
    int32_t version = 0;

    // A list filled by Add from empty: capacity 0, then 4, doubling as needed; one version per
    // Add.
    static ListShape GrownByAdd(size_t count);
};

// Builds lists in a graph. Lists of capacity 0 share one empty `_items` array per element type,
// as List<T>'s static empty array makes them do in .NET.
class ListBuilder {
public:
    explicit ListBuilder(Graph& graph, std::string mscorlib = std::string(kMscorlib));

    // The declared type of a member holding such a list.
    MemberType Int32ListType() const;
    MemberType ClassListType(std::string_view className, LibraryIndex library) const;

    // A capacity below the element count is raised to it; one above Limits::maxValues, which
    // no readable stream can hold, is cut to it.
    ObjectIndex MakeInt32List(std::span<const int32_t> values, ListShape shape);
    ObjectIndex MakeInt32List(std::span<const int32_t> values) {
        return MakeInt32List(values, ListShape::GrownByAdd(values.size()));
    }
    // `elements` are references to objects of class `className`, or nulls.
    ObjectIndex MakeClassList(std::string_view className, LibraryIndex library,
                              std::span<const Value> elements, ListShape shape);
    ObjectIndex MakeClassList(std::string_view className, LibraryIndex library,
                              std::span<const Value> elements) {
        return MakeClassList(className, library, elements, ListShape::GrownByAdd(elements.size()));
    }

    // Cuts the `_items` of every list built here to its count, as a list that was never grown
    // past its items would store it; false when no list had room to spare.
    bool TrimSpareCapacity();

private:
    ObjectIndex MakeList(const std::string& typeName, const MemberType& itemsType,
                         ArrayObject items, size_t count, ListShape shape);

    Graph& graph_;
    std::string mscorlib_;
    std::unordered_map<std::string, LayoutIndex> layouts_;     // by list type name
    std::unordered_map<std::string, ObjectIndex> emptyItems_;  // by list type name
    struct Spare {
        ObjectIndex items;
        size_t count;
    };
    std::vector<Spare> spare_;  // the `_items` arrays longer than their lists
};

// A list as a file holds it; only the first `size` items count. `Array` is the array type of
// the graph it was found in.
template <class Array>
struct BasicListView {
    const Array* items = nullptr;
    int32_t size = 0;
    int32_t version = 0;

    int32_t capacity() const { return static_cast<int32_t>(items->size()); }
    // The counted items of a list of objects; empty for a list of primitives.
    std::span<const Value> elements() const {
        if (items->HoldsPrimitives()) {
            return {};
        }
        return {items->elements.data(),
                std::min(items->elements.size(), static_cast<size_t>(size))};
    }
    // The counted items of a list of Int32; nullopt for a list of anything else.
    std::optional<std::vector<int32_t>> Int32s() const {
        if (!items->HoldsPrimitives()) {
            return AsInt32s(elements());
        }
        if (!items->elements.empty()) {
            return std::nullopt;
        }
        return items->primitives.view().First(static_cast<size_t>(size)).Int32s();
    }
};

// The bindings read lists from a FlatGraph; the data command and the tests from a Graph.
using ListView = BasicListView<ArrayView>;
using GraphListView = BasicListView<ArrayObject>;

// Checks that `list` refers to an object with an `_items` array, an Int32 `_size` between 0 and
// the array's length, and an Int32 `_version`.
Result<ListView> ViewList(const FlatGraph& graph, const Value& list);
Result<GraphListView> ViewList(const Graph& graph, const Value& list);
Result<std::vector<int32_t>> ReadInt32List(const FlatGraph& graph, const Value& list);
Result<std::vector<int32_t>> ReadInt32List(const Graph& graph, const Value& list);

}  // namespace engine::nrbf
