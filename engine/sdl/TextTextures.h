#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLabel.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Text labels written into textures with the system's font. A label's picture is kept while
// it is drawn and made again only when its text, colours or size change, so a counter that
// ticks every frame costs one texture per new value and a still caption costs nothing. An
// interface text's gradient is written into its picture the same way, once.
class TextTextures {
public:
    // An inline sprite's square in a picture, in its pixels from the upper-left corner.
    struct InlineSprite {
        int index = 0;  // in the text's sprite list
        int x = 0;
        int y = 0;
        int side = 0;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;   // pixels
        int height = 0;  // pixels
        std::vector<InlineSprite> sprites;
        // The picture's pixels (straight alpha ARGB) while they are kept (SetKeepsPixels).
        SDL_Surface* pixels = nullptr;
    };
    // Everything a text's picture depends on but its pixel size.
    struct Style {
        std::string_view text;
        int fontSize = 0;  // the size that <size> tags are measured against
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool spriteTags = false;
        // Off: no tag is read, the text shows as it stands.
        bool styleTags = true;
        // Top and bottom colours of every line, multiplied into its pixels.
        std::optional<std::pair<Color, Color>> gradient;
    };

    // Without a font file there is no text: every Get answers null.
    TextTextures(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold);
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;
    ~TextTextures();

    bool available() const { return !regular_.empty(); }
    // The label written with lines `pixelSize` pixels high (a <size> tag scales its part),
    // white where the label has its own colour, so the draw can tint and fade it. Null for
    // an empty text or when there is no font.
    const Picture* Get(const TextLabel& label, int pixelSize);
    // The same for any text; a <sprite=N> tag (with `spriteTags`) leaves a square as high as its
    // line for the caller to draw the sprite in.
    const Picture* Get(const Style& style, int pixelSize);
    // Drops the pictures not asked for since the last call but `keepFrames` before it.
    void EndFrame(int keepFrames = 120);
    // Keeps the pixels of the pictures made from now on, for a renderer that blends them
    // itself (PixelBlend): a points caption fading as it rises is blended there from the
    // picture written once, instead of through SDL's general blitter every frame.
    void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    size_t size() const { return pictures_.size(); }

private:
    struct Entry {
        Picture picture;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    SDL_Surface* Write(const Style& style, int pixelSize, std::vector<InlineSprite>& sprites);

    SDL_Renderer* renderer_;
    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> pictures_;
    uint64_t frame_ = 0;
    bool keepsPixels_ = false;
};

}  // namespace engine::sdl
