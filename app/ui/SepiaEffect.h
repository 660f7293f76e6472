#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

// An old-photograph look for a camera: each frame the camera renders is blended toward sepia
// tones by `intensity` (0 none, 1 full) through a material of the shader "Hidden/SepiaDiffuse",
// which reads the blend as "_bwBlend".
//
// The window backend has no image effects yet, so this is the effect's state only: what a
// frame would be drawn through. Nothing in the game turns it on.
class SepiaEffect : public engine::Behaviour {
public:
    static constexpr const char* kShader = "Hidden/SepiaDiffuse";
    static constexpr const char* kBlendParameter = "_bwBlend";

    float intensity = 0.0f;                    // set on the scene object
    std::optional<engine::Material> material;  // made when the effect is created

    // For one rendered frame: true when the picture goes through `material`, its blend set to
    // `intensity`; false when it is copied unchanged (intensity 0, or no material yet).
    bool RenderImage();

protected:
    void Created() override;
};
