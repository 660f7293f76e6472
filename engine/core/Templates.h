#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Named object templates: a builder that makes a fresh copy of an object tree.
class Templates {
public:
    using Builder = std::function<GameObject*(Engine&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Every registered name, in name order.
    std::vector<std::string> Names() const;

private:
    friend class Engine;
    const Builder* Find(std::string_view name) const;

    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
