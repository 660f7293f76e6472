#pragma once

#include <string_view>

namespace engine {
class Engine;
}

// The templates of the service objects the application object makes at start-up: the
// advertising manager first of all, later the further analytics object and the
// event-analytics object.
//
//     engine.Instantiate(ServiceTemplates::kAdsManager, engine::Vector3{});
namespace ServiceTemplates {

inline constexpr std::string_view kAdsManager = "AdsManager";
inline constexpr std::string_view kFurtherAnalyticsObject = "FurtherAnalyticsObject";
inline constexpr std::string_view kDevToDevPersistenceObject = "DevToDevPersistenceObject";

void Register(engine::Engine& engine);

}  // namespace ServiceTemplates
