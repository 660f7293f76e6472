/*
 * Keeps the screen's measurements within usable limits, whatever the caller passes in.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetSize(int width, int height) {
    // At least one pixel each way keeps divisions by the size, as in the camera's aspect, clear of
    // zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(Rect area) {
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    const float left = std::clamp(std::isfinite(area.x) ? area.x : 0.0f, 0.0f, w);
    const float bottom = std::clamp(std::isfinite(area.y) ? area.y : 0.0f, 0.0f, h);
    // Clamping from the left edge up turns a negative width into zero. On a 540 pixel wide screen,
    // x 500 with width 100 is cut to 40.
    const float right = std::clamp(std::isfinite(area.width) ? area.x + area.width : w, left, w);
    const float top = std::clamp(std::isfinite(area.height) ? area.y + area.height : h, bottom, h);
    safeArea_ = {left, bottom, right - left, top - bottom};
}

void Screen::SetDpi(float dpi) {
    // Infinity and NaN restore the default too.
    dpi_ = (dpi > 0.0f && std::isfinite(dpi)) ? dpi : kDefaultDpi;
}

}  // namespace engine
