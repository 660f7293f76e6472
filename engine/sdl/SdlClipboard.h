#pragma once

#include <string>

#include "engine/platform/Clipboard.h"

namespace engine::sdl {

// The desktop's clipboard, through SDL; needs SDL's video part open (the window run's).
class SdlClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
};

}  // namespace engine::sdl
