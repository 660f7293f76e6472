#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class SpriteRenderer;
}

namespace engine::sdl {

// The sprite material "Distortion": a picture that forms out of (or dissolves into) noise.
// Its float "_Step" (0..1) is how much of the sprite is formed: a pixel shows where the
// noise at it is below the step, so the sprite appears in scattered specks that grow
// together. "_Noise" is the noise's scale (specks across the sprite), and the colour
// "_GlowColor" lights the rim where pixels are about to form.
namespace Distortion {

inline constexpr const char* kMaterial = "Distortion";
// Width of the glowing rim, in noise values.
inline constexpr float kRim = 0.08f;

// Smooth value noise in 0..1 at a point of the sprite given as fractions of its size.
float Noise(float u, float v, float scale);
// How a pixel of the picture is shown: `formed` when the noise `noise` at it is below the
// step, `rim` when it is within kRim of it, neither once the step has passed it by less.
struct Look {
    bool formed = false;
    bool rim = false;
};
Look At(float noise, float step);

}  // namespace Distortion

// Pictures of sprites drawn with the distortion material, one per step made so far (steps
// are taken in 1/32 parts, so an effect of a second makes a few dozen small pictures); those
// not drawn for a few frames are dropped.
class DistortionTextures {
public:
    static constexpr int kSteps = 32;

    explicit DistortionTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    DistortionTextures(const DistortionTextures&) = delete;
    DistortionTextures& operator=(const DistortionTextures&) = delete;
    ~DistortionTextures();

    // The picture of the renderer's sprite at its material's step, or null when nothing of
    // it is formed (or the sprite has no readable picture). With a `width` and `height`, made
    // at exactly that many pixels (for a renderer that copies without filtering).
    SDL_Texture* Get(const SpriteRenderer& sprite, int width = 0, int height = 0);
    void EndFrame(int keepFrames = 3);

private:
    SDL_Surface* Source(const std::string& sprite);

    // Sprite, step, scale, glow, width and height (0: the sprite's own).
    using Key = std::tuple<std::string, int, int, uint32_t, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Surface*> sources_;  // null where unreadable
    std::map<Key, Entry> pictures_;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
