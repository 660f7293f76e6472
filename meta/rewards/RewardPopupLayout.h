#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

// How the reward popups stand on the screen: laid out as on a phone held upright, ten units
// high, and scaled to the canvas they stand on; their items land on one row centred under the
// chest or present.
namespace RewardPopupLayout {

// Scales `popup` (`heightPixels` reference pixels high) to the height of the canvas above it,
// and in portrait further by the screen's width over its height, so that the row fits across.
// Nothing when the screen is still `lastScreenSize` or no canvas with a height stands above;
// otherwise `lastScreenSize` becomes the screen's size.
void ScaleToScreen(engine::Transform& popup, engine::Vector2& lastScreenSize, float heightPixels);

// Where item `index` of `count` stands on a row `space` units apart, centred across, at height
// `y` and depth `z`.
engine::Vector3 RowPlace(float space, size_t index, size_t count, float y, float z);

}  // namespace RewardPopupLayout
