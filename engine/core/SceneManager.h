#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Engine;

// Scenes by name: each name has a builder that creates the scene's objects.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(std::string name, Builder builder);
    bool Has(const std::string& name) const;
    // The builder registered under `name`, or null; a scene may build on another's objects
    // (the check scenes over the level scene).
    const Builder* Find(const std::string& name) const;

    // Asks for a scene change; it happens at the start of the next frame. Returns false
    // for a scene that was never registered.
    bool LoadScene(const std::string& name);

    const std::string& activeScene() const { return active_; }
    bool changePending() const { return pending_.has_value(); }

private:
    friend class Engine;

    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
