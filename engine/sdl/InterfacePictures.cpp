/*
 * Makes textures of sprites at the pixel size they are drawn at: resized, stretched in nine parts,
 * or cleared outside a sweep around the centre. Apart from named sprites in Sized, which sprites_
 * handles, each request builds a key, asks Find, and on a miss resamples on the processor and
 * gives the surface to Keep. When a picture cannot be made, the whole texture is returned instead.
 * EndFrame destroys pictures left unused, so callers should ask again each frame rather than hold
 * a texture. An empty sprite name means plain white throughout.
 */
#include "engine/sdl/InterfacePictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/SurfacePixels.h"

namespace engine::sdl {

namespace {

constexpr int kWhiteSide = 4;
// Radial fills are made for this many steps of a turn.
constexpr float kRadialSteps = 720.0f;

// Two border sizes along one side, shrunk together when they do not fit in `length`.
std::pair<int, int> Fit(int first, int second, int length) {
    // Borders of 30 and 10 in a length of 20 become 15 and 5. The second takes what the first
    // leaves, so rounding can neither open a gap nor make them overlap.
    const int both = first + second;
    if (both <= length || both <= 0) {
        return {first, second};
    }
    const int fitted = static_cast<int>(std::lround(static_cast<double>(first) * length / both));
    return {fitted, length - fitted};
}

}  // namespace

// White is held twice: the surface is the source for resampling, the texture is what gets drawn
// when no made picture is at hand.
InterfacePictures::InterfacePictures(SDL_Renderer* renderer, SpriteTextures& sprites)
    : renderer_(renderer), sprites_(sprites) {
    whiteSource_ =
        SDL_CreateRGBSurfaceWithFormat(0, kWhiteSide, kWhiteSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (whiteSource_) {
        SDL_FillRect(whiteSource_, nullptr, 0xffffffffu);
        white_ = SDL_CreateTextureFromSurface(renderer_, whiteSource_);
        if (white_) {
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
}

InterfacePictures::~InterfacePictures() {
    // Only pictures made here are destroyed; textures and sources obtained from sprites_ are left
    // to it.
    for (auto& [key, made] : made_) {
        SDL_DestroyTexture(made.texture);
    }
    for (auto& [texture, pixels] : pixels_) {
        SDL_FreeSurface(pixels);
    }
    SDL_DestroyTexture(white_);
    SDL_FreeSurface(whiteSource_);
}

SDL_Surface* InterfacePictures::Source(const std::string& sprite) {
    return sprite.empty() ? whiteSource_ : sprites_.Source(sprite);
}

SDL_Texture* InterfacePictures::Whole(const std::string& sprite) {
    return sprite.empty() ? white_ : sprites_.Get(sprite);
}

float InterfacePictures::Aspect(const std::string& sprite) {
    int w = 0;
    int h = 0;
    SDL_Texture* whole = Whole(sprite);
    // A missing texture, a failed query or a height of zero counts as square.
    if (whole == nullptr || SDL_QueryTexture(whole, nullptr, nullptr, &w, &h) != 0 || h <= 0) {
        return 1.0f;
    }
    return static_cast<float>(w) / static_cast<float>(h);
}

SDL_Texture* InterfacePictures::Find(const Key& key) {
    const auto found = made_.find(key);
    if (found == made_.end()) {
        return nullptr;
    }
    // Marks the picture as used in this frame, which is what EndFrame measures its age by.
    found->second.lastUsed = frame_;
    return found->second.texture;
}

// Takes over `made`: the surface is either stored under its texture or freed, so callers must not
// touch it afterwards. Call it only for a key that Find missed, since writing over an entry would
// lose the texture in it.
SDL_Texture* InterfacePictures::Keep(const Key& key, SDL_Surface* made) {
    SDL_Texture* texture = SurfacePixels::MakeTexture(renderer_, made);
    if (texture) {
        made_[key] = Made{texture, frame_};
    }
    if (texture && keepsPixels_) {
        pixels_[texture] = made;
    } else {
        SDL_FreeSurface(made);
    }
    return texture;
}

SDL_Texture* InterfacePictures::Sized(const std::string& sprite, int width, int height) {
    if (!sprite.empty()) {
        return sprites_.GetSized(sprite, width, height);
    }
    // The last field keeps the kinds of picture apart: -2 for a plain size, -1 for a sliced one, 0
    // to 720 for a radial one.
    const Key key{whiteSource_, width, height, 0, 0, 0, 0, -2};
    if (SDL_Texture* found = Find(key)) {
        return found;
    }
    SDL_Texture* made = Keep(key, SurfacePixels::Resample(whiteSource_, nullptr, width, height));
    return made ? made : white_;
}

SDL_Texture* InterfacePictures::Sliced(const std::string& sprite, int spriteBorderLeft,
                                       int spriteBorderBottom, int spriteBorderRight,
                                       int spriteBorderTop, Border border, int width, int height) {
    SDL_Surface* source = Source(sprite);
    if (source == nullptr) {
        return Whole(sprite);  // the missing-sprite mark
    }
    // The key holds the fitted borders, so requests that shrink to the same borders share one
    // picture. Two borders are packed into one number: 12 and 8 give 12 + 8 * 65536 = 524300.
    const auto [left, right] = Fit(border.left, border.right, width);
    const auto [top, bottom] = Fit(border.top, border.bottom, height);
    const Key key{source,
                  width,
                  height,
                  left | (right << 16),
                  top | (bottom << 16),
                  spriteBorderLeft | (spriteBorderRight << 16),
                  spriteBorderTop | (spriteBorderBottom << 16),
                  -1};
    if (SDL_Texture* found = Find(key)) {
        return found;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return Whole(sprite);
    }
    // Starts fully transparent, so cells skipped below stay clear.
    SDL_FillRect(picture, nullptr, 0);
    // The second border gets at most what the first leaves, so the cuts never run backwards. In a
    // sprite 10 wide, borders of 8 and 6 become 8 and 2, the cuts are 0, 8, 8, 10, and the empty
    // middle is skipped.
    const int sl = std::clamp(spriteBorderLeft, 0, source->w);
    const int sr = std::clamp(spriteBorderRight, 0, source->w - sl);
    const int st = std::clamp(spriteBorderTop, 0, source->h);
    const int sb = std::clamp(spriteBorderBottom, 0, source->h - st);
    // Columns and rows of the sprite and of the picture, left to right and top to bottom.
    const int fromX[] = {0, sl, source->w - sr, source->w};
    const int fromY[] = {0, st, source->h - sb, source->h};
    // With a width of 100 and borders of 12 and 8 the columns start at 0, 12 and 92. Corners go
    // from border to border, while the middle cells take up the remaining stretch.
    const int toX[] = {0, left, width - right, width};
    const int toY[] = {0, top, height - bottom, height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect from{fromX[column], fromY[row], fromX[column + 1] - fromX[column],
                                fromY[row + 1] - fromY[row]};
            SDL_Rect to{toX[column], toY[row], toX[column + 1] - toX[column],
                        toY[row + 1] - toY[row]};
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) {
                continue;
            }
            if (SDL_Surface* part = SurfacePixels::Resample(source, &from, to.w, to.h)) {
                // Copies colour and alpha unchanged; blending onto the clear picture would darken
                // half-transparent pixels.
                SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
                // SDL writes the clipped rectangle back into `to`, which is why it is not const
                // and is built anew for each cell.
                SDL_BlitSurface(part, nullptr, picture, &to);
                SDL_FreeSurface(part);
            }
        }
    }
    SDL_Texture* made = Keep(key, picture);
    return made ? made : Whole(sprite);
}

SDL_Texture* InterfacePictures::Radial(const std::string& sprite, int width, int height,
                                       float amount, int origin, bool clockwise) {
    SDL_Surface* source = Source(sprite);
    if (source == nullptr) {
        return Whole(sprite);
    }
    // Rounding to steps lets nearly equal amounts share a picture, so a moving fill makes at most
    // 721 for one size, origin and direction. An amount of 0.25 gives 180 steps.
    const int steps = static_cast<int>(std::lround(std::clamp(amount, 0.0f, 1.0f) * kRadialSteps));
    const Key key{source, width, height, std::clamp(origin, 0, 3), clockwise ? 1 : 0, 0, 0, steps};
    if (SDL_Texture* found = Find(key)) {
        return found;
    }
    SDL_Surface* picture = SurfacePixels::Resample(source, nullptr, width, height);
    if (picture == nullptr) {
        return Whole(sprite);
    }
    // The start's direction, counter-clockwise from the right: bottom, right, top, left.
    constexpr float kStarts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStarts[std::clamp(origin, 0, 3)];
    const float swept = static_cast<float>(steps) / kRadialSteps * 360.0f;
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                                y * picture->pitch);
        // Measured from the picture's centre to the pixel's centre, with the sign turned because
        // rows count downwards while angles need up to be positive.
        const float up = 0.5f * static_cast<float>(height) - (static_cast<float>(y) + 0.5f);
        for (int x = 0; x < picture->w; ++x) {
            const float right = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width);
            const float angle = std::atan2(up, right) * 180.0f / std::numbers::pi_v<float>;
            // Degrees from the start to this pixel in the direction of the fill. Clockwise from
            // the top, a pixel straight to the right gives 90 - 0 = 90 and stays at a quarter
            // fill; one straight to the left gives 90 - 180 = -90, wrapped to 270, and is cleared.
            float from = clockwise ? start - angle : angle - start;
            // The difference can be as low as -360, and fmod keeps the sign, so whole turns are
            // added first.
            from = std::fmod(from + 720.0f, 360.0f);
            // A full sweep of 360 clears nothing, as `from` stays below it. Zero steps needs its
            // own test, or pixels lying exactly on the start line would remain.
            if (from > swept || steps == 0) {
                row[x] = 0;
            }
        }
    }
    SDL_Texture* made = Keep(key, picture);
    return made ? made : Whole(sprite);
}

// The counter moves on before ages are taken, so a picture used in the frame just ended has age 1:
// keepFrames of 1 keeps it, and 0 or less drops every made picture.
void InterfacePictures::EndFrame(int keepFrames) {
    ++frame_;
    const uint64_t keep = static_cast<uint64_t>(std::max(keepFrames, 0));
    std::erase_if(made_, [&](auto& item) {
        if (frame_ - item.second.lastUsed <= keep) {
            return false;
        }
        // The pixels go together with their texture; a later texture at the same address would
        // otherwise be matched with old pixels.
        if (const auto kept = pixels_.find(item.second.texture); kept != pixels_.end()) {
            SDL_FreeSurface(kept->second);
            pixels_.erase(kept);
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

// Affects pictures made from now on; those already in made_ gain or lose nothing.
void InterfacePictures::SetKeepsPixels(bool keeps) {
    keepsPixels_ = keeps;
    sprites_.SetKeepsPixels(keeps);
}

const SDL_Surface* InterfacePictures::Pixels(const SDL_Texture* texture) const {
    const auto kept = pixels_.find(texture);
    return kept != pixels_.end() ? kept->second : sprites_.Pixels(texture);
}

// Whether every pixel of the sprite is opaque white. The scan stops at the first that is not, and
// the answer is remembered by name, including the "no" for a sprite without a source.
bool InterfacePictures::Plain(const std::string& sprite) {
    if (sprite.empty()) {
        return true;
    }
    if (const auto known = plain_.find(sprite); known != plain_.end()) {
        return known->second;
    }
    bool white = false;
    if (const SDL_Surface* source = sprites_.Source(sprite)) {
        white = true;
        for (int y = 0; y < source->h && white; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(source->pixels) + y * source->pitch);
            for (int x = 0; x < source->w && white; ++x) {
                white = row[x] == 0xffffffffu;
            }
        }
    }
    plain_.emplace(sprite, white);
    return white;
}

}  // namespace engine::sdl
