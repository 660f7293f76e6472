#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/DirtyRegion.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

// The game's resizable window and the renderer that draws into it. It starts portrait, like
// a phone; the player may make it landscape by resizing.
//
// Unless SDL_RENDER_DRIVER names a renderer, the window takes SDL's first choice (OpenGL) when
// it runs on a graphics card; where OpenGL would only be drawn by the processor (Mesa's
// llvmpipe, as under a virtual display), it takes SDL's software renderer drawing straight
// into the window's pixels instead, which keep the last frame: only the parts of a frame that
// changed are drawn and shown again, and a whole frame costs less than through OpenGL too.
class GameWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        std::string title = "Quillmere";
    };

    // Null, with the reason in `error`, when no window can be opened.
    static std::unique_ptr<GameWindow> Open(const Settings& settings, std::string* error);

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawing surface in pixels (more than the window's size on a high-density screen).
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels from the window's upper-left corner for a point in window coordinates.
    Vector2 WindowToPixels(Vector2 window) const;
    // And back.
    Vector2 PixelsToWindow(Vector2 pixels) const;
    // The renderer's name ("opengl", "software", ...), for the log and the bench.
    std::string rendererName() const;
    // Whether what was drawn stays in the window from frame to frame, so a frame may draw
    // only what changed.
    bool keepsFrame() const { return keepsFrame_; }
    // Shows what was drawn: with `changed` (where keepsFrame), only those parts; empty: all.
    void Present(const std::vector<DirtyRegion::PixelRect>& changed = {});

private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer, bool keepsFrame)
        : window_(window), renderer_(renderer), keepsFrame_(keepsFrame) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool keepsFrame_;
    std::vector<SDL_Rect> rects_;  // kept from frame to frame
};

}  // namespace engine::sdl
