#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"

namespace engine::sdl {

namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

SDL_RendererFlip Flip(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (item.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

// Where a world point lands, in pixels from the upper-left corner as SDL counts.
SDL_FPoint ToPixels(const Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(camera.screen().height()) - screen.y};
}

bool OffScreen(const Camera& camera, SDL_FPoint centre, float radius) {
    const auto width = static_cast<float>(camera.screen().width());
    const auto height = static_cast<float>(camera.screen().height());
    return centre.x + radius < 0.0f || centre.y + radius < 0.0f || centre.x - radius > width ||
           centre.y - radius > height;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts), distortions_(renderer) {}

SceneDrawer::~SceneDrawer() {
    if (backdropPicture_) {
        SDL_DestroyTexture(backdropPicture_);
    }
}

void SceneDrawer::Clear() {
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                           Channel(kBackground.b), 255);
    SDL_RenderClear(renderer_);
}

void SceneDrawer::CollectStill(const DrawList& list) {
    still_.clear();
    for (const DrawItem& item : list.items()) {
        // Texts and particles change too often to be worth it, and a material's picture may
        // change without its renderer's fields saying so.
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite->material().empty()) {
            break;
        }
        still_.push_back({item.sprite, sprites_.Get(item.sprite->sprite()), item.position,
                          item.size, item.rotation, item.color, item.flipX, item.flipY});
    }
}

bool SceneDrawer::MakeBackdrop(const DrawList& list, size_t count, const Camera& camera) {
    const int width = camera.screen().width();
    const int height = camera.screen().height();
    if (backdropPicture_ && (backdropWidth_ != width || backdropHeight_ != height)) {
        SDL_DestroyTexture(backdropPicture_);
        backdropPicture_ = nullptr;
    }
    if (backdropPicture_ == nullptr) {
        backdropPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
        if (backdropPicture_ == nullptr) {
            return false;
        }
        // Opaque: it is copied over whatever the screen held.
        SDL_SetTextureBlendMode(backdropPicture_, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: no filtering to pay for.
        SDL_SetTextureScaleMode(backdropPicture_, SDL_ScaleModeNearest);
        backdropWidth_ = width;
        backdropHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, backdropPicture_) != 0) {
        return false;
    }
    Clear();
    DrawItems(list, 0, count, camera);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

bool SceneDrawer::Draw(const DrawList& list, const Camera& camera, bool mayKeep) {
    size_t from = 0;
    bool remade = false;
    if (SDL_RenderTargetSupported(renderer_)) {
        CollectStill(list);
        const StillBackdrop::Plan plan =
            backdrop_.Next(still_, {camera.position(), camera.orthographicSize(),
                                    camera.screen().width(), camera.screen().height()});
        remade = plan.remake;
        if (plan.cached > 0 && (!plan.remake || MakeBackdrop(list, plan.cached, camera))) {
            from = plan.cached;
        } else if (plan.cached > 0) {
            backdrop_.Drop();
            remade = false;
        }
    }
    const bool whole = from > 0 && from == list.items().size();
    const bool same = whole && !remade && wholeFromBackdrop_;
    wholeFromBackdrop_ = whole;
    lastBackdropItems_ = from;
    if (same && mayKeep) {
        return false;
    }
    if (from > 0) {
        SDL_RenderCopy(renderer_, backdropPicture_, nullptr, nullptr);
    } else {
        Clear();
    }
    DrawItems(list, from, list.items().size(), camera);
    texts_.EndFrame();
    distortions_.EndFrame();
    return true;
}

SDL_Texture* SceneDrawer::SpriteTexture(const SpriteRenderer& sprite) {
    if (sprite.material() == Distortion::kMaterial && sprite.GetFloat("_Step", 1.0f) < 1.0f) {
        return distortions_.Get(sprite);
    }
    return sprites_.Get(sprite.sprite());
}

void SceneDrawer::DrawTrail(const DrawItem& item, const Camera& camera) {
    const TrailPaths::Path& path = *item.path;
    const TrailRenderer& trail = *item.trail;
    const auto& points = path.points;
    const float lifetime = std::max(trail.time(), 1e-3f);
    const float ppu = camera.pixelsPerUnit();
    strip_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Along the strip: 0 at the object, 1 where a point is as old as the trail lasts.
        const float age =
            std::clamp(static_cast<float>(path.now - points[i].time) / lifetime, 0.0f, 1.0f);
        const float half =
            0.5f * ppu * (trail.startWidth() + (trail.endWidth() - trail.startWidth()) * age);
        const SDL_FPoint at = ToPixels(camera, points[i].position);
        const SDL_FPoint before = ToPixels(camera, points[i > 0 ? i - 1 : i].position);
        const SDL_FPoint after =
            ToPixels(camera, points[i + 1 < points.size() ? i + 1 : i].position);
        float dx = after.x - before.x;
        float dy = after.y - before.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) {
            continue;
        }
        dx /= length;
        dy /= length;
        const SDL_Color colour{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a * (1.0f - age))};
        strip_.push_back({{at.x - dy * half, at.y + dx * half}, colour, {0.0f, 0.0f}});
        strip_.push_back({{at.x + dy * half, at.y - dx * half}, colour, {0.0f, 0.0f}});
    }
    if (strip_.size() < 4) {
        return;
    }
    // Two triangles between each pair of cross-sections, made from the strip's vertices.
    const size_t sections = strip_.size() / 2;
    strip_.reserve(strip_.size() + (sections - 1) * 6);
    for (size_t s = 0; s + 1 < sections; ++s) {
        for (size_t corner : {0u, 1u, 2u, 1u, 3u, 2u}) {
            strip_.push_back(strip_[2 * s + corner]);
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, strip_.data() + sections * 2,
                       static_cast<int>(strip_.size() - sections * 2), nullptr, 0);
}

void SceneDrawer::DrawItems(const DrawList& list, size_t from, size_t to, const Camera& camera) {
    const std::vector<DrawItem>& items = list.items();
    for (size_t i = from; i < to; ++i) {
        const DrawItem& item = items[i];
        if (item.color.a <= 0.0f) {
            continue;
        }
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                DrawSprite(item, SpriteTexture(*item.sprite), camera);
                break;
            case DrawItem::Kind::Particle:
                DrawSprite(item, sprites_.particle(), camera);
                break;
            case DrawItem::Kind::Text:
                DrawText(item, camera);
                break;
            case DrawItem::Kind::Trail:
                DrawTrail(item, camera);
                break;
        }
    }
}

void SceneDrawer::DrawSprite(const DrawItem& item, SDL_Texture* texture, const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    const float width = item.size.x * ppu;
    const float height = item.size.y * ppu;
    const SDL_FPoint centre = ToPixels(camera, item.position);
    if (texture == nullptr || width <= 0.0f || height <= 0.0f ||
        OffScreen(camera, centre, 0.5f * (width + height))) {
        return;
    }
    Tint(texture, item.color);
    const SDL_FRect to{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the same on screen.
    if (item.rotation == 0.0f && !item.flipX && !item.flipY) {
        // The plain copy: SDL's software renderer turns and flips through slow extra pictures
        // even for a turn of nothing.
        SDL_RenderCopyF(renderer_, texture, nullptr, &to);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &to, -item.rotation, nullptr, Flip(item));
    }
}

void SceneDrawer::DrawText(const DrawItem& item, const Camera& camera) {
    const TextLabel& label = *item.label;
    const float ppu = camera.pixelsPerUnit();
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * ppu /
                                                       kReferencePixelsPerUnit * item.size.y));
    if (pixelSize < 1) {
        return;
    }
    const TextTextures::Picture* picture = texts_.Get(label, pixelSize);
    if (picture == nullptr) {
        return;
    }
    const float stretch = item.size.y > 0.0f ? item.size.x / item.size.y : 1.0f;
    const float width = static_cast<float>(picture->width) * stretch;
    const auto height = static_cast<float>(picture->height);
    const SDL_FPoint anchor = ToPixels(camera, item.position);
    if (OffScreen(camera, anchor, width + height)) {
        return;
    }
    float left = anchor.x - 0.5f * width;
    float top = anchor.y - 0.5f * height;
    switch (label.alignment()) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            left = anchor.x;
            break;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            left = anchor.x - width;
            break;
        default:
            break;
    }
    switch (label.alignment()) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            top = anchor.y;
            break;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            top = anchor.y - height;
            break;
        default:
            break;
    }
    Tint(picture->texture, item.color);
    const SDL_FRect to{left, top, width, height};
    const SDL_FPoint pivot{anchor.x - left, anchor.y - top};
    SDL_RenderCopyExF(renderer_, picture->texture, nullptr, &to, -item.rotation, &pivot,
                      Flip(item));
}

}  // namespace engine::sdl
