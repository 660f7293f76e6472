#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Little-endian writes into a growing buffer. The buffer grows by doubling ahead of the
// writes, so that a write is a bounds check and a copy of a few bytes. A profile is some ten
// thousand writes: the writes are kept inline, where the compiler would rather call them.
class ByteSink {
public:
    [[gnu::always_inline]] void Byte(uint8_t v) {
        if (size_ == bytes_.size()) [[unlikely]] {
            Grow(1);
        }
        bytes_.data()[size_++] = v;
    }

    [[gnu::always_inline]] void Unsigned(uint64_t v, size_t width) {
        uint8_t* p = Room(width);
        if constexpr (std::endian::native == std::endian::little) {
            // Sizes known here become single stores instead of a call to copy.
            switch (width) {
                case 1:
                    *p = static_cast<uint8_t>(v);
                    break;
                case 2:
                    std::memcpy(p, &v, 2);
                    break;
                case 4:
                    std::memcpy(p, &v, 4);
                    break;
                case 8:
                    std::memcpy(p, &v, 8);
                    break;
                default:
                    std::memcpy(p, &v, width);
            }
        } else {
            for (size_t i = 0; i < width; ++i) {
                p[i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
    }

    void Int32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }

    void Append(std::span<const uint8_t> bytes) {
        if (!bytes.empty()) {
            std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
        }
    }

    // The shortest 7-bit encoding of the length, then the bytes, as .NET's BinaryWriter does.
    void LengthPrefixedString(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        while (length >= 0x80u) {
            Byte(static_cast<uint8_t>(length | 0x80u));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        Append({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
    }

    size_t size() const { return size_; }
    // The bytes written; the sink is empty after.
    std::vector<uint8_t> Take() {
        bytes_.resize(size_);
        size_ = 0;
        return std::move(bytes_);
    }

private:
    [[gnu::always_inline]] uint8_t* Room(size_t count) {
        if (bytes_.size() - size_ < count) [[unlikely]] {
            Grow(count);
        }
        uint8_t* p = bytes_.data() + size_;
        size_ += count;
        return p;
    }
    void Grow(size_t count) {
        bytes_.resize(std::max({bytes_.size() * 2, size_ + count, size_t{4096}}));
    }

    std::vector<uint8_t> bytes_;  // as long as the room made, of which `size_` are written
    size_t size_ = 0;
};

}  // namespace engine::nrbf
