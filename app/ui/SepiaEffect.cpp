/*
 * Makes the material at creation and hands it the blend for each frame.
 */
#include "app/ui/SepiaEffect.h"

void SepiaEffect::Created() {
    material.emplace(kShader);
}

bool SepiaEffect::RenderImage() {
    if (intensity == 0.0f || !material) {
        return false;
    }
    material->SetFloat(kBlendParameter, intensity);
    return true;
}
