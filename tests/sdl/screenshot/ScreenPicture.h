#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A screenshot the game wrote, read back with the camera the scene drew it with, so a check
// can ask for "the pixel where world point p lands".
class ScreenPicture {
public:
    // Empty (width 0) when the file is not a readable PNG.
    static ScreenPicture Load(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel from the upper-left corner, as stored.
    Rgb Pixel(int x, int y) const;
    // The pixel that world point `world` lands on through the scene's camera.
    Rgb At(engine::Vector3 world) const;
    // Pixels whose every channel is above `level` within `halfSize` world units of `centre`.
    int CountBright(engine::Vector3 centre, engine::Vector2 halfSize, int level) const;
    // Pixels within `tolerance` of `colour` (see Near) in the pixel rectangle from (`left`,
    // `top`) to before (`right`, `bottom`), counted from the upper-left corner.
    int CountNear(int left, int top, int right, int bottom, engine::Color colour,
                  int tolerance) const;

    void SetCamera(engine::Vector3 position, float orthographicSize);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgb_;
    engine::Screen screen_;
    engine::Camera camera_{screen_};
};

// "(r, g, b)" for failure messages.
std::string Describe(Rgb colour);
// Every channel within `tolerance` of `expected`'s, a colour given 0..1.
bool Near(Rgb actual, engine::Color expected, int tolerance);
