#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Little-endian writes into a growing buffer.
class ByteSink {
public:
    void Byte(uint8_t v) { bytes_.push_back(v); }

    void Unsigned(uint64_t v, size_t width) {
        const size_t at = bytes_.size();
        bytes_.resize(at + width);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes_.data() + at, &v, width);
        } else {
            for (size_t i = 0; i < width; ++i) {
                bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
    }

    void Int32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }

    void Append(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    // The shortest 7-bit encoding of the length, then the bytes, as .NET's BinaryWriter does.
    void LengthPrefixedString(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        while (length >= 0x80u) {
            bytes_.push_back(static_cast<uint8_t>(length | 0x80u));
            length >>= 7;
        }
        bytes_.push_back(static_cast<uint8_t>(length));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

    void Reserve(size_t size) { bytes_.reserve(size); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace engine::nrbf
