#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/nrbf/NrbfRecords.h"

namespace engine::nrbf {

class Value;

// Bytes one element of an array of `type` takes in memory: its size on the wire, or 4 for a
// Char (its code point) and a Decimal (the index of its text); 0 for a type without values.
constexpr size_t StoredSize(PrimitiveType type) {
    if (type == PrimitiveType::Char || type == PrimitiveType::Decimal) {
        return 4;
    }
    return FixedSize(type);
}

// The elements of an array of one primitive type, back to back and little-endian, StoredSize
// bytes each. For every type but Char and Decimal these are the stream's own bytes, so an array
// is read and written in one copy instead of one value per element.
class PrimitiveSpan {
public:
    PrimitiveSpan() = default;
    PrimitiveSpan(PrimitiveType type, std::span<const uint8_t> bytes)
        : bytes_(bytes), type_(type) {}

    PrimitiveType type() const { return type_; }
    size_t size() const {
        const size_t width = StoredSize(type_);
        return width == 0 ? 0 : bytes_.size() / width;
    }
    bool empty() const { return size() == 0; }
    std::span<const uint8_t> bytes() const { return bytes_; }
    PrimitiveSpan view() const { return *this; }
    // The first `count` elements (all of them when there are fewer).
    PrimitiveSpan First(size_t count) const {
        return {type_, bytes_.first(std::min(count, size()) * StoredSize(type_))};
    }

    Value At(size_t index) const;
    // Nullopt unless the elements are of that type (no elements are of any type).
    std::optional<std::vector<int32_t>> Int32s() const;
    std::optional<std::vector<bool>> Booleans() const;
    // The elements copied into `out`, as many as both hold; false, copying nothing, unless
    // they are of that type.
    bool CopyTo(std::span<int32_t> out) const;
    bool CopyTo(std::span<bool> out) const;

private:
    std::span<const uint8_t> bytes_;
    PrimitiveType type_ = PrimitiveType::Null;
};

// Such elements owned, as an array of the object graph holds them.
class PrimitiveElements {
public:
    PrimitiveElements() = default;
    explicit PrimitiveElements(PrimitiveType type) : type_(type) {}

    static PrimitiveElements Int32s(std::span<const int32_t> values);
    static PrimitiveElements Booleans(const std::vector<bool>& values);
    // Nullopt when any value is not a primitive of `type`, or `type` has no values.
    static std::optional<PrimitiveElements> FromValues(PrimitiveType type,
                                                       std::span<const Value> values);

    PrimitiveSpan view() const { return {type_, bytes_}; }
    PrimitiveType type() const { return type_; }
    size_t size() const { return view().size(); }
    bool empty() const { return bytes_.empty(); }
    Value At(size_t index) const;
    std::optional<std::vector<int32_t>> Int32s() const { return view().Int32s(); }
    std::optional<std::vector<bool>> Booleans() const { return view().Booleans(); }

    // The raw elements, for a reader or writer that fills them in one go.
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    PrimitiveType type_ = PrimitiveType::Null;
};

}  // namespace engine::nrbf
