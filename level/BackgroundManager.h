#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Picks a level's background picture: ten packaged templates per orientation, chosen by fixed
// ranges of levels.
class BackgroundManager {
public:
    // 1..10.
    static int32_t GetBackgroundId(int32_t levelNumber);

    // A fresh copy of "CGBackgrounds/BackgroundLandscape" / "CGBackgrounds/BackgroundPortrait"
    // followed by the level's background id, under `parent`; null (with a logged warning) when
    // no such template is registered.
    static engine::GameObject* LoadBackgroundLandscape(int32_t levelNumber,
                                                       engine::Transform* parent = nullptr);
    static engine::GameObject* LoadBackgroundPortrait(int32_t levelNumber,
                                                      engine::Transform* parent = nullptr);

    static std::string LandscapeTemplateName(int32_t levelNumber);
    static std::string PortraitTemplateName(int32_t levelNumber);
};
