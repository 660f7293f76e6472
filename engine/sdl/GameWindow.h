#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

// The game's resizable window and the renderer that draws into it. It starts portrait, like
// a phone; the player may make it landscape by resizing.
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

private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace engine::sdl
