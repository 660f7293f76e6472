#include "engine/sdl/GameWindow.h"

#include <SDL.h>

namespace engine::sdl {

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& settings, std::string* error) {
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // Frames are paced by the game's own clock, so the renderer is not tied to the display's
    // refresh.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<GameWindow>(new GameWindow(window, renderer));
}

GameWindow::~GameWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int GameWindow::pixelWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int GameWindow::pixelHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

namespace {

Vector2 PixelsPerWindowUnit(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) {
        return {1.0f, 1.0f};
    }
    return {static_cast<float>(pw) / static_cast<float>(ww),
            static_cast<float>(ph) / static_cast<float>(wh)};
}

}  // namespace

Vector2 GameWindow::WindowToPixels(Vector2 window) const {
    const Vector2 scale = PixelsPerWindowUnit(window_, renderer_);
    return {window.x * scale.x, window.y * scale.y};
}

Vector2 GameWindow::PixelsToWindow(Vector2 pixels) const {
    const Vector2 scale = PixelsPerWindowUnit(window_, renderer_);
    return {pixels.x / scale.x, pixels.y / scale.y};
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace engine::sdl
