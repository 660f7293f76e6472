#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace engine::nrbf {

// Little-endian reads over a stream that never step past its end: each read either succeeds
// whole or fails and leaves the position where it was.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return offset_; }
    size_t remaining() const { return bytes_.size() - offset_; }

    bool ReadByte(uint8_t& out) {
        if (remaining() < 1) {
            return false;
        }
        out = bytes_[offset_++];
        return true;
    }

    // An unsigned little-endian number of `width` (at most 8) bytes.
    bool ReadUnsigned(size_t width, uint64_t& out) {
        if (remaining() < width) {
            return false;
        }
        switch (width) {
            case 1:
                out = bytes_[offset_];
                break;
            case 2:
                out = Load<uint16_t>();
                break;
            case 4:
                out = Load<uint32_t>();
                break;
            case 8:
                out = Load<uint64_t>();
                break;
            default:
                out = 0;
                for (size_t i = 0; i < width; ++i) {
                    out |= uint64_t{bytes_[offset_ + i]} << (8 * i);
                }
        }
        offset_ += width;
        return true;
    }

    bool ReadInt32(int32_t& out) {
        uint64_t v = 0;
        if (!ReadUnsigned(4, v)) {
            return false;
        }
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }

    // The 7-bit encoded length in front of every string: at most five bytes, at most INT32_MAX.
    bool Read7BitLength(uint32_t& out) {
        uint64_t v = 0;
        for (size_t i = 0; i < 5; ++i) {
            if (offset_ + i >= bytes_.size()) {
                return false;
            }
            const uint8_t b = bytes_[offset_ + i];
            v |= uint64_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80u) == 0) {
                if (v > 0x7FFFFFFFu) {
                    return false;
                }
                offset_ += i + 1;
                out = static_cast<uint32_t>(v);
                return true;
            }
        }
        return false;
    }

    // Eight bytes from `p` as a little-endian number; the caller has checked they are there.
    static uint64_t LoadLittleEndian64(const uint8_t* p) {
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, sizeof v);
        } else {
            for (size_t i = 0; i < sizeof v; ++i) {
                v |= uint64_t{p[i]} << (8 * i);
            }
        }
        return v;
    }

    // The next byte's address, for a caller that reads what it has checked is there.
    const uint8_t* here() const { return bytes_.data() + offset_; }
    // Steps over `count` bytes the caller has checked are there.
    void Skip(size_t count) { offset_ += count; }

    // An unsigned number of `width` (1, 2, 4 or 8) bytes the caller has checked are there.
    uint64_t LoadUnchecked(size_t width) {
        uint64_t out = 0;
        switch (width) {
            case 1:
                out = bytes_[offset_];
                break;
            case 2:
                out = Load<uint16_t>();
                break;
            case 4:
                out = Load<uint32_t>();
                break;
            default:
                out = Load<uint64_t>();
                break;
        }
        offset_ += width;
        return out;
    }

    bool ReadBytes(size_t count, std::string& out) {
        if (remaining() < count) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), count);
        offset_ += count;
        return true;
    }

private:
    // Sizes known at compile time let this become one load on little-endian machines.
    template <typename T>
    T Load() const {
        T v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, bytes_.data() + offset_, sizeof v);
        } else {
            for (size_t i = 0; i < sizeof v; ++i) {
                v = static_cast<T>(v | (T{bytes_[offset_ + i]} << (8 * i)));
            }
        }
        return v;
    }

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace engine::nrbf
