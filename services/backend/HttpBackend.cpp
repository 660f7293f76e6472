#include "services/backend/HttpBackend.h"

#include <utility>

#include "engine/platform/Log.h"
#include "services/backend/BackendReplies.h"

namespace services::backend {

namespace {

constexpr const char* kAvailable = "Available";
constexpr long kUnauthenticated = 401;

// A function's name goes into the address: letters, digits and '_' only.
bool IsFunctionName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

FunctionResult Refused(CallStatus status, std::string error) {
    FunctionResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

HttpBackend::HttpBackend(http::GameServerSettings settings)
    : settings_(std::move(settings)), session_(BackendSession::Load()) {}

HttpBackend::~HttpBackend() = default;

void HttpBackend::Shutdown() {
    worker_.Shutdown();
}

http::HttpRequest HttpBackend::Post(const std::string& path, std::string body,
                                    const std::string& bearer) const {
    http::HttpRequest request;
    request.method = http::HttpRequest::Method::Post;
    request.url = settings_.url + path;
    request.body = std::move(body);
    request.bearer = bearer;
    request.timeout = settings_.callTimeout;
    return request;
}

void HttpBackend::CheckDependencies(std::function<void(bool, std::string)> done) {
    const bool usable = http::GameServerSettings::UsableUrl(settings_.url).has_value();
    callbacks_.Post([done = std::move(done), usable] {
        done(usable, usable ? kAvailable : "no address of the game's server");
    });
}

void HttpBackend::SetAuthStateListener(std::function<void(bool)> listener) {
    listener_ = std::move(listener);
    TellListener();
}

// The state as it stands when the listener hears it, so that two changes in one frame end
// in what they left.
void HttpBackend::TellListener() {
    callbacks_.Post([this] {
        if (listener_) {
            listener_(session_.has_value());
        }
    });
}

std::optional<BackendUser> HttpBackend::CurrentUser() const {
    if (!session_) {
        return std::nullopt;
    }
    return session_->user;
}

void HttpBackend::SignInWithSocialToken(const std::string& accessToken,
                                        std::function<void(SignInResult)> done) {
    const nlohmann::json body = {{"accessToken", accessToken}};
    worker_.Submit(Post("/auth/signInWithSocialToken",
                        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), ""),
                   [this, done = std::move(done)](http::HttpReply reply) {
                       SignInReply read = ReadSignInReply(reply);
                       if (read.session) {
                           // A user signed in before is replaced by this one; a failed sign-in
                           // leaves whoever was signed in as they were.
                           session_ = std::move(read.session);
                           session_->Save();
                           // The listener hears of it before the caller does, as the sign-in's
                           // answer is already a frame after the call.
                           if (listener_) {
                               listener_(true);
                           }
                       } else if (read.result.status == CallStatus::Faulted) {
                           engine::Log::Warning("backend: sign-in failed: " + read.result.error);
                       }
                       done(std::move(read.result));
                   });
}

void HttpBackend::SignOut() {
    if (!session_) {
        return;
    }
    const std::string token = std::move(session_->token);
    session_.reset();
    BackendSession::Remove();
    TellListener();
    // The server forgets the token too; the game has let go of it whatever the answer.
    if (!worker_.shutDown()) {
        worker_.Submit(Post("/auth/signOut", "{}", token), [](http::HttpReply reply) {
            if (!reply.Succeeded() && reply.outcome != http::HttpReply::Outcome::Aborted) {
                engine::Log::Warning("backend: the server did not hear of the sign-out: " +
                                     http::DescribeFailure(reply));
            }
        });
    }
}

void HttpBackend::CallFunction(const std::string& name, const nlohmann::json& data,
                               std::function<void(FunctionResult)> done) {
    std::optional<FunctionResult> refused;
    std::string body;
    if (worker_.shutDown()) {
        refused = Refused(CallStatus::Cancelled, "the backend client was shut down");
    } else if (!session_) {
        refused = Refused(CallStatus::Faulted, "nobody is signed in");
    } else if (!IsFunctionName(name)) {
        refused = Refused(CallStatus::Faulted, "no function is called that");
    } else {
        try {
            body = nlohmann::json{{"data", data}}.dump();
        } catch (const nlohmann::json::exception&) {
            refused = Refused(CallStatus::Faulted, "the call's data is not whole UTF-8");
        }
    }
    if (refused) {
        callbacks_.Post([done = std::move(done), result = std::move(*refused)] { done(result); });
        return;
    }
    worker_.Submit(Post("/functions/" + name, std::move(body), session_->token),
                   [this, token = session_->token, done = std::move(done)](http::HttpReply reply) {
                       if (reply.outcome == http::HttpReply::Outcome::Answered &&
                           reply.status == kUnauthenticated) {
                           EndRefusedSession(token);
                       }
                       done(ReadFunctionReply(reply));
                   });
}

// The server no longer knows the session's token (its records were reset, or the token was
// signed out elsewhere): the session is over, as a hosted backend ends a user whose token it
// cannot renew, and the listener hears of it, rather than every call failing for good.
void HttpBackend::EndRefusedSession(const std::string& token) {
    if (!session_ || session_->token != token) {
        return;  // signed out or in again since the call went out
    }
    engine::Log::Warning("backend: the server no longer knows this session; signed out");
    session_.reset();
    BackendSession::Remove();
    if (listener_) {
        listener_(false);
    }
}

}  // namespace services::backend
