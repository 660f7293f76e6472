#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Account.h"
#include "server/ServerLog.h"
#include "server/ServerStorage.h"
#include "server/WallClock.h"

namespace server {

// The four callable functions of the signed-in user: "IsValidProfile", "AddNewProfile",
// "UpdateProfile" and "DownloadProfile". The caller's account names the record; nothing else
// can. The argument is read whole before the database is touched, and each change runs in one
// transaction with its stamp made there, so a call that fails stores nothing.
class CloudFunctions {
public:
    CloudFunctions(ServerStorage& storage, MillisClock clock, ServerLog& log);

    static bool IsFunction(std::string_view name);

    // The reply's "result". Throws FunctionError for a malformed argument (InvalidArgument), an
    // unknown function or a missing record (NotFound); StorageError when the database failed.
    nlohmann::ordered_json Call(std::string_view name, const Account& caller,
                                const nlohmann::json& data);

private:
    nlohmann::ordered_json AddNewProfile(const Account& caller, const nlohmann::json& data);
    nlohmann::ordered_json UpdateProfile(const Account& caller, const nlohmann::json& data);

    ServerStorage& storage_;
    MillisClock clock_;
    ServerLog& log_;
};

}  // namespace server
