/*
 * Turns a PNG into packed RGB bytes and tells the colour at a pixel or at a world point. Load
 * fills the bytes and the screen size; SetCamera must then give the scene's view before At and
 * CountBright project through it. Every colour lookup ends in Pixel, which also covers points
 * outside the picture.
 */
#include "ScreenPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

ScreenPicture ScreenPicture::Load(const std::filesystem::path& file) {
    ScreenPicture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return picture;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        return picture;
    }
    picture.width_ = rgb->w;
    picture.height_ = rgb->h;
    picture.rgb_.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
    for (int y = 0; y < rgb->h; ++y) {
        // Surface rows may be padded to `pitch` bytes; copying row by row drops the padding, so
        // Pixel can index by width alone.
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
        std::copy(row, row + rgb->w * 3,
                  picture.rgb_.begin() + static_cast<ptrdiff_t>(y) * rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    picture.screen_.SetSize(picture.width_, picture.height_);
    return picture;
}

void ScreenPicture::SetCamera(engine::Vector3 position, float orthographicSize) {
    camera_.SetPosition(position);
    camera_.SetOrthographicSize(orthographicSize);
}

Rgb ScreenPicture::Pixel(int x, int y) const {
    // Outside the picture every channel is -1, a value no stored byte has, so any point may be
    // asked for.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {-1, -1, -1};
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return {rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

Rgb ScreenPicture::At(engine::Vector3 world) const {
    const engine::Vector3 screen = camera_.WorldToScreenPoint(world);
    // Screen points count y from the bottom, stored rows from the top: at height 960, y 0.5 is row
    // 959. Floor turns -0.3 into -1, outside, where a plain cast would give 0.
    return Pixel(static_cast<int>(std::floor(screen.x)),
                 height_ - 1 - static_cast<int>(std::floor(screen.y)));
}

int ScreenPicture::CountBright(engine::Vector3 centre, engine::Vector2 halfSize, int level) const {
    const engine::Vector3 low =
        camera_.WorldToScreenPoint({centre.x - halfSize.x, centre.y - halfSize.y, centre.z});
    const engine::Vector3 high =
        camera_.WorldToScreenPoint({centre.x + halfSize.x, centre.y + halfSize.y, centre.z});
    int count = 0;
    // Whole pixels, the high edge left out: x from 10.7 to 14.2 covers columns 10 to 13.
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const Rgb p = Pixel(x, height_ - 1 - y);
            count += p.r > level && p.g > level && p.b > level ? 1 : 0;
        }
    }
    return count;
}

int ScreenPicture::CountNear(int left, int top, int right, int bottom, engine::Color colour,
                             int tolerance) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += Near(Pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

std::string Describe(Rgb colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

bool Near(Rgb actual, engine::Color expected, int tolerance) {
    auto close = [tolerance](int value, float wanted) {
        // A wanted 0.5 becomes 128, so a tolerance of 28 takes 100 to 156.
        return std::abs(value - static_cast<int>(std::lround(wanted * 255.0f))) <= tolerance;
    };
    return close(actual.r, expected.r) && close(actual.g, expected.g) &&
           close(actual.b, expected.b);
}
