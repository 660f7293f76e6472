#include "app/FirebaseManager.h"

FirebaseManager& FirebaseManager::instance() {
    // Never destroyed, so it is there for whatever runs last, on any thread.
    static FirebaseManager* manager = new FirebaseManager();
    return *manager;
}
