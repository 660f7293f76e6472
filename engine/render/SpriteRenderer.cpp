#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void SpriteRenderer::SetFloat(std::string_view name, float value) {
    const auto it = floats_.find(name);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

float SpriteRenderer::GetFloat(std::string_view name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool SpriteRenderer::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

void SpriteRenderer::SetColorParameter(std::string_view name, Color value) {
    const auto it = colorParameters_.find(name);
    if (it != colorParameters_.end()) {
        it->second = value;
    } else {
        colorParameters_.emplace(std::string(name), value);
    }
}

std::optional<Color> SpriteRenderer::GetColorParameter(std::string_view name) const {
    const auto it = colorParameters_.find(name);
    if (it == colorParameters_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool SpriteRenderer::visible() const {
    return enabled_ && gameObject().activeInHierarchy();
}

float SpriteRenderer::depth() const {
    return transform().position().z;
}

}  // namespace engine
