/*
 * Plays a backend inside the process, one call at a time through a fixed path. A call is counted
 * as in flight and recorded, then its "before" action runs, then one script step is taken, and the
 * result is worked out at once. Answer alone decides whether that result is posted to the callback
 * queue, held or dropped. Script steps and actions wait in separate queues per name, and a call
 * with no step left gets the server's own answer.
 */
#include "services/backend/FakeBackendService.h"

#include <algorithm>
#include <utility>

namespace services::backend {

using nlohmann::json;

void FakeBackendService::CancelNext(const std::string& name) {
    scripts_[name].push_back({Outcome::Cancel, {}, {}});
}

void FakeBackendService::FaultNext(const std::string& name, std::string error) {
    scripts_[name].push_back({Outcome::Fault, {}, std::move(error)});
}

void FakeBackendService::ReplyNext(const std::string& name, json reply) {
    scripts_[name].push_back({Outcome::Reply, std::move(reply), {}});
}

void FakeBackendService::UnreadableNext(const std::string& name, std::string error) {
    scripts_[name].push_back({Outcome::Unreadable, {}, std::move(error)});
}

void FakeBackendService::HoldNext(const std::string& name) {
    scripts_[name].push_back({Outcome::Hold, {}, {}});
}

void FakeBackendService::DropNext(const std::string& name) {
    scripts_[name].push_back({Outcome::Drop, {}, {}});
}

// Kept apart from scripts_, so an action uses up no script step: BeforeNext and FaultNext of one
// name both apply to the same call.
void FakeBackendService::BeforeNext(const std::string& name, std::function<void()> action) {
    before_[name].push_back(std::move(action));
}

void FakeBackendService::ReleaseHeld() {
    // held_ is emptied before the first reply is posted. The released calls still count as in
    // flight until their replies run, because the decrement sits inside each stored callback.
    for (std::function<void()>& reply : std::exchange(held_, {})) {
        callbacks_.Post(std::move(reply));
    }
}

void FakeBackendService::ForgetUnanswered() {
    // Must come before the clear, as it reads the size of held_. Replies already posted are left
    // in the count since they lower it themselves: with 4 in flight, 1 held and 2 dropped, 1
    // remains.
    inFlight_ -= static_cast<int>(held_.size()) + dropped_;
    held_.clear();
    dropped_ = 0;
}

// Six faults apply to whatever name is given; IsValidProfile adds three and DownloadProfile four.
std::vector<std::pair<std::string, json>> FakeBackendService::MalformedReplies(
    const std::string& name) {
    std::vector<std::pair<std::string, json>> replies = {
        {"not a dictionary", json::array({1, 2})},
        {"a text", "saved"},
        {"no saveTimestamp", json::object()},
        {"saveTimestamp a text", {{"saveTimestamp", "7"}}},
        {"saveTimestamp a fraction", {{"saveTimestamp", 7.5}}},
        {"saveTimestamp null", {{"saveTimestamp", nullptr}}},
    };
    if (name == "IsValidProfile") {
        // The object replies get the function's other keys in good form, so that the timestamp
        // stays the one thing wrong with them. The list and the text are no objects and cannot
        // take a key.
        for (auto& [what, reply] : replies) {
            if (reply.is_object()) {
                reply["isValidProfile"] = true;
            }
        }
        replies.push_back({"no isValidProfile", {{"saveTimestamp", 7}}});
        replies.push_back(
            {"isValidProfile a text", {{"isValidProfile", "true"}, {"saveTimestamp", 7}}});
        replies.push_back(
            {"isValidProfile a number", {{"isValidProfile", 1}, {"saveTimestamp", 7}}});
    }
    if (name == "DownloadProfile") {
        const json levels = {{"L_1", {{"PS", true}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}};
        const json profile = FakeProfileServer::NewProfileData();
        for (auto& [what, reply] : replies) {
            if (reply.is_object()) {
                reply["profileData"] = profile;
                reply["levelsData"] = levels;
            }
        }
        replies.push_back({"no profileData", {{"saveTimestamp", 7}, {"levelsData", levels}}});
        replies.push_back(
            {"profileData a list",
             {{"saveTimestamp", 7}, {"profileData", json::array()}, {"levelsData", levels}}});
        replies.push_back({"no levelsData", {{"saveTimestamp", 7}, {"profileData", profile}}});
        replies.push_back(
            {"levelsData a text",
             {{"saveTimestamp", 7}, {"profileData", profile}, {"levelsData", "L_1"}}});
    }
    return replies;
}

void FakeBackendService::SetSignedIn(std::optional<BackendUser> user) {
    user_ = std::move(user);
    // Told even when the user is the same as before, unlike a sign-in, which tells only of a
    // change.
    TellListener();
}

void FakeBackendService::SetDependencyCheck(bool ok, std::string status) {
    dependenciesOk_ = ok;
    dependencyStatus_ = std::move(status);
}

std::vector<std::string> FakeBackendService::CallNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        names.push_back(call.name);
    }
    return names;
}

int FakeBackendService::CountOf(const std::string& name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& call) { return call.name == name; }));
}

void FakeBackendService::CheckDependencies(std::function<void(bool, std::string)> done) {
    // The answer is copied when the check is asked for, so a later SetDependencyCheck does not
    // alter one already waiting. The check is neither recorded as a call nor counted as in flight.
    callbacks_.Post([done = std::move(done), ok = dependenciesOk_, status = dependencyStatus_] {
        done(ok, status);
    });
}

void FakeBackendService::SetAuthStateListener(std::function<void(bool)> listener) {
    listener_ = std::move(listener);
    // A new listener is told the present state without waiting for a change.
    TellListener();
}

void FakeBackendService::TellListener() {
    if (listener_) {
        // The state is fixed now, but the listener is looked up when the callback runs. It may
        // have been cleared by then, and calling an empty std::function throws, hence the second
        // test.
        callbacks_.Post([this, signedIn = user_.has_value()] {
            if (listener_) {
                listener_(signedIn);
            }
        });
    }
}

void FakeBackendService::SignInWithSocialToken(const std::string& accessToken,
                                               std::function<void(SignInResult)> done) {
    Started(kSignIn);
    signInTokens_.push_back(accessToken);
    // The record names the user from before this sign-in, so a first sign-in is kept with "".
    calls_.push_back({kSignIn, json(), user_ ? user_->userId : ""});
    // Runs before the step is taken and before signInAs_ is read, so the action can still change
    // how this very call ends.
    RunBefore(kSignIn);
    const Step step = NextStep(kSignIn);
    SignInResult result;
    switch (step.outcome) {
        case Outcome::Cancel:
            result = {CallStatus::Cancelled, {}, "cancelled"};
            break;
        case Outcome::Fault:
        case Outcome::Unreadable:
            result = {CallStatus::Faulted, {}, step.error};
            break;
        // Server, Reply, Hold and Drop all come here. The user therefore changes at once even when
        // the answer is held or dropped, and the JSON of a Reply step is not used.
        default:
            if (accessToken.empty() || !signInAs_) {
                result = {CallStatus::Faulted, {}, "UNAUTHENTICATED: no such account"};
            } else {
                result = {CallStatus::Completed, *signInAs_, {}};
                // Compared before user_ is overwritten. Only the id counts: the same id with a new
                // display name replaces the user without telling the listener.
                const bool changed = !user_ || user_->userId != signInAs_->userId;
                user_ = signInAs_;
                if (changed) {
                    TellListener();
                }
            }
            break;
    }
    Answer(step.outcome, [done = std::move(done), result] { done(result); });
}

void FakeBackendService::SignOut() {
    // Counts each request, also with nobody signed in; the listener hears only of a real change.
    ++signOuts_;
    if (user_) {
        user_.reset();
        TellListener();
    }
}

void FakeBackendService::CallFunction(const std::string& name, const json& data,
                                      std::function<void(FunctionResult)> done) {
    Started(name);
    calls_.push_back({name, data, user_ ? user_->userId : ""});
    RunBefore(name);
    const Step step = NextStep(name);
    FunctionResult result;
    switch (step.outcome) {
        case Outcome::Cancel:
            result = {CallStatus::Cancelled, {}, false, "cancelled"};
            break;
        case Outcome::Fault:
            result = {CallStatus::Faulted, {}, false, step.error};
            break;
        case Outcome::Unreadable:
            result = {CallStatus::Faulted, {}, true, step.error};
            break;
        case Outcome::Reply:
            result = {CallStatus::Completed, step.reply, false, {}};
            break;
        // Hold and Drop differ from Server only in delivery. The server changes its records now,
        // and a held reply keeps the answer of this moment whatever happens before it is released.
        case Outcome::Server:
        case Outcome::Hold:
        case Outcome::Drop:
            // Read after the action ran: if that action signed the user out, the call faults here
            // although its record still names them.
            if (!user_) {
                result = {CallStatus::Faulted, {}, false, "UNAUTHENTICATED: nobody signed in"};
                break;
            }
            const FakeProfileServer::Answer answer = server_.Handle(name, data, user_->userId);
            result = answer.ok ? FunctionResult{CallStatus::Completed, answer.reply, false, {}}
                               : FunctionResult{CallStatus::Faulted, {}, false, answer.error};
            break;
    }
    Answer(step.outcome, [done = std::move(done), result] { done(result); });
}

FakeBackendService::Step FakeBackendService::NextStep(const std::string& name) {
    const auto found = scripts_.find(name);
    if (found == scripts_.end() || found->second.empty()) {
        // A default Step has the outcome Server.
        return {};
    }
    Step step = std::move(found->second.front());
    found->second.pop_front();
    return step;
}

void FakeBackendService::RunBefore(const std::string& name) {
    const auto found = before_.find(name);
    if (found == before_.end() || found->second.empty()) {
        return;
    }
    // Taken out of the queue before it runs. An action that itself makes a call of the same name
    // would otherwise find itself at the front again and recurse.
    std::function<void()> action = std::move(found->second.front());
    found->second.pop_front();
    action();
}

void FakeBackendService::Started(const std::string& name) {
    // Tested before the increment, so the number in the text counts the other calls and not this
    // one.
    if (inFlight_ > 0) {
        overlaps_.push_back(name + " while " + std::to_string(inFlight_) + " in flight");
    }
    ++inFlight_;
}

void FakeBackendService::Answer(Outcome delivery, std::function<void()> reply) {
    auto delivered = [this, reply = std::move(reply)] {
        // Lowered before the reply runs, so a call started from inside the reply, as in a chain,
        // is not recorded as an overlap.
        --inFlight_;
        reply();
    };
    switch (delivery) {
        case Outcome::Hold:
            held_.push_back(std::move(delivered));
            break;
        case Outcome::Drop:
            // The callback is discarded, so nothing lowers inFlight_ for this call until
            // ForgetUnanswered does. Calls made before that are recorded as overlaps.
            ++dropped_;
            break;
        // Cancelled and faulted calls are posted too, so a caller does not get its callback from
        // inside its own call.
        default:
            callbacks_.Post(std::move(delivered));
            break;
    }
}

}  // namespace services::backend
