/*
 * Keeps template builders in a name-ordered map, where registering a name again replaces its
 * builder.
 */
#include "engine/core/Templates.h"

#include <utility>

namespace engine {

void Templates::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> Templates::Names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

const Templates::Builder* Templates::Find(std::string_view name) const {
    // std::less<> lets the map compare a string_view with its string keys, so no temporary string
    // is built.
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace engine
