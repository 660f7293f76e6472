/*
 * Every answer here is fixed, but it goes through callbacks_ instead of being given inside the
 * call, so the callback runs from the queue as a real backend's does.
 */
#include "services/backend/UnreachableBackend.h"

#include <utility>

namespace services::backend {

namespace {
constexpr const char* kNoBackend = "no backend to reach";
}

void UnreachableBackend::CheckDependencies(std::function<void(bool, std::string)> done) {
    callbacks_.Post([done = std::move(done)] { done(false, kNoBackend); });
}

// The listener is moved into the posted closure and not kept: it hears false once, and with no
// sign-in possible there is no later change to tell.
void UnreachableBackend::SetAuthStateListener(std::function<void(bool)> listener) {
    callbacks_.Post([listener = std::move(listener)] { listener(false); });
}

void UnreachableBackend::SignInWithSocialToken(const std::string& /*accessToken*/,
                                               std::function<void(SignInResult)> done) {
    callbacks_.Post([done = std::move(done)] { done({CallStatus::Faulted, {}, kNoBackend}); });
}

void UnreachableBackend::CallFunction(const std::string& /*name*/, const nlohmann::json& /*data*/,
                                      std::function<void(FunctionResult)> done) {
    callbacks_.Post([done = std::move(done)] {
        done({CallStatus::Faulted, {}, false, kNoBackend});
    });
}

}  // namespace services::backend
