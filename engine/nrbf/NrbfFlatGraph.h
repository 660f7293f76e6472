#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfPrimitiveElements.h"
#include "engine/nrbf/NrbfValue.h"

// The object graph of one stream as the bindings read it: every object in one table, the
// members of all class objects and the elements of all object arrays in one pool of values,
// and strings and primitive arrays left in the stream's own bytes, which it refers to and so
// must not outlive. Reading a profile so allocates a handful of buffers instead of a few per
// object, and copies no element. It cannot be changed: ToGraph gives the Graph to change and
// write, with the same object indices, which owns its copies.
namespace engine::nrbf {

struct ClassView {
    LayoutIndex layout = 0;
    std::span<const Value> members;  // in the order of the layout's members
    bool nested = false;
};

struct ArrayView {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::span<const int32_t> lengths;      // one per dimension
    std::span<const int32_t> lowerBounds;  // one per dimension for the Offset types, else empty
    MemberType elementType;
    std::span<const Value> elements;  // arrays of a non-primitive element type, row order
    PrimitiveSpan primitives;         // arrays of a primitive element type, row order

    bool HoldsPrimitives() const { return elementType.binaryType == BinaryType::Primitive; }
    size_t size() const { return HoldsPrimitives() ? primitives.size() : elements.size(); }
    Value ElementAt(size_t index) const {
        return HoldsPrimitives() ? primitives.At(index) : elements[index];
    }
};

class FlatGraph {
public:
    FlatGraph() = default;
    FlatGraph(FlatGraph&&) = default;
    FlatGraph& operator=(FlatGraph&&) = default;
    // The views point into this graph's buffers, which a copy would not share.
    FlatGraph(const FlatGraph&) = delete;
    FlatGraph& operator=(const FlatGraph&) = delete;

    std::vector<std::string> libraries;
    std::vector<ClassLayout> layouts;
    std::vector<std::string> decimalTexts;
    ObjectIndex root = 0;

    size_t objectCount() const { return objects_.size(); }
    // The id the object had in the stream; 0 for an index out of range.
    int32_t StreamIdOf(ObjectIndex index) const;

    // Each is nullptr (nullopt) when the index or value is not a reference to that kind.
    std::optional<std::string_view> StringAt(ObjectIndex index) const {
        const Entry* entry = EntryOf(index, Kind::String);
        return entry ? std::optional<std::string_view>(strings_[entry->index]) : std::nullopt;
    }
    const ClassView* ClassAt(ObjectIndex index) const {
        const Entry* entry = EntryOf(index, Kind::Class);
        return entry ? &classes_[entry->index] : nullptr;
    }
    const ArrayView* ArrayAt(ObjectIndex index) const {
        const Entry* entry = EntryOf(index, Kind::Array);
        return entry ? &arrays_[entry->index] : nullptr;
    }
    std::optional<std::string_view> StringAt(const Value& value) const {
        return value.IsReference() ? StringAt(value.reference()) : std::nullopt;
    }
    const ClassView* ClassAt(const Value& value) const {
        return value.IsReference() ? ClassAt(value.reference()) : nullptr;
    }
    const ArrayView* ArrayAt(const Value& value) const {
        return value.IsReference() ? ArrayAt(value.reference()) : nullptr;
    }
    const std::string* DecimalText(const Value& value) const;

    const ClassLayout& LayoutOf(const ClassView& object) const { return layouts[object.layout]; }
    // The member of that name; nullptr when the class has no such member.
    const Value* FindMember(const ClassView& object, std::string_view name) const;

    Graph ToGraph() const;

private:
    friend class FlatGraphReader;

    enum class Kind : uint8_t { String, Class, Array };
    // Sixteen bytes, so that finding an entry by index is a shift.
    struct alignas(16) Entry {
        Kind kind;
        uint32_t index;  // into strings_, classes_ or arrays_
        int32_t streamId;
    };
    // Where an array's parts lie while the buffers still grow; made views once they stop.
    struct ArrayExtent {
        uint32_t firstDimension;
        uint32_t rank;
        uint32_t firstElement;  // into values_, or decoded_ for Char and Decimal arrays
        uint32_t count;
        bool lowerBounds;
        bool decoded;
    };

    const Entry* EntryOf(ObjectIndex index, Kind kind) const {
        return index < objects_.size() && objects_[index].kind == kind ? &objects_[index] : nullptr;
    }
    void MakeViews();

    std::vector<Entry> objects_;
    std::vector<std::string_view> strings_;
    std::vector<ClassView> classes_;
    std::vector<uint32_t> classFirsts_;
    std::vector<ArrayView> arrays_;
    std::vector<ArrayExtent> arrayExtents_;
    std::vector<Value> values_;
    std::vector<int32_t> dimensions_;  // lengths, then lower bounds, of every array
    std::span<const uint8_t> bytes_;   // the stream, which the caller keeps
    std::vector<uint8_t> decoded_;     // elements of Char and Decimal arrays
};

}  // namespace engine::nrbf
