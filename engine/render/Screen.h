#pragma once

#include "engine/core/Math.h"

namespace engine {

// The drawing surface in pixels. Headless runs use a phone-sized portrait screen; the window
// backend sets the real size when the window changes.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 240.0f;

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    // The part of the screen clear of notches and rounded corners, in pixels from the lower
    // left; the whole screen unless the backend says otherwise.
    Rect safeArea() const { return safeArea_; }
    // Narrower than high; square and wider screens lay out as landscape.
    bool portrait() const { return width_ < height_; }

    // Sizes below one pixel become one. Resets the safe area to the whole screen.
    void SetSize(int width, int height);
    // Clipped to the screen.
    void SetSafeArea(Rect area);
    // Non-positive values restore the default.
    void SetDpi(float dpi);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = kDefaultDpi;
    Rect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth),
                   static_cast<float>(kDefaultHeight)};
};

}  // namespace engine
