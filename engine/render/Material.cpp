/*
 * Stores a material's shader parameters by name, where setting a name again replaces its value.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
    // The map's transparent comparison looks the view up directly, so a string is built only for a
    // new name.
    const auto it = floats_.find(name);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

}  // namespace engine
