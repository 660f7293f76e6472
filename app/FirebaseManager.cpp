/*
 * Brings up the backend client and tracks whether it is ready and signed in. Init launches the
 * dependency check, DependenciesChecked takes its answer and registers the sign-in listener, and
 * AuthStateChanged records what that listener reports.
 */
#include "app/FirebaseManager.h"

#include "engine/platform/Log.h"
#include "services/ServiceHub.h"

FirebaseManager& FirebaseManager::instance() {
    // Never destroyed, so it is there for whatever runs last, on any thread.
    static FirebaseManager* manager = new FirebaseManager();
    return *manager;
}

services::backend::BackendService& FirebaseManager::Autch() const {
    return services::ServiceHub::Backend();
}

services::backend::BackendService& FirebaseManager::Functions() const {
    return services::ServiceHub::Backend();
}

void FirebaseManager::Init() {
    // exchange sets the flag and returns its old value in one step, so of two calls arriving
    // together only one starts a check.
    if (ready || checking.exchange(true)) {
        return;
    }
    services::ServiceHub::Backend().CheckDependencies(
        [](bool ok, std::string status) { instance().DependenciesChecked(ok, status); });
}

void FirebaseManager::DependenciesChecked(bool ok, const std::string& status) {
    // Cleared on failure as well, so a later Init can start another check.
    checking = false;
    if (!ok) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
        return;
    }
    Autch().SetAuthStateListener([](bool signedIn) { instance().AuthStateChanged(signedIn); });
    ready = true;
}

void FirebaseManager::AuthStateChanged(bool signedIn) {
    authenticated = signedIn;
    engine::Log::Info(signedIn ? "Firebase user authenticated" : "Firebase user NOT authenticated");
}
