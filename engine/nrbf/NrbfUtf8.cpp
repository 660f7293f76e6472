#include "engine/nrbf/NrbfUtf8.h"

#include <cstdint>
#include <cstring>

namespace engine::nrbf {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Names are nearly always ASCII: eight bytes at a time while they are.
        if (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const uint8_t lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        size_t extra = 0;
        uint8_t low = 0x80;   // the allowed range of the second byte, which rules out overlong
        uint8_t high = 0xBF;  // forms, surrogates and code points past U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - p) <= extra || p[1] < low || p[1] > high) {
            return false;
        }
        for (size_t i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += extra + 1;
    }
    return true;
}

}  // namespace engine::nrbf
