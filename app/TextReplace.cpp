/*
 * Edits the string in place, searching onward from each replacement.
 */
#include "app/TextReplace.h"

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) {
        return;
    }
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}
