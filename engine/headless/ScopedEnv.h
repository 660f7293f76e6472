#pragma once

#include <optional>
#include <string>

namespace engine {

// Sets (or, given nothing, unsets) an environment variable for one test and puts the old
// value back when it goes. Changing TZ also makes the C library read the zone again.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value);

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace engine
