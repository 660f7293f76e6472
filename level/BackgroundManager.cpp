/*
 * Finds a level's background id in a fixed table and makes a copy of the template named after it.
 * Both loaders build their name from the same id, so the two orientations of a level match.
 */
#include "level/BackgroundManager.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

struct Range {
    int32_t lastLevel;
    int32_t id;
};

// Each range ends at its last level and starts after the one before it.
constexpr std::array<Range, 30> kRanges = {{
    {16, 10}, {31, 4},   {47, 2},  {61, 9},   {76, 8},   {90, 3},  {107, 1},  {121, 6},
    {138, 5}, {154, 7},  {170, 3}, {192, 10}, {224, 4},  {246, 5}, {262, 10}, {277, 4},
    {293, 2}, {307, 9},  {322, 8}, {336, 3},  {353, 1},  {367, 6}, {384, 5},  {400, 7},
    {416, 3}, {438, 10}, {470, 4}, {492, 5},  {508, 10}, {999, 4},
}};
// For levels past the last range, which ends at 999.
constexpr int32_t kIdFromLevel1000 = 1;

engine::GameObject* Load(const std::string& name, engine::Transform* parent) {
    // Without an engine the result is the same null and warning as for a missing template.
    engine::Engine* engine = engine::Engine::TryGet();
    engine::GameObject* background = engine ? engine->Instantiate(name, parent) : nullptr;
    if (!background) {
        engine::Log::Warning("BackgroundManager: no template \"" + name + "\"");
    }
    return background;
}

}  // namespace

int32_t BackgroundManager::GetBackgroundId(int32_t levelNumber) {
    // The first range that ends at or after the level wins, so the table must stay sorted by last
    // level. Level 16 gives 10 and level 17 gives 4; a number below 1 falls into the first range.
    for (const Range& range : kRanges) {
        if (levelNumber <= range.lastLevel) {
            return range.id;
        }
    }
    return kIdFromLevel1000;
}

std::string BackgroundManager::LandscapeTemplateName(int32_t levelNumber) {
    return "CGBackgrounds/BackgroundLandscape" + std::to_string(GetBackgroundId(levelNumber));
}

std::string BackgroundManager::PortraitTemplateName(int32_t levelNumber) {
    return "CGBackgrounds/BackgroundPortrait" + std::to_string(GetBackgroundId(levelNumber));
}

engine::GameObject* BackgroundManager::LoadBackgroundLandscape(int32_t levelNumber,
                                                               engine::Transform* parent) {
    return Load(LandscapeTemplateName(levelNumber), parent);
}

engine::GameObject* BackgroundManager::LoadBackgroundPortrait(int32_t levelNumber,
                                                              engine::Transform* parent) {
    return Load(PortraitTemplateName(levelNumber), parent);
}
