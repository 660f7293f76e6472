#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace engine::sdl {

// Writes what the renderer has drawn so far this frame (before it is presented) to a PNG
// file, opaque, at the drawing surface's size. False, with the reason in `error`, when the
// pixels cannot be read or the file cannot be written.
bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error);

}  // namespace engine::sdl
