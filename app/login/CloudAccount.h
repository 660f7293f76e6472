#pragma once

#include <functional>

// What the login windows ask of the cloud side of the game: the backend sign-in with the
// social network's current access token (DatabaseManager::AuthenticateWithFacebook), leaving
// the cloud (DatabaseManager::Disconnect: the profile goes offline and the queue is emptied),
// and the download of the player's own picture (FacebookManager::FetchPlayerProfilePicture).
// The windows call these and nothing else, so a test can script each answer.
//
// The sign-in's callback gets true for an error, false for success, always in a later frame.
class CloudAccount {
public:
    using SignInDone = std::function<void(bool error)>;

    struct Calls {
        std::function<void(SignInDone)> authenticateWithFacebook;
        std::function<void()> disconnect;
        std::function<void()> fetchPlayerProfilePicture;
    };

    CloudAccount() = delete;

    static void AuthenticateWithFacebook(SignInDone done);
    static void Disconnect();
    static void FetchPlayerProfilePicture();

    // Puts `calls` in place of the game's own (a test's script) and returns the ones it
    // replaces; an empty member leaves the game's own call for that one.
    static Calls Replace(Calls calls);
};
