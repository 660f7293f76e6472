/*
 * Paints a two-colour figure into an RGB buffer and encodes it with libpng into a string in
 * memory. Both colours come from one id through HueOf, so they share a hue and differ in
 * brightness. The buffer is filled first; libpng then reads it through row pointers while
 * AppendToString collects the encoded bytes.
 */
#include "server/ProfilePicture.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

using Rgb = std::array<uint8_t, 3>;

// A well-spread colour for each id (the fractional part of id times the golden ratio picks the
// hue).
Rgb HueOf(int64_t id, double lightness) {
    // The unsigned cast keeps the remainder in 0..996 for a negative id too. Id 1 gives hue 0.618,
    // so h is 3.708: sector 3 with f 0.708.
    double hue = static_cast<double>(static_cast<uint64_t>(id) % 997u) * 0.6180339887;
    hue -= static_cast<int64_t>(hue);
    const double h = hue * 6.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - static_cast<int>(h);
    const double v = lightness;
    // Across a sector q falls from v to 0.35v and t rises the other way, so with a lightness in
    // 0..1 each channel fits a byte once scaled by 255.
    const double p = v * 0.35;
    const double q = v * (1.0 - 0.65 * f);
    const double t = v * (0.35 + 0.65 * f);
    double r = v, g = t, b = p;
    switch (sector) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    return {static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255),
            static_cast<uint8_t>(b * 255)};
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string ProfilePicturePng(int64_t socialId, int size) {
    const Rgb ground = HueOf(socialId, 0.45);
    const Rgb figure = HueOf(socialId, 0.95);
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 3);
    const double s = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels are sampled at their centres in units of the picture's side, so the shape is
            // the same at every size.
            const double fx = (x + 0.5) / s - 0.5;
            const double fy = (y + 0.5) / s;
            const double headY = fy - 0.38;
            const bool head = fx * fx + headY * headY < 0.19 * 0.19;
            // The ellipse is centred just below the bottom edge and its top is at 0.60; the head
            // ends at 0.57, which leaves a thin strip of ground as a neck gap.
            const double shoulderY = (fy - 1.02) / 0.42;
            const bool shoulders = (fx / 0.38) * (fx / 0.38) + shoulderY * shoulderY < 1.0;
            const Rgb& colour = head || shoulders ? figure : ground;
            auto* pixel = &pixels[(static_cast<size_t>(y) * size + x) * 3];
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
        }
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start a PNG");
    }
    std::string out;
    std::vector<png_bytep> rows(size);
    for (int y = 0; y < size; ++y) {
        rows[y] = &pixels[static_cast<size_t>(y) * size * 3];
    }
    // libpng reports an error by jumping back here. `out` and `rows` are built before this point,
    // so the jump skips no destructor of theirs and the throw releases them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write the PNG");
    }
    png_set_write_fn(png, &out, AppendToString, nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace server
