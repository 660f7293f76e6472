#pragma once

#include <optional>
#include <string>

#include "services/share/ShareSheet.h"

namespace services::share {

// The desktop has no share sheet: the text goes to the clipboard of the running engine's
// application (the desktop's, in the window), and a notice waits for the game to show.
class ClipboardShareSheet final : public ShareSheet {
public:
    static constexpr const char* kCopiedNotice = "Invitation copied to the clipboard";
    static constexpr const char* kNotCopiedNotice = "The invitation could not be copied";

    bool Share(const ShareRequest& request) override;
    std::optional<std::string> TakeNotice() override;

private:
    std::optional<std::string> notice_;
};

}  // namespace services::share
