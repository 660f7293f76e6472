/*
 * Writes the event-analytics calls down as records in a sink and passes pushes on to the game's
 * handlers. The calls pack their arguments into a JSON object and go through Record.
 * SetPushHandlers and SetPushEnabled also end in UpdateInboxWatch, which starts or stops the inbox
 * watcher; a push from the watcher, or one given as JSON text, reaches the handlers through
 * DeliverPush. pushMutex_ guards the handlers, so they can be replaced while a push is being
 * delivered.
 */
#include "services/analytics/LocalEventAnalytics.h"

#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace services::analytics {

namespace {

// Starting from object() makes an empty map come out as {} rather than null.
nlohmann::json ToJson(const EventParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : parameters) {
        std::visit([&object, &name](const auto& v) { object[name] = v; }, value);
    }
    return object;
}

nlohmann::json ToJson(const ResourceMap& resources) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, count] : resources) {
        object[name] = count;
    }
    return object;
}

}  // namespace

LocalEventAnalytics::LocalEventAnalytics(std::shared_ptr<AnalyticsRecordSink> sink,
                                         std::optional<PushInboxSettings> pushInbox)
    : sink_(std::move(sink)), pushInbox_(std::move(pushInbox)) {}

LocalEventAnalytics::~LocalEventAnalytics() {
    // The watcher's callback uses this object, so the watcher goes first, while the other members
    // are still alive.
    watcher_.reset();
}

// Without a sink the record is dropped, so the callers need no check of their own.
void LocalEventAnalytics::Record(std::string call, std::string event, nlohmann::json parameters) {
    if (sink_) {
        sink_->Write({kService, std::move(call), std::move(event), std::move(parameters)});
    }
}

void LocalEventAnalytics::Initialize(const std::string& appId, const std::string& secret) {
    // Only whether the id and the secret were given is recorded, so neither value ends up in the
    // log. A list of pairs that each start with a text becomes a JSON object, not an array.
    Record("initialize", {}, {{"appIdGiven", !appId.empty()}, {"secretGiven", !secret.empty()}});
}

void LocalEventAnalytics::CustomEvent(const std::string& name, const EventParameters& parameters) {
    Record("customEvent", name, ToJson(parameters));
}

void LocalEventAnalytics::StartProgressionEvent(const std::string& progressionId) {
    // An explicit object, because {} here would make a JSON null.
    Record("progressionStart", progressionId, nlohmann::json::object());
}

void LocalEventAnalytics::EndProgressionEvent(const std::string& progressionId,
                                              const ProgressionEnd& end) {
    Record("progressionEnd", progressionId,
           {{"success", end.success},
            {"duration", end.duration},
            {"spent", ToJson(end.spent)},
            {"earned", ToJson(end.earned)}});
}

void LocalEventAnalytics::LevelUp(int32_t level, const ResourceMap& resources) {
    Record("levelUp", {}, {{"level", level}, {"resources", ToJson(resources)}});
}

void LocalEventAnalytics::VirtualPurchase(const std::string& itemId, const std::string& itemType,
                                          int32_t amount, int32_t price,
                                          const std::string& currency) {
    Record("virtualPurchase", {},
           {{"itemId", itemId},
            {"itemType", itemType},
            {"amount", amount},
            {"price", price},
            {"currency", currency}});
}

void LocalEventAnalytics::CurrencyAccrual(int32_t amount, const std::string& currency,
                                          AccrualType type) {
    // The type is written by name, so the order of the enum's values does not matter to a reader
    // of the log.
    Record("currencyAccrual", {},
           {{"amount", amount}, {"currency", currency}, {"type", AccrualTypeName(type)}});
}

void LocalEventAnalytics::SocialNetworkConnect(SocialNetwork network) {
    Record("socialNetworkConnect", {}, {{"network", SocialNetworkName(network)}});
}

void LocalEventAnalytics::RealPayment(const std::string& transactionId, float price,
                                      const std::string& productName,
                                      const std::string& currencyCode) {
    Record("realPayment", {},
           {{"transactionId", transactionId},
            {"price", price},
            {"productName", productName},
            {"currencyCode", currencyCode}});
}

void LocalEventAnalytics::SetPushHandlers(PushHandlers handlers) {
    // Taken before the handlers are moved away below, and records only which of them are set.
    nlohmann::json given = {{"received", static_cast<bool>(handlers.received)},
                            {"opened", static_cast<bool>(handlers.opened)},
                            {"tokenFailed", static_cast<bool>(handlers.tokenFailed)},
                            {"tokenReceived", static_cast<bool>(handlers.tokenReceived)}};
    {
        // The lock ends with this block, because UpdateInboxWatch locks pushMutex_ again and would
        // deadlock if it were still held.
        std::lock_guard lock(pushMutex_);
        pushHandlers_ = std::move(handlers);
    }
    Record("setPushHandlers", {}, std::move(given));
    UpdateInboxWatch();
}

// Returns a copy, which the caller can use without the lock even if the handlers are replaced
// meanwhile.
PushHandlers LocalEventAnalytics::pushHandlers() const {
    std::lock_guard lock(pushMutex_);
    return pushHandlers_;
}

// Brings watcher_ in line with the current settings and may be called again at any change.
// Watching needs an inbox with a folder, push enabled and an opened or received handler; token
// handlers alone do not start it.
void LocalEventAnalytics::UpdateInboxWatch() {
    bool handled = false;
    {
        std::lock_guard lock(pushMutex_);
        handled =
            static_cast<bool>(pushHandlers_.opened) || static_cast<bool>(pushHandlers_.received);
    }
    const bool watch = pushInbox_.has_value() && pushInbox_->folder && pushEnabled_ && handled;
    if (!watch) {
        watcher_.reset();
        return;
    }
    // A running watcher is kept: DeliverPush fetches the handlers anew for each push, so new ones
    // need no restart.
    if (watcher_) {
        return;
    }
    try {
        watcher_ = std::make_unique<PushInboxWatcher>(
            pushInbox_->folder, [this](const PushPayload& push) { DeliverPush(push); },
            pushInbox_->interval);
    } catch (const std::system_error& error) {
        engine::Log::Warning(std::string("push: the push inbox cannot be watched (") +
                             error.what() + ")");
    }
}

// Reads the text and hands the result to the other overload. Text that cannot be read ends here as
// Unreadable, while unreadable data entries cost only themselves: the push is still delivered
// without them.
PushDelivery LocalEventAnalytics::DeliverPush(std::string_view payloadJson) {
    std::string why;
    const std::optional<PushPayload> push = PushPayload::Read(payloadJson, &why);
    if (!push) {
        engine::Log::Warning("push: a push that is not one (" + why + ") is dropped");
        return PushDelivery::Unreadable;
    }
    if (!push->unreadableKeys.empty()) {
        engine::Log::Warning("push: " + std::to_string(push->unreadableKeys.size()) +
                             " data entries that are not texts are left out");
    }
    return DeliverPush(*push);
}

PushDelivery LocalEventAnalytics::DeliverPush(const PushPayload& push) {
    // The handlers are called outside the lock: one may take its time, or set new handlers.
    PushHandlers handlers = pushHandlers();
    // The two kinds do not stand in for each other: a receivedOnly push with only an opened
    // handler set gives NoHandler, and so does an ordinary push with only a received handler.
    if (push.receivedOnly) {
        if (!handlers.received) {
            return PushDelivery::NoHandler;
        }
        handlers.received(push.message.additionalData);
        return PushDelivery::Received;
    }
    if (!handlers.opened) {
        return PushDelivery::NoHandler;
    }
    handlers.opened(push.message, std::string());
    return PushDelivery::Opened;
}

void LocalEventAnalytics::SetPushSenderId(const std::string& senderId) {
    // As with the application id, only whether a sender id was given is kept.
    Record("setPushSenderId", {}, {{"senderIdGiven", !senderId.empty()}});
}

void LocalEventAnalytics::SetPushEnabled(bool enabled) {
    // Set before UpdateInboxWatch, which reads it to decide whether to watch.
    pushEnabled_ = enabled;
    Record("setPushEnabled", {}, {{"enabled", enabled}});
    UpdateInboxWatch();
}

void LocalEventAnalytics::SetPushIcons(const std::string& smallIcon, const std::string& largeIcon) {
    Record("setPushIcons", {}, {{"small", smallIcon}, {"large", largeIcon}});
}

// The sink is shared, so this also sends out what other services have buffered in it.
void LocalEventAnalytics::Flush() {
    if (sink_) {
        sink_->Flush();
    }
}

}  // namespace services::analytics
