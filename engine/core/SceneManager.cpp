/*
 * Keeps scene builders in a map by name and holds a requested change in pending_, which takes
 * registered names only.
 */
#include "engine/core/SceneManager.h"

#include <utility>

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
    return builders_.count(name) > 0;
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        return false;
    }
    // A later request made while one is still pending replaces it.
    pending_ = name;
    return true;
}

}  // namespace engine
