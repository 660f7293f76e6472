#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

// The pictures of the packaged sprites: "Chips/chip1" is Chips/chip1.png in the data
// folders. Each is loaded on first use and kept. A sprite that is missing or unreadable
// draws as a mark that nobody can miss (magenta framed in black), and is logged once.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    // Never null while the renderer works.
    SDL_Texture* Get(const std::string& sprite);
    // The sprite's picture resampled once to exactly `width` x `height` pixels, for a renderer
    // that copies pixels without filtering (SDL's software renderer samples the nearest pixel
    // when it stretches, and a stretch cut by a clip rectangle samples differently from the
    // whole): the copy is then pixel for pixel however it is clipped. A picture with no
    // see-through pixel comes without alpha (so it may be copied without blending). The
    // sprite's own picture where it cannot be made.
    SDL_Texture* GetSized(const std::string& sprite, int width, int height);
    // The same picture turned counter-clockwise on screen by `quarterTurns` quarter turns
    // (see SurfacePixels::QuarterTurned) once it is resampled, so that a sprite turned by a
    // quarter turn is copied without turning and meets its neighbours as an upright one does
    // (SDL's software renderer turns a copy through a smoothed picture, whose edges let what
    // is behind show through). `width` and `height` are the sprite's own, before the turn.
    SDL_Texture* GetSized(const std::string& sprite, int width, int height, int quarterTurns);
    // The sprite's picture in memory, premultiplied ARGB (see SurfacePixels), for pictures
    // put together from it; null when it is missing. Kept.
    SDL_Surface* Source(const std::string& sprite);
    // A soft white disc that particles are drawn with.
    SDL_Texture* particle() const { return particle_; }
    // The disc at `width` x `height` pixels, as GetSized.
    SDL_Texture* SizedParticle(int width, int height);
    // Drops the resampled pictures not asked for in the last `keepFrames` frames.
    void EndFrame(int keepFrames = 120);
    // Keeps the pixels of the resampled pictures from now on, for a renderer that blends some
    // of them itself (PixelBlend).
    void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    // The pixels of a resampled picture (straight alpha ARGB), or null when they are not kept.
    const SDL_Surface* Pixels(const SDL_Texture* texture) const;
    SDL_Texture* missingMark() const { return missingMark_; }
    // Sprites looked up so far, found or not.
    size_t size() const { return textures_.size(); }

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    using SizedKey = std::tuple<const SDL_Surface*, int, int, int>;

    SDL_Texture* Load(const std::string& sprite);
    SDL_Texture* Resampled(SDL_Surface* source, int width, int height, int quarterTurns = 0);

    SDL_Renderer* renderer_;
    SDL_Texture* missingMark_ = nullptr;
    SDL_Texture* particle_ = nullptr;
    std::unordered_map<std::string, SDL_Texture*>
        textures_;  // the missing-sprite mark where missing
    // The loaded pictures in memory, premultiplied, for resampling: null where missing.
    std::unordered_map<std::string, SDL_Surface*> sources_;
    SDL_Surface* particleSource_ = nullptr;
    std::map<SizedKey, Sized> sized_;
    std::unordered_map<const SDL_Texture*, SDL_Surface*> pixels_;
    bool keepsPixels_ = false;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
