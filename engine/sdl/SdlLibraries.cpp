#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlLibraries> SdlLibraries::Open(std::string* error) {
    // Touch input is read as touch; SDL's copies of it as mouse events would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Thousands of small sprites a frame: let the renderer batch them whichever driver is used.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Without a session bus (a virtual display, a bare desktop) the bus library would fork a
    // launcher of its own from inside SDL_Init, while the game's worker threads already run; a
    // forked child that finds a lock held by one of them never gets to exec, and the window
    // never opens. The game needs nothing from a bus it would have to start itself.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    std::unique_ptr<SdlLibraries> libraries(new SdlLibraries());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning(std::string("window: PNG loading unavailable: ") + IMG_GetError());
    }
    libraries->fontsReady_ = TTF_Init() == 0;
    if (!libraries->fontsReady_) {
        Log::Warning(std::string("window: no text, the font library did not start: ") +
                     TTF_GetError());
    }
    return libraries;
}

SdlLibraries::~SdlLibraries() {
    if (fontsReady_) {
        TTF_Quit();
    }
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine::sdl
