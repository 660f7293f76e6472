#pragma once

#include <SDL.h>

namespace engine::sdl {

// Locks a surface for the scope when SDL says it must be locked before its pixels are touched.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface)
        : surface_(SDL_MUSTLOCK(surface) ? surface : nullptr),
          ok_(surface_ == nullptr || SDL_LockSurface(surface_) == 0) {}
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    ~SurfaceLock() {
        if (surface_ != nullptr && ok_) {
            SDL_UnlockSurface(surface_);
        }
    }
    bool ok() const { return ok_; }

private:
    SDL_Surface* surface_;
    bool ok_;
};

}  // namespace engine::sdl
