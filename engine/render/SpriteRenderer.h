#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A picture drawn at its object's world transform: `size` world units before the object's
// scale, centred on the object, at depth world z (smaller z in front; equal depths go by
// sorting order, higher on top). Headless it is only state; the window backend draws it.
class SpriteRenderer : public Component {
public:
    // Packaged image path without extension, e.g. "MonstersAvatars/monster1"; empty draws
    // nothing.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Empty is the plain sprite material.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }
    // Named shader parameters of this renderer's own material copy, e.g. "_Step".
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    // Named colour parameters of the same material copy, e.g. "_GlowColor"; none until set.
    void SetColorParameter(std::string_view name, Color value);
    std::optional<Color> GetColorParameter(std::string_view name) const;
    const std::map<std::string, Color, std::less<>>& colorParameters() const {
        return colorParameters_;
    }
    // Named vector parameters, e.g. "_AtlassPosition"; none until set.
    void SetVector(std::string_view name, Vector4 value);
    std::optional<Vector4> GetVector(std::string_view name) const;

    // The share of the sprite's width drawn, from its left, when its material has "_Fill":
    // the fill (0..1) within the part of the picture that "_AtlassPosition" gives as texture
    // coordinates (left, bottom, right, top; all of it when unset). Our sprites are whole
    // pictures, so that part is the whole width unless the game says otherwise.
    std::optional<float> FilledShare() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object active in the hierarchy.
    bool visible() const;

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // World z of the object.
    float depth() const;

private:
    std::string sprite_;
    Color color_ = Color::White();
    std::string material_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colorParameters_;
    std::map<std::string, Vector4, std::less<>> vectorParameters_;
    bool enabled_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
