#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Account.h"
#include "server/ServerStorage.h"
#include "server/SessionStore.h"
#include "server/WallClock.h"

namespace server {

// The social network the game signs in with, stood in for by the server: a player signs in by
// name (the same name is the same account on every device) and gets an access token and a
// social id; with the token they can read their id and name and anyone's picture.
class SocialNetwork {
public:
    static constexpr size_t kMaxNameBytes = 32;
    static constexpr int kMaxPictureSize = 1024;

    SocialNetwork(ServerStorage& storage, SessionStore& sessions, MillisClock clock);

    // {"name": player name} -> {"accessToken", "userId", "name"}. The name is trimmed; one of
    // 1..32 bytes without control characters is taken, anything else is InvalidArgument.
    nlohmann::ordered_json SignIn(const nlohmann::json& body);
    // The graph's "me?fields=id,name": the fields asked for, of "id" and "name"; both when
    // none are named. An unknown field is InvalidArgument.
    nlohmann::ordered_json Me(const Account& caller, std::string_view fields) const;
    // The graph's "<who>/picture?type=square&height=H&width=W", who being "me" or a social id:
    // a square PNG of max(H, W) pixels (128 when neither is given), 1..1024. An unknown player
    // is NotFound, other parameters InvalidArgument.
    std::string Picture(const Account& caller, std::string_view who,
                        const std::optional<std::string>& type,
                        const std::optional<std::string>& height,
                        const std::optional<std::string>& width);

private:
    ServerStorage& storage_;
    SessionStore& sessions_;
    MillisClock clock_;
};

}  // namespace server
