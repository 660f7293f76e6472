/*
 * Resolves the server address afresh on each call, treating an empty variable as unset; a value of
 * slashes alone gives an empty address.
 */
#include "app/title/ServerAddress.h"

#include <cstdlib>

namespace {

constexpr const char* kDefaultAddress = "http://127.0.0.1:47110";

}  // namespace

std::string ServerAddress() {
    const char* set = std::getenv("QUILLMERE_SERVER_URL");
    std::string address = set != nullptr && *set != '\0' ? set : kDefaultAddress;
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}
