/*
 * Puts the request's text on the running engine's clipboard and keeps a notice of the outcome
 * until it is taken; with no engine running, the share fails.
 */
#include "services/share/ClipboardShareSheet.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::share {

bool ClipboardShareSheet::Share(const ShareRequest& request) {
    engine::Engine* running = engine::Engine::TryGet();
    const bool copied = running && running->application().clipboard().SetText(request.text);
    // Replaces an earlier notice nobody took.
    notice_ = copied ? kCopiedNotice : kNotCopiedNotice;
    return copied;
}

std::optional<std::string> ClipboardShareSheet::TakeNotice() {
    return std::exchange(notice_, std::nullopt);
}

}  // namespace services::share
