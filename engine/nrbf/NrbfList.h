#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // A capacity below the element count is raised to it.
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

private:
    ObjectIndex MakeList(const std::string& typeName, const MemberType& itemsType,
                         const MemberType& elementType, std::vector<Value> items, size_t count,
                         ListShape shape);

    Graph& graph_;
    std::string mscorlib_;
    std::unordered_map<std::string, LayoutIndex> layouts_;     // by list type name
    std::unordered_map<std::string, ObjectIndex> emptyItems_;  // by list type name
};

// A list as a file holds it; only the first `size` items count.
struct ListView {
    const ArrayObject* items = nullptr;
    int32_t size = 0;
    int32_t version = 0;

    int32_t capacity() const { return static_cast<int32_t>(items->elements.size()); }
    std::span<const Value> elements() const {
        return {items->elements.data(), static_cast<size_t>(size)};
    }
};

// Checks that `list` refers to an object with an `_items` array, an Int32 `_size` between 0 and
// the array's length, and an Int32 `_version`.
Result<ListView> ViewList(const Graph& graph, const Value& list);
Result<std::vector<int32_t>> ReadInt32List(const Graph& graph, const Value& list);

}  // namespace engine::nrbf
