#pragma once

#include <atomic>

// The hosted backend's client: whether it is ready and whether a backend user is signed in.
// A plain single instance, made on first use and never destroyed. The dependency check that
// sets `ready` may finish on another thread, hence the atomics.
//
// Init, the authentication and functions handles and the sign-in handler come with the cloud
// sync.
class FirebaseManager {
public:
    static FirebaseManager& instance();

    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    bool Ready() const { return ready; }
    bool Authenticated() const { return authenticated; }
    bool ReadyAndAuthenticated() const { return ready && authenticated; }

    // Tests set the client's state directly.
    void SetForTests(bool isReady, bool isAuthenticated) {
        ready = isReady;
        authenticated = isAuthenticated;
    }

    // The dependency check succeeded (and the handles are set).
    std::atomic<bool> ready{false};
    // The backend has a signed-in user.
    std::atomic<bool> authenticated{false};

private:
    FirebaseManager() = default;
};
