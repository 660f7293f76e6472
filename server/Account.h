#pragma once

#include <cstdint>
#include <string>

namespace server {

// One player of the social-network stand-in and the backend user it signs in as. The social
// id is digits only (the game puts it into picture file names); the user id is the backend's,
// the profile's online identity on the devices.
struct Account {
    int64_t socialId = 0;
    std::string name;
    std::string userId;

    std::string SocialIdText() const { return std::to_string(socialId); }
    bool operator==(const Account&) const = default;
};

}  // namespace server
