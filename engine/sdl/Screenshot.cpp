/*
 * Copies the renderer's current pixels into a temporary surface and encodes that as PNG, stopping
 * at the first step that fails.
 */
#include "engine/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    // SDL pads rows to four bytes: a width of 5 takes 15 bytes of pixels but a pitch of 16, so the
    // read must use the surface's pitch.
    bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                      surface->pitch) == 0;
    if (!saved && error) {
        *error = SDL_GetError();
    }
    if (saved) {
        // A directory that cannot be made surfaces as a failed save below, so its own error is
        // dropped.
        std::error_code ignored;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ignored);
        }
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
        if (!saved && error) {
            *error = IMG_GetError();
        }
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine::sdl
