/*
 * Cuts a language file into key and text pairs in one pass over the view, copying only the fields
 * of accepted lines.
 */
#include "app/LocalizationFile.h"

#include "app/TextReplace.h"

std::vector<std::pair<std::string, std::string>> ParseLocalizationFile(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a line feed ends at the text's end; start then passes the size
            // and the loop stops.
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const size_t first = line.find(';');
        if (first == std::string_view::npos || first == 0) {
            continue;
        }
        const size_t second = line.find(';', first + 1);
        // For "Play;Graj;note" first is 4 and second is 9, so the text is the 9 - 4 - 1 = 4
        // characters "Graj".
        std::string value(line.substr(first + 1, second == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : second - first - 1));
        ReplaceAll(value, "<BR>", "\n");
        entries.emplace_back(std::string(line.substr(0, first)), std::move(value));
    }
    return entries;
}
