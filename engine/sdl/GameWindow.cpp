/*
 * Opens the SDL window with its renderer, shows finished frames and converts between window units
 * and pixels. Open may build the pair twice: it takes SDL's default renderer, asks OpenGL what
 * does the drawing, and starts again with the software driver when that turns out to be the
 * processor. The renderer it ends up with decides keepsFrame_, which Present follows. The object
 * owns both SDL handles once constructed; until then Open has to free them itself on failure.
 */
#include "engine/sdl/GameWindow.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

namespace {

SDL_Window* CreateWindow(const GameWindow::Settings& settings) {
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            settings.width, settings.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

// Whether an OpenGL renderer is drawn by the processor: Mesa names its software rasterisers.
bool OpenGlOnProcessor(SDL_Renderer* renderer) {
    // Matches the start of the name only, so "opengles2" passes as well as "opengl".
    if (NameOf(renderer).rfind("opengl", 0) != 0) {
        return false;
    }
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The lookup and the call need a current OpenGL context, so this is asked only of an OpenGL
    // renderer that already exists.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // With no name to judge by, the answer is no and Open keeps the renderer it has.
    if (name == nullptr) {
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (std::strstr(text, soft)) {
            return true;
        }
    }
    return false;
}

// The driver's index in SDL's list, or -1 when SDL has none. Open must check for -1, because
// SDL_CreateRenderer reads that index as "take the first that fits".
int SoftwareDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            std::strcmp(info.name, "software") == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& settings, std::string* error) {
    SDL_Window* window = CreateWindow(settings);
    if (window == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // Frames are paced by the game's own clock, so the renderer is not tied to the display's
    // refresh.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    // A renderer asked for by the hint is kept even when the processor draws it.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const int software = SoftwareDriver();
    if (renderer && (asked == nullptr || *asked == '\0') && software >= 0 &&
        OpenGlOnProcessor(renderer)) {
        // A fresh window: the first one was made for OpenGL.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        // Cleared so that a failure of either the second window or its renderer ends in the shared
        // error branch below, where the window may be null too.
        renderer = nullptr;
        // The window's own pixels, not a texture that OpenGL would draw them through.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = CreateWindow(settings);
        if (window) {
            renderer = SDL_CreateRenderer(window, software, 0);
        }
    }
    if (renderer == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        return nullptr;
    }
    // Applies to filled shapes and lines; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<GameWindow>(
        new GameWindow(window, renderer, NameOf(renderer) == "software"));
}

// A renderer that keeps no frame swaps everything and ignores `changed`. Otherwise SDL's queued
// drawing is flushed first, since commands still waiting would be absent from the pixels that are
// copied to the screen.
void GameWindow::Present(const std::vector<DirtyRegion::PixelRect>& changed) {
    if (!keepsFrame_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer draws into the window's pixels; they go to the screen here.
    SDL_RenderFlush(renderer_);
    if (changed.empty()) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // Clearing keeps the vector's capacity, so a steady number of regions needs no new allocation
    // each frame.
    rects_.clear();
    for (const DirtyRegion::PixelRect& rect : changed) {
        rects_.push_back({rect.x, rect.y, rect.w, rect.h});
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

GameWindow::~GameWindow() {
    // The renderer goes first, as it draws into the window.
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

// Pixels per window unit on each axis: a window 540 wide with a surface 1080 wide gives 2. It is
// worked out on every call, so a resize needs no update here.
Vector2 PixelsPerWindowUnit(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // A size of zero gives a scale of 1, which keeps PixelsToWindow from dividing by zero.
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
