/*
 * Holds the named material parameters of a sprite and works out from them, and from its object,
 * what a drawer needs to know. Floats, colours and vectors live in separate maps, so one name can
 * exist in each. The fill calculation reads both the float and the vector maps.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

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

// None tells an unset parameter apart from one set to any colour, which a fallback value could
// not.
std::optional<Color> SpriteRenderer::GetColorParameter(std::string_view name) const {
    const auto it = colorParameters_.find(name);
    if (it == colorParameters_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SpriteRenderer::SetVector(std::string_view name, Vector4 value) {
    const auto it = vectorParameters_.find(name);
    if (it != vectorParameters_.end()) {
        it->second = value;
    } else {
        vectorParameters_.emplace(std::string(name), value);
    }
}

std::optional<Vector4> SpriteRenderer::GetVector(std::string_view name) const {
    const auto it = vectorParameters_.find(name);
    if (it == vectorParameters_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// No "_Fill" gives none, which is different from a share of 0, where nothing of the width is
// drawn.
std::optional<float> SpriteRenderer::FilledShare() const {
    const auto fill = floats_.find("_Fill");
    if (fill == floats_.end()) {
        return std::nullopt;
    }
    // A fill that isn't finite counts as empty.
    const float amount = std::isfinite(fill->second) ? std::clamp(fill->second, 0.0f, 1.0f) : 0.0f;
    const Vector4 part = GetVector("_AtlassPosition").value_or(Vector4{0.0f, 0.0f, 1.0f, 1.0f});
    // Maps the fill onto the part's left and right edges: with edges 0.2 and 0.6, a fill of 0.5
    // gives 0.2 + 0.5 * 0.4 = 0.4 of the whole width.
    const float share = part.x + amount * (part.z - part.x);
    // The edges come from the game unchecked, so the result is limited again.
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

bool SpriteRenderer::visible() const {
    return enabled_ && gameObject().activeInHierarchy();
}

float SpriteRenderer::depth() const {
    return transform().position().z;
}

}  // namespace engine
