#pragma once

#include <optional>
#include <string>

#include "services/share/ShareRequest.h"

namespace services::share {

// The system's share sheet. Called on the main thread.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // False when nothing could be offered.
    virtual bool Share(const ShareRequest& request) = 0;
    // A line for the game to show about the last share, taken once; nothing when the platform
    // showed its own sheet. The game polls it after sharing.
    virtual std::optional<std::string> TakeNotice() { return std::nullopt; }
};

}  // namespace services::share
