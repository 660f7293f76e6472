/*
 * Turns text with rich tags into one texture for each combination of text, pixel size and style
 * asked for. Get builds a key and, when no picture is stored under it, calls Write, which splits
 * the text into runs and lines, renders each piece with a font from Font, measures the lines and
 * joins the pieces into one block. Inline sprites are not drawn into the block; their places are
 * returned with the picture. Get stamps a picture with the current frame and EndFrame drops those
 * left unused, while fonts stay open until destruction.
 */
#include "engine/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/sdl/TextAnchor.h"

namespace engine::sdl {

namespace {

// These limits hold for the size asked of Get and again for each run, whose own size tag may scale
// it further.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

// Clamping comes before the conversion, so 1.5 gives 255 and a negative value 0; 0.5 gives 128.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One stretch of one line, written in one style, or an inline sprite's square.
struct Piece {
    // Owned by the piece list in Write, which frees it after placing it. Null for a sprite's
    // square and for an empty line, which has only `lineSkip`.
    SDL_Surface* surface = nullptr;
    int lineSkip = 0;
    // Negative for text; 0 or above is the number of the inline sprite.
    int sprite = -1;
    int side = 0;  // of the sprite's square
    int width() const { return surface ? surface->w : (sprite >= 0 ? side : 0); }
    int height() const { return surface ? surface->h : (sprite >= 0 ? side : 0); }
};

// Multiplies each line's pixels by its share of the way from `top` (its first row) to
// `bottom` (its last), channels above 1 counting as 1.
void PaintGradient(SDL_Surface* block, const std::vector<int>& heights, Color top, Color bottom) {
    // If the lock fails, the block keeps its colours without the gradient.
    if (SDL_LockSurface(block) != 0) {
        return;
    }
    int y0 = 0;
    for (const int h : heights) {
        for (int y = y0; y < std::min(y0 + h, block->h); ++y) {
            const float t =
                (static_cast<float>(y - y0) + 0.5f) / static_cast<float>(std::max(h, 1));
            // The order A, R, G, B matches the shifts 24, 16, 8 and 0 used below.
            const float mix[4] = {std::clamp(top.a + (bottom.a - top.a) * t, 0.0f, 1.0f),
                                  std::clamp(top.r + (bottom.r - top.r) * t, 0.0f, 1.0f),
                                  std::clamp(top.g + (bottom.g - top.g) * t, 0.0f, 1.0f),
                                  std::clamp(top.b + (bottom.b - top.b) * t, 0.0f, 1.0f)};
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) +
                                                    y * block->pitch);
            for (int x = 0; x < block->w; ++x) {
                const uint32_t p = row[x];
                uint32_t out = 0;
                for (int channel = 0; channel < 4; ++channel) {
                    const int shift = 24 - 8 * channel;  // A, R, G, B
                    const auto v = static_cast<float>((p >> shift) & 0xffu);
                    out |= static_cast<uint32_t>(std::lround(v * mix[channel])) << shift;
                }
                row[x] = out;
            }
        }
        y0 += h;
    }
    SDL_UnlockSurface(block);
}

// Scales the alpha byte and leaves the colour alone, as blended text has straight alpha: 200 at
// 0.5 becomes 100. Full alpha returns at once, as nothing would change.
void MultiplyAlpha(SDL_Surface* surface, float alpha) {
    if (alpha >= 1.0f || SDL_LockSurface(surface) != 0) {
        return;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            uint8_t& a = row[x * 4 + 3];
            a = static_cast<uint8_t>(std::lround(a * std::clamp(alpha, 0.0f, 1.0f)));
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::filesystem::path regular,
                           std::filesystem::path bold)
    : renderer_(renderer), regular_(std::move(regular)), bold_(std::move(bold)) {}

TextTextures::~TextTextures() {
    for (auto& [key, entry] : pictures_) {
        SDL_DestroyTexture(entry.picture.texture);
        SDL_FreeSurface(entry.picture.pixels);
    }
    // A font that failed to open is stored as null. The font library must still be running when
    // the others are closed.
    for (auto& [key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

// A failure is cached as well, so a font that cannot be opened is tried and logged once for each
// size and weight.
TTF_Font* TextTextures::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const std::filesystem::path& file = bold && !bold_.empty() ? bold_ : regular_;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Warning("window: font " + file.string() + " unreadable: " + TTF_GetError());
    } else if (bold && bold_.empty()) {
        // With no bold file, the regular one is thickened by the library. The style sits on this
        // font object alone, since bold and regular have separate entries.
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_.emplace(key, font);
    return font;
}

SDL_Surface* TextTextures::Write(const Style& style, int pixelSize,
                                 std::vector<InlineSprite>& sprites) {
    // The label's own colour is left to the draw (white here), so fades and tints reuse the
    // picture; colour tags keep theirs.
    const std::vector<TextRun> runs =
        ParseRichText(style.text, Color::White(), style.fontSize, false,
                      RichTextTags{style.spriteTags, style.styleTags});
    // Starts with one line, so lines.back() is valid from the first run on.
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : runs) {
        // `pixelSize` stands for the label's base font size, and a run scales from it: with base
        // 20 drawn at 40 pixels, a run of size 30 gets 60. The lower bound of 1 avoids dividing by
        // a zero font size.
        const int size = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(pixelSize) * run.size /
                                         static_cast<float>(std::max(style.fontSize, 1)))),
            kMinPixelSize, kMaxPixelSize);
        TTF_Font* font = Font(size, run.bold);
        if (font == nullptr) {
            continue;
        }
        if (run.sprite >= 0) {
            // A sprite takes a square as high as the font, so it moves the text after it along
            // like a letter.
            Piece square;
            square.lineSkip = TTF_FontLineSkip(font);
            square.sprite = run.sprite;
            square.side = TTF_FontHeight(font);
            lines.back().push_back(square);
            continue;
        }
        // Text is rendered fully opaque, and a tag's alpha is applied to the finished pixels
        // afterwards.
        const bool tagged = run.color != Color::White();
        const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b),
                              255};
        size_t start = 0;
        // The test includes the end of the text, so the empty part after a closing line break is
        // visited too. "A\n" gives a line with A and an empty second line.
        while (start <= run.text.size()) {
            const size_t end = std::min(run.text.find('\n', start), run.text.size());
            const std::string part = run.text.substr(start, end - start);
            if (!part.empty()) {
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, part.c_str(), color)) {
                    if (tagged) {
                        MultiplyAlpha(surface, run.color.a);
                    }
                    lines.back().push_back({surface, TTF_FontLineSkip(font)});
                }
            } else if (lines.back().empty()) {
                // An empty line gets a piece with no picture, so it still takes up the font's line
                // height.
                lines.back().push_back({nullptr, TTF_FontLineSkip(font)});
            }
            if (end < run.text.size()) {
                lines.emplace_back();
            }
            start = end + 1;
        }
    }

    std::vector<int> widths;
    std::vector<int> heights;
    int width = 0;
    int height = 0;
    for (const auto& line : lines) {
        int w = 0;
        int h = 0;
        // Pieces sit side by side, so widths add up, while the tallest piece or line skip sets the
        // line's height.
        for (const Piece& piece : line) {
            w += piece.width();
            h = std::max({h, piece.lineSkip, piece.height()});
        }
        widths.push_back(w);
        heights.push_back(h > 0 ? h : pixelSize);
        width = std::max(width, w);
        height += heights.back();
    }
    // Text with no width, such as line breaks alone, gives no block and so a null result.
    SDL_Surface* block =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    int y = 0;
    const int column = TextColumn(style.alignment);
    // Runs even without a block, because the pieces' surfaces are freed here.
    for (size_t i = 0; i < lines.size(); ++i) {
        // In a block 200 wide, a line of 150 starts at 0, 25 or 50 for left, centre and right.
        int x = column == 0 ? 0 : column == 1 ? (width - widths[i]) / 2 : width - widths[i];
        for (const Piece& piece : lines[i]) {
            if (piece.sprite >= 0) {
                // Pieces stand on the bottom of their line, so a square of 28 in a line of 40
                // starts 12 pixels down. Positions count from the block's top left corner.
                sprites.push_back({piece.sprite, x, y + (heights[i] - piece.side), piece.side});
            } else if (piece.surface != nullptr && block) {
                // Copies the letters' alpha unchanged; blending onto the transparent block would
                // alter it.
                SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y + (heights[i] - piece.surface->h), piece.surface->w,
                            piece.surface->h};
                SDL_BlitSurface(piece.surface, nullptr, block, &at);
            }
            x += piece.width();
            SDL_FreeSurface(piece.surface);
        }
        y += heights[i];
    }
    // Comes after all pieces are in place, since it works on whole lines. It multiplies, so colour
    // tags are tinted by it too.
    if (block && style.gradient) {
        PaintGradient(block, heights, style.gradient->first, style.gradient->second);
    }
    return block;
}

// Copies the label's text, font size, alignment and gradient into a Style, and leaves the caching
// to the other Get.
const TextTextures::Picture* TextTextures::Get(const TextLabel& label, int pixelSize) {
    Style style;
    style.text = label.text();
    style.fontSize = label.fontSize();
    style.alignment = label.alignment();
    if (const auto& gradient = label.gradient()) {
        style.gradient = std::make_pair(gradient->top, gradient->bottom);
    }
    return Get(style, pixelSize);
}

const TextTextures::Picture* TextTextures::Get(const Style& style, int pixelSize) {
    if (!available() || style.text.empty()) {
        return nullptr;
    }
    // Clamped before the key is built, so requests for 500 and 400 pixels share one picture.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::string key(style.text);
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '/';
    key += std::to_string(style.fontSize);
    key += '/';
    // Alignment belongs in the key because it moves the shorter lines inside the block.
    key += std::to_string(static_cast<int>(style.alignment));
    // The marks are added only where a setting departs from the usual: "/s" with sprite tags on,
    // "/p" with style tags off.
    if (style.spriteTags) {
        key += "/s";
    }
    if (!style.styleTags) {
        key += "/p";
    }
    if (style.gradient) {
        // Adds eight numbers from 0 to 255, four for each end of the gradient.
        for (const Color& c : {style.gradient->first, style.gradient->second}) {
            for (const float channel : {c.r, c.g, c.b, c.a}) {
                key += '/';
                key += std::to_string(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // The entry is stored even if nothing could be drawn, so a failed text is not rendered
        // again each frame; its null texture makes Get return null.
        Entry entry;
        if (SDL_Surface* surface = Write(style, pixelSize, entry.picture.sprites)) {
            entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.picture.width = surface->w;
            entry.picture.height = surface->h;
            if (entry.picture.texture) {
                SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
            }
            // The texture has its own copy, so the surface is kept only when pixels are wanted and
            // there is a texture to go with them.
            if (entry.picture.texture && keepsPixels_) {
                entry.picture.pixels = surface;
            } else {
                SDL_FreeSurface(surface);
            }
        }
        found = pictures_.emplace(std::move(key), std::move(entry)).first;
    }
    // Stamped on a hit and on a new entry alike; without it a fresh picture would count as last
    // used at frame 0.
    found->second.lastUsed = frame_;
    return found->second.picture.texture ? &found->second.picture : nullptr;
}

// With `keepFrames` 2, a picture last used at frame 5 stays at 6 and 7 and goes at 8. Its texture
// and pixels go with it, so a Picture from Get must not be used after it is dropped.
void TextTextures::EndFrame(int keepFrames) {
    ++frame_;
    const uint64_t keep = static_cast<uint64_t>(std::max(keepFrames, 0));
    std::erase_if(pictures_, [&](auto& item) {
        if (frame_ - item.second.lastUsed <= keep) {
            return false;
        }
        SDL_DestroyTexture(item.second.picture.texture);
        SDL_FreeSurface(item.second.picture.pixels);
        return true;
    });
}

}  // namespace engine::sdl
