/*
 * Forwards each call to a replacement function when one is set, and otherwise to the database or
 * Facebook manager. The replacements sit in one static set shared by the whole program, and
 * Replace swaps that set as a whole.
 */
#include "app/login/CloudAccount.h"

#include <utility>

#include "app/FacebookManager.h"
#include "app/sync/DatabaseManager.h"

namespace {

CloudAccount::Calls& Current() {
    static CloudAccount::Calls calls;
    return calls;
}

}  // namespace

void CloudAccount::AuthenticateWithFacebook(SignInDone done) {
    if (const auto& call = Current().authenticateWithFacebook) {
        call(std::move(done));
    } else {
        DatabaseManager::instance().AuthenticateWithFacebook(std::move(done));
    }
}

void CloudAccount::Disconnect() {
    if (const auto& call = Current().disconnect) {
        call();
    } else {
        DatabaseManager::instance().Disconnect();
    }
}

void CloudAccount::FetchPlayerProfilePicture() {
    if (const auto& call = Current().fetchPlayerProfilePicture) {
        call();
    } else {
        FacebookManager::instance().FetchPlayerProfilePicture();
    }
}

CloudAccount::Calls CloudAccount::Replace(Calls calls) {
    // The caller can restore the old set by passing it to Replace again.
    return std::exchange(Current(), std::move(calls));
}
