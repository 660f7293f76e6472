/*
 * Walks the text once from separator to separator. A piece is stored before the end is tested, so
 * the result holds at least one.
 */
#include "common/SplitText.h"

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        // After a trailing separator this equals the text's size, which substr accepts and turns
        // into the empty last piece.
        start = end + 1;
    }
}
