#pragma once

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Camera;
}

namespace engine::sdl {

class DrawList;
struct DrawItem;
class SpriteTextures;
class TextTextures;

// Draws a frame's DrawList through the orthographic camera: each sprite stretched over its
// world size, turned, flipped, tinted and faded as its renderer says; texts and particles
// likewise. It draws into the renderer's back buffer; the caller presents it.
//
// A text label's font size is its line height in pixels on the phone-sized screen the game
// is laid out for (960 pixels high with the camera's default orthographic size: 96 pixels per
// world unit), so text keeps its size relative to the world whatever the window's size.
class SceneDrawer {
public:
    static constexpr float kReferencePixelsPerUnit = 96.0f;
    // What shows where nothing is drawn.
    static constexpr Color kBackground{0.11f, 0.13f, 0.19f, 1.0f};

    SceneDrawer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts);

    void Draw(const DrawList& list, const Camera& camera);

private:
    void DrawSprite(const DrawItem& item, SDL_Texture* texture, const Camera& camera);
    void DrawText(const DrawItem& item, const Camera& camera);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    TextTextures& texts_;
};

}  // namespace engine::sdl
