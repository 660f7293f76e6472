#pragma once

#include "services/CallbackQueue.h"
#include "services/backend/BackendService.h"

namespace services::backend {

// The backend of a game that has none to reach: its dependency check fails, so the game runs
// without cloud sync; nobody is ever signed in and every call faults.
class UnreachableBackend final : public BackendService {
public:
    void CheckDependencies(std::function<void(bool ok, std::string status)> done) override;
    void SetAuthStateListener(std::function<void(bool signedIn)> listener) override;
    std::optional<BackendUser> CurrentUser() const override { return std::nullopt; }
    void SignInWithSocialToken(const std::string& accessToken,
                               std::function<void(SignInResult)> done) override;
    void SignOut() override {}
    void CallFunction(const std::string& name, const nlohmann::json& data,
                      std::function<void(FunctionResult)> done) override;

private:
    CallbackQueue callbacks_;
};

}  // namespace services::backend
