/*
 * Passes text to SDL's clipboard as a C string, so it ends at the first zero byte; failures are
 * logged.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard: text not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
