#pragma once

#include <atomic>
#include <string>

namespace services::backend {
class BackendService;
}

// The hosted backend's client: whether it is ready and whether a backend user is signed in.
// A plain single instance, made on first use and never destroyed. The dependency check that
// sets `ready` may finish on another thread, hence the atomics.
//
// The client is the service hub's backend (on this desktop the game's own server); Autch and
// Functions hand out the one in use, so that a backend a test put in its place is the one
// the game talks to.
//
//     FirebaseManager::instance().Init();   // once, at start-up
//     if (FirebaseManager::instance().ReadyAndAuthenticated()) { ... }
class FirebaseManager {
public:
    static FirebaseManager& instance();

    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    // Starts the backend client's dependency check, unless the client is ready already or a
    // check is still running. When it succeeds the sign-in handler listens to the client and
    // the client is ready for the rest of the run; when it fails the run has no cloud sync.
    void Init();
    // The client's sign-in state changed (or was told as it stands at start).
    void AuthStateChanged(bool signedIn);

    bool Ready() const { return ready; }
    bool Authenticated() const { return authenticated; }
    bool ReadyAndAuthenticated() const { return ready && authenticated; }
    // The authentication and callable-functions handles: the backend client in use.
    services::backend::BackendService& Autch() const;
    services::backend::BackendService& Functions() const;

    // Tests set the client's state directly; a later Init starts afresh.
    void SetForTests(bool isReady, bool isAuthenticated) {
        ready = isReady;
        authenticated = isAuthenticated;
        checking = false;
    }

    // The dependency check succeeded (and the handles are set).
    std::atomic<bool> ready{false};
    // The backend has a signed-in user.
    std::atomic<bool> authenticated{false};

private:
    FirebaseManager() = default;

    void DependenciesChecked(bool ok, const std::string& status);

    // A dependency check is running: a second Init waits for it rather than start another.
    std::atomic<bool> checking{false};
};
