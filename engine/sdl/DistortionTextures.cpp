/*
 * Makes and caches textures of sprites that are partly dissolved by noise. Get reduces the
 * material's values and the wanted size to a key; on a miss it takes the source pixels from
 * Source, decides each pixel with Noise and At, resizes the result if asked and uploads it. Source
 * surfaces stay until the object is destroyed, while textures go once they have not been asked for
 * in recent frames. Their age is counted by EndFrame, so it has to run once per drawn frame.
 */
#include "engine/sdl/DistortionTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::sdl {

namespace Distortion {

namespace {

// A fixed value in 0..1 for each corner of the noise's grid.
float Lattice(int x, int y) {
    // Unsigned arithmetic wraps on overflow, and negative coordinates convert to it by the same
    // rule. A corner gets the same value from each cell that shares it, so cells meet without
    // seams.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The largest result is 65535/65536, so a step of 1 lies above every corner's value and forms
    // the whole picture.
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

float Smooth(float t) {
    // The slope is 0 at both ends, which hides the grid lines where cells meet; 0.25 becomes
    // 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Noise(float u, float v, float scale) {
    const float x = u * std::max(scale, 1.0f);
    const float y = v * std::max(scale, 1.0f);
    // Floor, not a plain cast, keeps the fraction within 0..1 for negative coordinates too.
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float sx = Smooth(x - static_cast<float>(ix));
    const float sy = Smooth(y - static_cast<float>(iy));
    const float top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * sx;
    const float bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

Look At(float noise, float step) {
    Look look;
    look.formed = noise < step;
    // With a step of 0.5, noise 0.4 is formed, 0.55 is rim and 0.6 is neither. A step of 0 has no
    // rim, so an unformed sprite shows nothing.
    look.rim = !look.formed && step > 0.0f && noise < step + kRim;
    return look;
}

}  // namespace Distortion

namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

uint32_t Pack(Color color) {
    return static_cast<uint32_t>(Channel(color.r)) << 24 |
           static_cast<uint32_t>(Channel(color.g)) << 16 |
           static_cast<uint32_t>(Channel(color.b)) << 8 | Channel(color.a);
}

}  // namespace

// Must run before the SDL renderer is destroyed, since destroying a renderer frees its textures as
// well.
DistortionTextures::~DistortionTextures() {
    for (auto& [key, entry] : pictures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [name, surface] : sources_) {
        SDL_FreeSurface(surface);
    }
}

SDL_Surface* DistortionTextures::Source(const std::string& sprite) {
    if (const auto found = sources_.find(sprite); found != sources_.end()) {
        return found->second;
    }
    SDL_Surface* source = nullptr;
    const Result<std::filesystem::path> file =
        Resources::IsValidPath(sprite) ? Resources::Locate(sprite + ".png")
                                       : Result<std::filesystem::path>::Fail("bad sprite path");
    if (file) {
        if (SDL_Surface* loaded = IMG_Load(file->c_str())) {
            // RGBA32 means the bytes lie as red, green, blue, alpha on any machine, which Get
            // relies on when it copies 4 bytes per pixel and reads alpha at index 3.
            source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // A failure is stored as null too, so an unreadable sprite is not looked up on disk again.
    sources_.emplace(sprite, source);
    return source;
}

// The texture still belongs to the cache: the caller must not destroy it, nor keep it past an
// EndFrame that may drop it.
SDL_Texture* DistortionTextures::Get(const SpriteRenderer& sprite, int width, int height) {
    constexpr int kMaxSide = 4096;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        // A size that is not usable falls back to 0 by 0, the sprite's own size, and shares that
        // cache entry.
        width = 0;
        height = 0;
    }
    const float step = std::clamp(sprite.GetFloat("_Step", 1.0f), 0.0f, 1.0f);
    // Rounds to the nearest of 32 parts: 0.49 gives 16, while 0.01 gives 0 and therefore no
    // picture.
    const int steps = static_cast<int>(std::lround(step * kSteps));
    const float scale = sprite.GetFloat("_Noise", 25.0f);
    const std::optional<Color> glow = sprite.GetColorParameter("_GlowColor");
    const Key key{sprite.sprite(),         steps, static_cast<int>(std::lround(scale)),
                  glow ? Pack(*glow) : 0u, width, height};
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // An entry whose texture stays null is cached as well, so a failed or unformed picture is
        // not tried again while it keeps being asked for.
        Entry entry;
        SDL_Surface* source = steps > 0 ? Source(sprite.sprite()) : nullptr;
        SDL_Surface* made = source ? SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32,
                                                                    SDL_PIXELFORMAT_RGBA32)
                                   : nullptr;
        if (made) {
            // Uses the rounded step, not the exact one, so the picture does not depend on which
            // step first made the entry.
            const float quantised = static_cast<float>(steps) / kSteps;
            for (int y = 0; y < source->h; ++y) {
                // Rows are found by pitch, since SDL may pad a row beyond width * 4 bytes.
                const auto* from = static_cast<const uint8_t*>(source->pixels) + y * source->pitch;
                auto* to = static_cast<uint8_t*>(made->pixels) + y * made->pitch;
                for (int x = 0; x < source->w; ++x) {
                    // The added 0.5 samples at pixel centres: in a sprite 4 pixels wide the first
                    // is at 0.125.
                    const float noise = Distortion::Noise(
                        (static_cast<float>(x) + 0.5f) / static_cast<float>(source->w),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(source->h), scale);
                    const Distortion::Look look = Distortion::At(noise, quantised);
                    const uint8_t* in = from + x * 4;
                    uint8_t* out = to + x * 4;
                    if (look.formed) {
                        std::copy(in, in + 4, out);
                    } else if (look.rim && glow) {
                        out[0] = Channel(glow->r);
                        out[1] = Channel(glow->g);
                        out[2] = Channel(glow->b);
                        // Scaled by the source's alpha, so the glow stays inside the sprite's own
                        // outline.
                        out[3] = static_cast<uint8_t>(in[3] * std::clamp(glow->a, 0.0f, 1.0f));
                    } else {
                        std::fill(out, out + 4, uint8_t{0});
                    }
                }
            }
            if (width > 0 && (width != made->w || height != made->h)) {
                SDL_Surface* sized =
                    SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
                if (sized && SDL_SoftStretchLinear(made, nullptr, sized, nullptr) == 0) {
                    // After the swap `sized` holds the unscaled picture, so the free below
                    // releases whichever surface is not used. If the stretch fails, the picture
                    // keeps its source size.
                    std::swap(made, sized);
                }
                SDL_FreeSurface(sized);
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, made);
            SDL_FreeSurface(made);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        found = pictures_.emplace(key, entry).first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void DistortionTextures::EndFrame(int keepFrames) {
    ++frame_;
    const uint64_t keep = static_cast<uint64_t>(std::max(keepFrames, 0));
    std::erase_if(pictures_, [&](auto& item) {
        // With keepFrames 3, an entry last used in frame 10 survives while the counter reads 11 to
        // 13 and is dropped at 14.
        if (frame_ - item.second.lastUsed <= keep) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine::sdl
