#pragma once

#include <optional>
#include <string>

#include "services/backend/BackendService.h"

namespace services::backend {

// The signed-in backend user with the token that names them to the server, kept from one run
// to the next in "backendSession.json" in the data folder. The file is private: written whole
// through a temporary that only the player's account can read or write (mode 0600, in the
// data folder the game made owner-only), and removed at sign-out. The token is in it and in
// memory, and nowhere else: never in a log line, the profile or the sync queue.
struct BackendSession {
    static constexpr const char* kFileName = "backendSession.json";

    std::string token;
    BackendUser user;

    // The session kept in the data folder; nothing when there is none, or when the file is
    // not a session (logged without its content; the next sign-in replaces it).
    static std::optional<BackendSession> Load();
    // Replaces the file; false, logged, when it could not be written.
    bool Save() const;
    // False, logged, when a kept session could not be removed.
    static bool Remove();
};

}  // namespace services::backend
