/*
 * Refuses logins and graph requests with one fixed error, posted to callbacks_ rather than called
 * from inside the request.
 */
#include "services/social/UnreachableSocialNetwork.h"

#include <utility>

namespace services::social {

namespace {
constexpr const char* kNoNetwork = "no social network to reach";
}

void UnreachableSocialNetwork::Init(std::function<void()> done) {
    initialized_ = true;
    callbacks_.Post(std::move(done));
}

// `cancelled` stays false, so the caller sees a failure and not a player who turned the sign-in
// down.
void UnreachableSocialNetwork::LogIn(std::function<void(LoginResult)> done) {
    callbacks_.Post([done = std::move(done)] { done({false, kNoNetwork}); });
}

void UnreachableSocialNetwork::GraphGet(const std::string& /*query*/,
                                        std::function<void(GraphResult)> done) {
    callbacks_.Post([done = std::move(done)] { done({{}, {}, kNoNetwork}); });
}

}  // namespace services::social
