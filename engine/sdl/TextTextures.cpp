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

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One stretch of one line, written in one style.
struct Piece {
    SDL_Surface* surface = nullptr;
    int lineSkip = 0;
};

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
    }
    for (auto& [key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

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
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_.emplace(key, font);
    return font;
}

SDL_Surface* TextTextures::Write(const TextLabel& label, int pixelSize) {
    // The label's own colour is left to the draw (white here), so fades and tints reuse the
    // picture; colour tags keep theirs.
    const std::vector<TextRun> runs = ParseRichText(label.text(), Color::White(), label.fontSize());
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : runs) {
        const int size = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(pixelSize) * run.size /
                                         static_cast<float>(std::max(label.fontSize(), 1)))),
            kMinPixelSize, kMaxPixelSize);
        TTF_Font* font = Font(size, run.bold);
        if (font == nullptr) {
            continue;
        }
        const bool tagged = run.color != Color::White();
        const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b),
                              255};
        size_t start = 0;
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
        for (const Piece& piece : line) {
            w += piece.surface ? piece.surface->w : 0;
            h = std::max({h, piece.lineSkip, piece.surface ? piece.surface->h : 0});
        }
        widths.push_back(w);
        heights.push_back(h > 0 ? h : pixelSize);
        width = std::max(width, w);
        height += heights.back();
    }
    SDL_Surface* block =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    int y = 0;
    const int column = TextColumn(label.alignment());
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = column == 0 ? 0 : column == 1 ? (width - widths[i]) / 2 : width - widths[i];
        for (const Piece& piece : lines[i]) {
            if (piece.surface == nullptr) {
                continue;
            }
            if (block) {
                SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y + (heights[i] - piece.surface->h), piece.surface->w,
                            piece.surface->h};
                SDL_BlitSurface(piece.surface, nullptr, block, &at);
            }
            x += piece.surface->w;
            SDL_FreeSurface(piece.surface);
        }
        y += heights[i];
    }
    return block;
}

const TextTextures::Picture* TextTextures::Get(const TextLabel& label, int pixelSize) {
    if (!available() || label.text().empty()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::string key = label.text();
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '/';
    key += std::to_string(label.fontSize());
    key += '/';
    key += std::to_string(static_cast<int>(label.alignment()));
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        Entry entry;
        if (SDL_Surface* surface = Write(label, pixelSize)) {
            entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.picture.width = surface->w;
            entry.picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.picture.texture) {
                SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
            }
        }
        found = pictures_.emplace(std::move(key), entry).first;
    }
    found->second.lastUsed = frame_;
    return found->second.picture.texture ? &found->second.picture : nullptr;
}

void TextTextures::EndFrame(int keepFrames) {
    ++frame_;
    const uint64_t keep = static_cast<uint64_t>(std::max(keepFrames, 0));
    std::erase_if(pictures_, [&](auto& item) {
        if (frame_ - item.second.lastUsed <= keep) {
            return false;
        }
        SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

}  // namespace engine::sdl
