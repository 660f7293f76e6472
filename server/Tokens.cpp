/*
 * Makes session tokens and user ids from OpenSSL's random generator, and hashes tokens for
 * storage. A failure of the generator or the digest throws, so no weak or partial value is
 * returned.
 */
#include "server/Tokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace server {

namespace {

// LooksLikeToken derives its length from this too, so changing it makes tokens already handed out
// fail that check.
constexpr size_t kTokenBytes = 32;
constexpr size_t kUserIdLength = 28;
constexpr char kHex[] = "0123456789abcdef";
constexpr char kIdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void RandomBytes(unsigned char* into, size_t count) {
    if (RAND_bytes(into, static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
}

// Writes the high half of each byte first, so 0xa7 becomes "a7".
std::string Hex(const unsigned char* bytes, size_t count) {
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string TokenHash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // The buffer fits the largest digest OpenSSL has; only the size bytes that SHA-256 filled, 32
    // of them, are encoded.
    return Hex(digest.data(), size);
}

bool LooksLikeToken(std::string_view text) {
    return text.size() == kTokenBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewUserId() {
    // Less one for the terminating zero, which leaves 62 characters.
    constexpr size_t alphabet = sizeof(kIdAlphabet) - 1;
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // letter is as likely as every other.
    constexpr unsigned limit = 256 - 256 % alphabet;
    std::string out;
    while (out.size() < kUserIdLength) {
        std::array<unsigned char, 32> bytes{};
        RandomBytes(bytes.data(), bytes.size());
        for (unsigned char b : bytes) {
            // With 62 characters the limit is 248, four full rounds. Byte 247 gives index 61, the
            // last character, while 248 to 255 are skipped because they would favour the first
            // eight. If skips leave the id short, the outer loop draws another 32 bytes.
            if (b < limit && out.size() < kUserIdLength) {
                out.push_back(kIdAlphabet[b % alphabet]);
            }
        }
    }
    return out;
}

}  // namespace server
