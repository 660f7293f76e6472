#include "app/login/CloudAccount.h"

#include <utility>

#include "engine/core/Engine.h"

namespace {

// The backend sign-in, the disconnect and the picture come with the cloud sync. Until then a
// sign-in fails, in a later frame as a real one would answer, and the player sees the
// connection-error window; there is nothing to disconnect and no picture to fetch.
void SignInUnavailable(CloudAccount::SignInDone done) {
    if (engine::Engine* running = engine::Engine::TryGet()) {
        running->mainThread().Post([done = std::move(done)] { done(true); });
    }
}

CloudAccount::Calls& Current() {
    static CloudAccount::Calls calls;
    return calls;
}

}  // namespace

void CloudAccount::AuthenticateWithFacebook(SignInDone done) {
    if (const auto& call = Current().authenticateWithFacebook) {
        call(std::move(done));
    } else {
        SignInUnavailable(std::move(done));
    }
}

void CloudAccount::Disconnect() {
    if (const auto& call = Current().disconnect) {
        call();
    }
}

void CloudAccount::FetchPlayerProfilePicture() {
    if (const auto& call = Current().fetchPlayerProfilePicture) {
        call();
    }
}

CloudAccount::Calls CloudAccount::Replace(Calls calls) {
    return std::exchange(Current(), std::move(calls));
}
