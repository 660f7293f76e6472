#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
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
    : renderer_(renderer), sprites_(sprites), texts_(texts) {}

void SceneDrawer::Draw(const DrawList& list, const Camera& camera) {
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                           Channel(kBackground.b), 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items()) {
        if (item.color.a <= 0.0f) {
            continue;
        }
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                DrawSprite(item, sprites_.Get(item.sprite->sprite()), camera);
                break;
            case DrawItem::Kind::Particle:
                DrawSprite(item, sprites_.particle(), camera);
                break;
            case DrawItem::Kind::Text:
                DrawText(item, camera);
                break;
        }
    }
    texts_.EndFrame();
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
    SDL_RenderCopyExF(renderer_, texture, nullptr, &to, -item.rotation, nullptr, Flip(item));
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
