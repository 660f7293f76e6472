#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/Resources.h"
#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

constexpr int kPlaceholderSize = 16;
constexpr int kParticleSize = 32;

// A texture from RGBA pixels made in code.
SDL_Texture* TextureFromPixels(SDL_Renderer* renderer, int size, uint32_t (*pixel)(int, int)) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            const uint32_t rgba = pixel(x, y);
            row[x * 4 + 0] = static_cast<uint8_t>(rgba >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(rgba >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(rgba >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(rgba);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

uint32_t PlaceholderPixel(int x, int y) {
    const bool border = x < 2 || y < 2 || x >= kPlaceholderSize - 2 || y >= kPlaceholderSize - 2;
    return border ? 0x000000ffu : 0xff00ffffu;
}

uint32_t ParticlePixel(int x, int y) {
    const float half = kParticleSize / 2.0f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / half;
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    const auto alpha = static_cast<uint32_t>(std::lround(255.0f * std::min(1.0f, fade * 2.0f)));
    return 0xffffff00u | alpha;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    placeholder_ = TextureFromPixels(renderer_, kPlaceholderSize, PlaceholderPixel);
    if (placeholder_) {
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    particle_ = TextureFromPixels(renderer_, kParticleSize, ParticlePixel);
}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture != placeholder_) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyTexture(particle_);
    SDL_DestroyTexture(placeholder_);
}

SDL_Texture* SpriteTextures::Get(const std::string& sprite) {
    const auto found = textures_.find(sprite);
    if (found != textures_.end()) {
        return found->second;
    }
    SDL_Texture* texture = Load(sprite);
    textures_.emplace(sprite, texture);
    return texture;
}

SDL_Texture* SpriteTextures::Load(const std::string& sprite) {
    const Result<std::filesystem::path> file =
        Resources::IsValidPath(sprite) ? Resources::Locate(sprite + ".png")
                                       : Result<std::filesystem::path>::Fail("bad sprite path");
    if (!file) {
        Log::Warning("window: sprite \"" + sprite + "\" not found, drawn as a placeholder");
        return placeholder_;
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file->c_str());
    if (texture == nullptr) {
        Log::Warning("window: sprite \"" + sprite + "\" unreadable (" + IMG_GetError() +
                     "), drawn as a placeholder");
        return placeholder_;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine::sdl
