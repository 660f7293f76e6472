/*
 * Loads sprites by name into textures and makes copies of them at exact pixel sizes. A name goes
 * through Get to Load, and a file that cannot be had is stored under its name as the shared mark.
 * GetSized takes the fallback from Get, the pixels from Source, and hands them to Resampled, which
 * makes the copy or finds it in the cache. Textures by name and source pictures stay until
 * destruction, while EndFrame, meant to run once a frame, drops sized copies that have gone
 * unused.
 */
#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SurfacePixels.h"

namespace engine::sdl {

namespace {

constexpr int kMissingMarkSize = 16;
constexpr int kParticleSize = 32;

// A picture of RGBA pixels made in code.
SDL_Surface* SurfaceFromPixels(int size, uint32_t (*pixel)(int, int)) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, so the loop below
    // writes single bytes. `pixel` returns them packed as 0xRRGGBBAA.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < size; ++y) {
        // Rows are stepped by the pitch, since SDL may pad a row beyond its pixels.
        auto* row = reinterpret_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            const uint32_t rgba = pixel(x, y);
            row[x * 4 + 0] = static_cast<uint8_t>(rgba >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(rgba >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(rgba >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(rgba);
        }
    }
    return surface;
}

// The caller owns the texture. It has its own copy of the pixels, so the surface is freed whether
// or not the texture was made.
SDL_Texture* TextureFromPixels(SDL_Renderer* renderer, int size, uint32_t (*pixel)(int, int)) {
    SDL_Surface* surface = SurfaceFromPixels(size, pixel);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// With a size of 16, columns and rows 0, 1, 14 and 15 are opaque black and the 12 by 12 inside is
// opaque magenta.
uint32_t MissingMarkPixel(int x, int y) {
    const bool border = x < 2 || y < 2 || x >= kMissingMarkSize - 2 || y >= kMissingMarkSize - 2;
    return border ? 0x000000ffu : 0xff00ffffu;
}

// White everywhere, with only alpha changing: full out to half the radius, then falling evenly to
// 0 at the edge. At (24, 16) the distance is about 0.532, fade 0.468, doubled 0.936, so alpha is
// 239; the corners come out at 0.
uint32_t ParticlePixel(int x, int y) {
    const float half = kParticleSize / 2.0f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / half;
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    const auto alpha = static_cast<uint32_t>(std::lround(255.0f * std::min(1.0f, fade * 2.0f)));
    return 0xffffff00u | alpha;
}

// The picture in premultiplied ARGB, ready for resampling; null on failure. Takes `surface`.
SDL_Surface* PremultipliedCopy(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    // The converted picture is a separate surface, so the one handed in is freed even when the
    // conversion fails.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb) {
        SurfacePixels::Premultiply(argb, true);
    }
    return argb;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    missingMark_ = TextureFromPixels(renderer_, kMissingMarkSize, MissingMarkPixel);
    // Nearest sampling keeps the black frame sharp when the mark is stretched.
    if (missingMark_) {
        SDL_SetTextureScaleMode(missingMark_, SDL_ScaleModeNearest);
    }
    particle_ = TextureFromPixels(renderer_, kParticleSize, ParticlePixel);
    // The disc is drawn a second time in memory because Resampled needs premultiplied pixels,
    // which cannot be read back from particle_.
    particleSource_ = PremultipliedCopy(SurfaceFromPixels(kParticleSize, ParticlePixel));
}

SpriteTextures::~SpriteTextures() {
    // Many names can share missingMark_, so it is skipped here and destroyed once at the end. The
    // renderer must still exist at this point, as destroying it would already have taken its
    // textures.
    for (auto& [name, texture] : textures_) {
        if (texture != missingMark_) {
            SDL_DestroyTexture(texture);
        }
    }
    for (auto& [key, sized] : sized_) {
        SDL_DestroyTexture(sized.texture);
    }
    for (auto& [texture, pixels] : pixels_) {
        SDL_FreeSurface(pixels);
    }
    for (auto& [name, surface] : sources_) {
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(particleSource_);
    SDL_DestroyTexture(particle_);
    SDL_DestroyTexture(missingMark_);
}

// The mark is cached like a real picture, so a missing file is neither searched for nor logged
// again.
SDL_Texture* SpriteTextures::Get(const std::string& sprite) {
    const auto found = textures_.find(sprite);
    if (found != textures_.end()) {
        return found->second;
    }
    SDL_Texture* texture = Load(sprite);
    textures_.emplace(sprite, texture);
    return texture;
}

SDL_Surface* SpriteTextures::Source(const std::string& sprite) {
    auto found = sources_.find(sprite);
    if (found == sources_.end()) {
        SDL_Surface* source = nullptr;
        // Going through Get first leaves the name check and the warnings to Load. A null result is
        // stored too, so a failed read is not repeated.
        if (Get(sprite) != missingMark_) {
            // Found and readable, as Get just saw.
            if (const Result<std::filesystem::path> file = Resources::Locate(sprite + ".png")) {
                source = PremultipliedCopy(IMG_Load(file->c_str()));
            }
        }
        found = sources_.emplace(sprite, source).first;
    }
    return found->second;
}

SDL_Texture* SpriteTextures::GetSized(const std::string& sprite, int width, int height) {
    return GetSized(sprite, width, height, 0);
}

SDL_Texture* SpriteTextures::GetSized(const std::string& sprite, int width, int height,
                                      int quarterTurns) {
    SDL_Texture* whole = Get(sprite);
    SDL_Surface* source = Source(sprite);
    // A missing sprite has no source, and `whole` is then the mark.
    if (source == nullptr) {
        return whole;
    }
    // Turns are brought into 0 to 3, so equal turns share one cached copy: 5 becomes 1 and -1
    // becomes 3.
    SDL_Texture* sized = Resampled(source, width, height, ((quarterTurns % 4) + 4) % 4);
    return sized ? sized : whole;
}

SDL_Texture* SpriteTextures::SizedParticle(int width, int height) {
    SDL_Texture* sized = particleSource_ ? Resampled(particleSource_, width, height) : nullptr;
    return sized ? sized : particle_;
}

// The key holds the source's address, which stays valid because sources are freed only in the
// destructor. A failure is not cached, so the next call tries again.
SDL_Texture* SpriteTextures::Resampled(SDL_Surface* source, int width, int height,
                                       int quarterTurns) {
    const SizedKey key{source, width, height, quarterTurns};
    if (auto found = sized_.find(key); found != sized_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Surface* made = SurfacePixels::Resample(source, nullptr, width, height);
    // The turn comes after resampling because `width` and `height` describe the upright sprite; a
    // 40 by 20 copy turned once ends up 20 by 40.
    if (made != nullptr && quarterTurns != 0) {
        SDL_Surface* turned = SurfacePixels::QuarterTurned(made, quarterTurns);
        SDL_FreeSurface(made);
        made = turned;
    }
    SDL_Texture* texture = SurfacePixels::MakeTexture(renderer_, made);
    if (texture) {
        sized_.emplace(key, Sized{texture, frame_});
    }
    // MakeTexture has by now turned `made` back to straight alpha, the form Pixels hands out. If
    // it is not kept, the texture's own copy is enough.
    if (texture && keepsPixels_) {
        pixels_[texture] = made;
    } else {
        SDL_FreeSurface(made);
    }
    return texture;
}

// With `keepFrames` 120, a copy last used at frame 10 survives until the counter reads 130 and
// goes at 131. At 0, or below, even copies used in the frame just ended go, so texture pointers
// from GetSized should not be held across this call.
void SpriteTextures::EndFrame(int keepFrames) {
    ++frame_;
    const uint64_t keep = static_cast<uint64_t>(std::max(keepFrames, 0));
    std::erase_if(sized_, [&](auto& item) {
        if (frame_ - item.second.lastUsed <= keep) {
            return false;
        }
        // The pixels are found by the texture's address, so their entry must go with it; a later
        // texture given the same address would otherwise find the old pixels.
        if (const auto kept = pixels_.find(item.second.texture); kept != pixels_.end()) {
            SDL_FreeSurface(kept->second);
            pixels_.erase(kept);
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

// Only sized copies made while keepsPixels_ was set are found here; whole sprites and the mark
// give null.
const SDL_Surface* SpriteTextures::Pixels(const SDL_Texture* texture) const {
    const auto kept = pixels_.find(texture);
    return kept == pixels_.end() ? nullptr : kept->second;
}

// Both failures end in the mark, so callers need no error path. A name refused by IsValidPath
// never reaches Locate and is reported as not found.
SDL_Texture* SpriteTextures::Load(const std::string& sprite) {
    const Result<std::filesystem::path> file =
        Resources::IsValidPath(sprite) ? Resources::Locate(sprite + ".png")
                                       : Result<std::filesystem::path>::Fail("bad sprite path");
    if (!file) {
        Log::Warning("window: sprite \"" + sprite +
                     "\" not found, drawn as the missing-sprite mark");
        return missingMark_;
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file->c_str());
    if (texture == nullptr) {
        Log::Warning("window: sprite \"" + sprite + "\" unreadable (" + IMG_GetError() +
                     "), drawn as the missing-sprite mark");
        return missingMark_;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine::sdl
