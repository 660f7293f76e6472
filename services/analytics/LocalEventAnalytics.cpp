#include "services/analytics/LocalEventAnalytics.h"

#include <utility>

namespace services::analytics {

namespace {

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

LocalEventAnalytics::LocalEventAnalytics(std::shared_ptr<AnalyticsRecordSink> sink)
    : sink_(std::move(sink)) {}

void LocalEventAnalytics::Record(std::string call, std::string event, nlohmann::json parameters) {
    if (sink_) {
        sink_->Write({kService, std::move(call), std::move(event), std::move(parameters)});
    }
}

void LocalEventAnalytics::Initialize(const std::string& appId, const std::string& secret) {
    Record("initialize", {}, {{"appIdGiven", !appId.empty()}, {"secretGiven", !secret.empty()}});
}

void LocalEventAnalytics::CustomEvent(const std::string& name, const EventParameters& parameters) {
    Record("customEvent", name, ToJson(parameters));
}

void LocalEventAnalytics::StartProgressionEvent(const std::string& progressionId) {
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
    pushHandlers_ = std::move(handlers);
    Record("setPushHandlers", {},
           {{"received", static_cast<bool>(pushHandlers_.received)},
            {"opened", static_cast<bool>(pushHandlers_.opened)},
            {"tokenFailed", static_cast<bool>(pushHandlers_.tokenFailed)},
            {"tokenReceived", static_cast<bool>(pushHandlers_.tokenReceived)}});
}

void LocalEventAnalytics::SetPushSenderId(const std::string& senderId) {
    Record("setPushSenderId", {}, {{"senderIdGiven", !senderId.empty()}});
}

void LocalEventAnalytics::SetPushEnabled(bool enabled) {
    Record("setPushEnabled", {}, {{"enabled", enabled}});
}

void LocalEventAnalytics::SetPushIcons(const std::string& smallIcon, const std::string& largeIcon) {
    Record("setPushIcons", {}, {{"small", smallIcon}, {"large", largeIcon}});
}

void LocalEventAnalytics::Flush() {
    if (sink_) {
        sink_->Flush();
    }
}

}  // namespace services::analytics
