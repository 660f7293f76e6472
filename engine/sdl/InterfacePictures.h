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

class SpriteTextures;

// The pictures of interface images at the size they are drawn: a sprite stretched, in nine
// slices whose borders keep their size, or filled round its centre. Each is put together once
// in memory from the sprite's picture and kept while it is drawn (a window that stands still
// costs nothing), so the window keeps to plain copies. An image without a sprite is a
// rectangle of its colour, drawn from a white picture.
class InterfacePictures {
public:
    // Border sizes in pixels of the picture drawn.
    struct Border {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
    };

    InterfacePictures(SDL_Renderer* renderer, SpriteTextures& sprites);
    InterfacePictures(const InterfacePictures&) = delete;
    InterfacePictures& operator=(const InterfacePictures&) = delete;
    ~InterfacePictures();

    // The sprite's own picture (white for none), for a renderer to stretch.
    SDL_Texture* Whole(const std::string& sprite);
    // The sprite at `width` x `height` pixels.
    SDL_Texture* Sized(const std::string& sprite, int width, int height);
    // The sprite's width over its height; 1 for none.
    float Aspect(const std::string& sprite);
    // Nine slices: the corners as they are (the borders given in the sprite's pixels, drawn
    // `border` pixels wide), the edges stretched along, the middle both ways. Borders wider
    // than the picture together shrink in proportion.
    SDL_Texture* Sliced(const std::string& sprite, int spriteBorderLeft, int spriteBorderBottom,
                        int spriteBorderRight, int spriteBorderTop, Border border, int width,
                        int height);
    // The sprite with only the part swept from `origin` (0 bottom, 1 right, 2 top, 3 left of
    // the centre), clockwise or not, through `amount` of a full turn.
    SDL_Texture* Radial(const std::string& sprite, int width, int height, float amount, int origin,
                        bool clockwise);
    // Drops the pictures not asked for in the last `keepFrames` frames.
    void EndFrame(int keepFrames = 120);
    // Keeps the pixels of the pictures made from now on (here and by the sprites' pictures),
    // for a renderer that blends some of them itself (PixelBlend).
    void SetKeepsPixels(bool keeps);
    // The pixels of a picture made at its drawn size (straight alpha ARGB), or null when they
    // are not kept.
    const SDL_Surface* Pixels(const SDL_Texture* texture) const;
    // Draws as a plain rectangle of the image's colour: no sprite, or a sprite that is all
    // opaque white.
    bool Plain(const std::string& sprite);

private:
    // What a picture is made of and how; the last number is the amount of a radial fill, or
    // -1 with the four borders packed into the others.
    using Key = std::tuple<const SDL_Surface*, int, int, int, int, int, int, int>;
    struct Made {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    // The sprite's picture in memory; the white one for none; null when it is missing.
    SDL_Surface* Source(const std::string& sprite);
    SDL_Texture* Keep(const Key& key, SDL_Surface* made);
    SDL_Texture* Find(const Key& key);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    SDL_Surface* whiteSource_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::map<Key, Made> made_;
    std::unordered_map<const SDL_Texture*, SDL_Surface*> pixels_;
    std::unordered_map<std::string, bool> plain_;
    bool keepsPixels_ = false;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
