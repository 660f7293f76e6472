#pragma once

#include <string>
#include <vector>

// The template at `index` of a board template list, or the empty name (nothing to make)
// when the index lies outside it: level data can ask for kinds and levels that have no
// picture.
inline const std::string& TemplateAt(const std::vector<std::string>& list, int index) {
    static const std::string none;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return none;
    }
    return list[static_cast<size_t>(index)];
}
