// Signing the backend user in with the player's social-network account, and out again: the
// backend user's id becomes the profile's online identity.

#include <string>
#include <utility>

#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"
#include "services/ServiceHub.h"
#include "services/backend/BackendService.h"

using services::backend::CallStatus;
using services::backend::SignInResult;

void DatabaseManager::AuthenticateWithFacebook(Callback callback) {
    if (signingIn) {
        // One sign-in at a time; the login window asks for no second one while it waits.
        if (callback) {
            callback(true);
        }
        return;
    }
    signingIn = true;
    signInStarted_ = false;
    signInCallback_ = std::move(callback);
    StartSignInWhenIdle();
}

void DatabaseManager::AuthenticateWithApple(const std::string& /*clientId*/,
                                            const std::string& /*userId*/,
                                            const std::string& /*authorizationCode*/,
                                            Callback callback) {
    if (callback) {
        callback(true);
    }
}

void DatabaseManager::AuthenticateWithGoogle(const std::string& /*authCode*/,
                                             const std::string& /*displayName*/,
                                             const std::string& /*redirectUri*/,
                                             const std::string& /*userId*/, Callback callback) {
    if (callback) {
        callback(true);
    }
}

// The sign-in goes out only once the chain before it has had its reply: its account may be
// about to change under that chain, and the backend gets one call at a time.
void DatabaseManager::StartSignInWhenIdle() {
    if (!signingIn || signInStarted_ || busy || callsInFlight > 0) {
        return;
    }
    signInStarted_ = true;
    ++callsInFlight;
    // The token goes from one client to the other and nowhere else: not into the log, the
    // profile or the queue.
    services::ServiceHub::Backend().SignInWithSocialToken(
        services::ServiceHub::Social().AccessToken(), [this](SignInResult result) {
            if (callsInFlight > 0) {
                --callsInFlight;
            }
            SignInReplied(result);
        });
}

void DatabaseManager::SignInReplied(const SignInResult& result) {
    Callback callback = std::exchange(signInCallback_, nullptr);
    signingIn = false;
    signInStarted_ = false;
    bool failed = true;
    switch (result.status) {
        case CallStatus::Completed:
            if (result.user.userId.empty()) {
                SyncLog::Trace("sign-in gave no user");
                break;
            }
            SyncLog::Trace([&] {
                return "signed in as " + result.user.displayName + " (" + result.user.userId + ")";
            });
            ProcessAuthentication(result.user.userId);
            failed = false;
            break;
        case CallStatus::Cancelled:
            SyncLog::Trace("sign-in canceled");
            break;
        case CallStatus::Faulted:
            SyncLog::Trace([&] { return "sign-in error: " + result.error; });
            break;
    }
    if (callback) {
        callback(failed);
    }
}

void DatabaseManager::ProcessAuthentication(const std::string& userId) {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    const bool wasOnline = profile.onlineProfile;
    const std::string previousId = profile.onlineProfileId;
    profile.onlineProfile = true;
    profile.onlineProfileId = userId;
    profiles.Save();
    if (wasOnline && previousId != userId) {
        SyncLog::Trace("must switch to another profile");
        // What was queued belongs to the other account; a reply still on its way for it
        // must not land on this one.
        transactions.ClearAll();
        SaveTransactions();
        switchToAnotherProfile = true;
        LetChainGo();
    } else if (!wasOnline && profile.removeAds) {
        // Bought while offline: the server hears of it as a purchase. Otherwise its "no ad
        // removal" would take the purchase back at the merge that comes next.
        DeltaEvent(TQD::REMOVEADS, 1);
    }
    mustCheckProfileOnServer = true;
}

void DatabaseManager::Disconnect() {
    services::ServiceHub::Backend().SignOut();
    ProfileManager& profiles = ProfileManager::instance();
    profiles.profile.onlineProfile = false;
    profiles.profile.onlineProfileId.clear();
    transactions.ClearAll();
    transactions.timestamp = 0;
    // A switch not merged yet belonged to the account just left: the next sign-in, whatever
    // its account, keeps the local progress and merges it.
    switchToAnotherProfile = false;
    LetChainGo();
    profiles.Save();
    SaveTransactions();
}
