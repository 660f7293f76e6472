/*
 * Turns the JSON replies of the cloud functions into typed values, or into an error text that
 * names the offending key. Every reader goes through Stamp first, which also settles that the
 * reply is a dictionary, so the readers can look up their own keys afterwards. The first problem
 * found ends the reading, and no partly filled result is returned.
 */
#include "app/sync/CloudReplies.h"

#include <limits>
#include <string>

namespace {

using nlohmann::json;

engine::Result<int64_t> Stamp(const json& reply, const std::string& key = "saveTimestamp") {
    using Read = engine::Result<int64_t>;
    // Tested first so that a list or a text is reported as the wrong kind of reply rather than as
    // one with a missing key.
    if (!reply.is_object()) {
        return Read::Fail("the reply is not a dictionary");
    }
    const auto found = reply.find(key);
    if (found == reply.end()) {
        return Read::Fail("no \"" + key + "\"");
    }
    // Must come before the signed test: the JSON library counts unsigned numbers as integers too,
    // and reading one above the signed maximum as int64_t would wrap. 9223372036854775808, one
    // past the maximum, is refused here.
    if (found->is_number_unsigned()) {
        const uint64_t stamp = found->get<uint64_t>();
        if (stamp > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Read::Fail("\"" + key + "\" does not fit 64 bits");
        }
        return Read::Ok(static_cast<int64_t>(stamp));
    }
    if (!found->is_number_integer()) {
        return Read::Fail("\"" + key + "\" is not an integer: " + found->dump());
    }
    return Read::Ok(found->get<int64_t>());
}

}  // namespace

engine::Result<CloudReplies::ValidProfile> CloudReplies::ReadValidProfile(const json& reply) {
    using Read = engine::Result<ValidProfile>;
    const engine::Result<int64_t> stamp = Stamp(reply);
    if (!stamp) {
        return Read::Fail(stamp.error());
    }
    const auto valid = reply.find("isValidProfile");
    // A missing key and a value such as 1 or "true" end in the same error.
    if (valid == reply.end() || !valid->is_boolean()) {
        return Read::Fail("\"isValidProfile\" is not a boolean");
    }
    return Read::Ok({valid->get<bool>(), *stamp});
}

engine::Result<int64_t> CloudReplies::ReadSaved(const json& reply) {
    return Stamp(reply);
}

engine::Result<CloudReplies::Updated> CloudReplies::ReadUpdated(const json& reply) {
    using Read = engine::Result<Updated>;
    const engine::Result<int64_t> stamp = Stamp(reply);
    if (!stamp) {
        return Read::Fail(stamp.error());
    }
    Updated updated{*stamp, std::nullopt};
    // Only a missing key counts as "not said". A key that is present but null goes through Stamp
    // and fails the whole reply.
    if (reply.contains("previousSaveTimestamp")) {
        const engine::Result<int64_t> previous = Stamp(reply, "previousSaveTimestamp");
        if (!previous) {
            return Read::Fail(previous.error());
        }
        updated.previousSaveTimestamp = *previous;
    }
    return Read::Ok(updated);
}

engine::Result<CloudReplies::Download> CloudReplies::ReadDownload(const json& reply) {
    using Read = engine::Result<Download>;
    const engine::Result<int64_t> stamp = Stamp(reply);
    if (!stamp) {
        return Read::Fail(stamp.error());
    }
    for (const char* part : {"profileData", "levelsData"}) {
        const auto found = reply.find(part);
        if (found == reply.end() || !found->is_object()) {
            return Read::Fail(std::string("\"") + part + "\" is not a dictionary");
        }
    }
    // at() throws on a missing key; the loop above has ruled that out for both.
    return Read::Ok({*stamp, reply.at("profileData"), reply.at("levelsData")});
}
