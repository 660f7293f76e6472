/*
 * Appends each copied text to a list in memory and reports success.
 */
#include "engine/platform/Clipboard.h"

namespace engine {

bool RecordingClipboard::SetText(const std::string& text) {
    texts_.push_back(text);
    return true;
}

}  // namespace engine
