#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A material of its own, made from a named shader, with the named parameters the shader
// reads (e.g. "_bwBlend"). Headless it is only state; a drawing backend that knows the shader
// reads the parameters from it.
class Material {
public:
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
