#include "level/display/PointsProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void PointsProgress::Created() {
    if (!sprite) {
        sprite = GetComponent<engine::SpriteRenderer>();
    }
    if (engine::SpriteRenderer* bar = sprite.get()) {
        // The bar's part of its picture as texture coordinates (left, bottom, right, top), so
        // the shader fills that part only. Our sprites are whole pictures.
        bar->SetVector("_AtlassPosition", {0.0f, 0.0f, 1.0f, 1.0f});
    }
    Show();
}

void PointsProgress::Set(float progress) {
    realValue = progress;
}

void PointsProgress::SetImmediately(float progress) {
    realValue = progress;
    actValue = progress;
    Show();
}

void PointsProgress::Update() {
    if (actValue == realValue) {
        return;
    }
    actValue = std::min(realValue, actValue + step);
    Show();
}

void PointsProgress::Show() {
    if (engine::SpriteRenderer* bar = sprite.get()) {
        bar->SetFloat("_Fill", actValue);
    }
}
