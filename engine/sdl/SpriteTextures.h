#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// The pictures of the packaged sprites: "Chips/chip1" is Chips/chip1.png in the data
// folders. Each is loaded on first use and kept. A sprite that is missing or unreadable
// draws as a placeholder that nobody can miss (magenta framed in black), and is logged once.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    // Never null while the renderer works.
    SDL_Texture* Get(const std::string& sprite);
    // A soft white disc that particles are drawn with.
    SDL_Texture* particle() const { return particle_; }
    SDL_Texture* placeholder() const { return placeholder_; }
    // Sprites looked up so far, found or not.
    size_t size() const { return textures_.size(); }

private:
    SDL_Texture* Load(const std::string& sprite);

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_ = nullptr;
    SDL_Texture* particle_ = nullptr;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // the placeholder where missing
};

}  // namespace engine::sdl
