/*
 * Converts between packed little-endian bytes and typed values, in both directions. Reads check
 * the element type first and then decode by offset, while the builders size the byte buffer before
 * filling it. On little-endian machines Int32 data is copied as one block; elsewhere it is put
 * together byte by byte, with the same result.
 */
#include "engine/nrbf/NrbfPrimitiveElements.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

namespace {

// Starting from zero leaves the bytes above `width` clear, so the bytes 01 02 at width 2 give
// 0x0201. `width` must not exceed 8.
uint64_t LoadLittleEndian(const uint8_t* p, size_t width) {
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, width);
    } else {
        for (size_t i = 0; i < width; ++i) {
            v |= uint64_t{p[i]} << (8 * i);
        }
    }
    return v;
}

// Bits above `width` are dropped silently; FromValues checks for them before it calls this.
void StoreLittleEndian(uint64_t v, size_t width, uint8_t* p) {
    for (size_t i = 0; i < width; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

// The index is not checked and must be below the element count.
Value PrimitiveSpan::At(size_t index) const {
    const size_t width = StoredSize(type_);
    return Value::Primitive(type_, LoadLittleEndian(bytes_.data() + index * width, width));
}

std::optional<std::vector<int32_t>> PrimitiveSpan::Int32s() const {
    // An empty span passes whatever its type, since it holds no element that could be wrong.
    if (type_ != PrimitiveType::Int32 && !bytes_.empty()) {
        return std::nullopt;
    }
    std::vector<int32_t> out(size());
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector or span may have a null data pointer, which memcpy must not be given
        // even for zero bytes.
        if (!out.empty()) {
            std::memcpy(out.data(), bytes_.data(), out.size() * sizeof(int32_t));
        }
    } else {
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<int32_t>(LoadLittleEndian(bytes_.data() + 4 * i, 4));
        }
    }
    return out;
}

std::optional<std::vector<bool>> PrimitiveSpan::Booleans() const {
    if (type_ != PrimitiveType::Boolean && !bytes_.empty()) {
        return std::nullopt;
    }
    // vector<bool> packs its elements into bits, so the bytes cannot be copied as a block.
    std::vector<bool> out(bytes_.size());
    for (size_t i = 0; i < bytes_.size(); ++i) {
        out[i] = bytes_[i] != 0;
    }
    return out;
}

bool PrimitiveSpan::CopyTo(std::span<int32_t> out) const {
    if (type_ != PrimitiveType::Int32 && !bytes_.empty()) {
        return false;
    }
    // The shorter side sets the count; cells of `out` beyond it keep their values, and the result
    // is still true.
    const size_t count = std::min(out.size(), size());
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) {
            std::memcpy(out.data(), bytes_.data(), count * sizeof(int32_t));
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<int32_t>(LoadLittleEndian(bytes_.data() + 4 * i, 4));
        }
    }
    return true;
}

bool PrimitiveSpan::CopyTo(std::span<bool> out) const {
    if (type_ != PrimitiveType::Boolean && !bytes_.empty()) {
        return false;
    }
    const size_t count = std::min(out.size(), bytes_.size());
    for (size_t i = 0; i < count; ++i) {
        // Any nonzero byte becomes true; copying the raw byte could leave a bool with an invalid
        // representation.
        out[i] = bytes_[i] != 0;
    }
    return true;
}

PrimitiveElements PrimitiveElements::Int32s(std::span<const int32_t> values) {
    PrimitiveElements out(PrimitiveType::Int32);
    out.bytes_.resize(values.size() * sizeof(int32_t));
    if constexpr (std::endian::native == std::endian::little) {
        if (!values.empty()) {
            std::memcpy(out.bytes_.data(), values.data(), out.bytes_.size());
        }
    } else {
        for (size_t i = 0; i < values.size(); ++i) {
            StoreLittleEndian(static_cast<uint32_t>(values[i]), 4, out.bytes_.data() + 4 * i);
        }
    }
    return out;
}

PrimitiveElements PrimitiveElements::Booleans(const std::vector<bool>& values) {
    PrimitiveElements out(PrimitiveType::Boolean);
    out.bytes_.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        out.bytes_[i] = values[i] ? 1 : 0;
    }
    return out;
}

std::optional<PrimitiveElements> PrimitiveElements::FromValues(PrimitiveType type,
                                                               std::span<const Value> values) {
    const size_t width = StoredSize(type);
    // With no fixed width there is no offset at which to place an element.
    if (width == 0) {
        return std::nullopt;
    }
    PrimitiveElements out(type);
    out.bytes_.resize(values.size() * width);
    for (size_t i = 0; i < values.size(); ++i) {
        // One unsuitable value rejects the whole run. The width test comes first because shifting
        // 64 bits by 64 is undefined. At width 4, bits 0x100000000 shifted by 32 leave 1 and are
        // refused, so a negative Int32 must come zero-extended: 0xFFFFFFFF passes for -1.
        if (!values[i].IsPrimitive() || values[i].primitiveType() != type ||
            (width < 8 && values[i].bits() >> (8 * width) != 0)) {
            return std::nullopt;
        }
        StoreLittleEndian(values[i].bits(), width, out.bytes_.data() + i * width);
    }
    return out;
}

Value PrimitiveElements::At(size_t index) const {
    return view().At(index);
}

}  // namespace engine::nrbf
