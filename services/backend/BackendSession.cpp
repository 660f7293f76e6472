/*
 * Keeps the signed-in user between runs as one flat JSON object of three texts in the data folder.
 * Save writes the whole object, Load checks its shape before it fills a session, and Remove
 * deletes it. Load turns each failure it meets into "nobody signed in", so its caller has one case
 * to handle beside success.
 */
#include "services/backend/BackendSession.h"

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"

namespace services::backend {

namespace {

// The type is tested before get_ref, which throws on a value that is not a string; the order of
// the conditions matters.
bool IsText(const nlohmann::json& object, const char* key, bool mayBeEmpty) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() &&
           (mayBeEmpty || !found->get_ref<const std::string&>().empty());
}

}  // namespace

std::optional<BackendSession> BackendSession::Load() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    // Done before the existence test, so leftovers go even when no session is kept.
    folder.RemoveStaleTemporaries(kFileName);
    if (!folder.Exists(kFileName)) {
        return std::nullopt;
    }
    const engine::Result<std::string> text = folder.ReadText(kFileName);
    if (!text) {
        engine::Log::Warning("backend: the kept session cannot be read, so nobody is signed in: " +
                             text.error());
        return std::nullopt;
    }
    // With exceptions off, broken text gives a discarded value, for which is_object() is false. It
    // thus ends in the same branch as valid JSON of the wrong shape.
    const nlohmann::json stored = nlohmann::json::parse(text.value(), nullptr, false);
    if (!stored.is_object() || !IsText(stored, "token", false) ||
        !IsText(stored, "userId", false) || !IsText(stored, "displayName", true)) {
        engine::Log::Warning("backend: the kept session is not one, so nobody is signed in");
        return std::nullopt;
    }
    BackendSession session;
    session.token = stored["token"].get<std::string>();
    session.user.userId = stored["userId"].get<std::string>();
    session.user.displayName = stored["displayName"].get<std::string>();
    return session;
}

bool BackendSession::Save() const {
    const nlohmann::json stored = {
        {"token", token}, {"userId", user.userId}, {"displayName", user.displayName}};
    // The texts came from our server as JSON, so they are whole UTF-8; a broken one would
    // throw here, and is replaced rather than lose the session.
    const std::string text = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const engine::Status written = engine::DataFolder::Default().WriteAtomic(kFileName, text);
    if (!written) {
        engine::Log::Error("backend: the session could not be kept for the next start: " +
                           written.error());
        return false;
    }
    return true;
}

bool BackendSession::Remove() {
    const engine::Status removed = engine::DataFolder::Default().Delete(kFileName);
    if (!removed) {
        engine::Log::Error("backend: the kept session could not be removed: " + removed.error());
        return false;
    }
    return true;
}

}  // namespace services::backend
