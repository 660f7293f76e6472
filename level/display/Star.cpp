/*
 * A star is hidden at creation and revealed either at once or with its animation and sound.
 * StartParticles, called separately, switches the particle object on and raises a flag, and Update
 * uses that flag to switch the object off again when the system has finished.
 */
#include "level/display/Star.h"

#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::ParticleSystem* SystemOf(const engine::Ref<engine::GameObject>& particles) {
    engine::GameObject* object = particles.get();
    return object != nullptr ? object->GetComponentInChildren<engine::ParticleSystem>(true)
                             : nullptr;
}

}  // namespace

void Star::Created() {
    // A star already enabled before this runs stays visible.
    if (engine::SpriteRenderer* picture = sprite.get(); picture != nullptr && !fired) {
        picture->SetEnabled(false);
    }
}

void Star::EnableImmediately() {
    fired = true;
    if (engine::SpriteRenderer* picture = sprite.get()) {
        picture->SetEnabled(true);
    }
}

void Star::PlayAnimation() {
    // The picture has to be on before the clip plays, since Created turned it off.
    EnableImmediately();
    if (engine::Animation* appear = animation.get()) {
        appear->Play();
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->starApear, true);
    }
}

void Star::StartParticles() {
    engine::GameObject* object = particles.get();
    if (object == nullptr) {
        return;
    }
    object->SetActive(true);
    // A system that played once already does not start again by being switched on.
    if (engine::ParticleSystem* system = SystemOf(particles);
        system != nullptr && !system->isEmitting()) {
        system->Play();
    }
    flag = true;
}

void Star::Update() {
    if (!flag) {
        return;
    }
    const engine::ParticleSystem* system = SystemOf(particles);
    // Without a system the object is switched off on the next Update.
    if (system == nullptr || !system->IsPlaying()) {
        if (engine::GameObject* object = particles.get()) {
            object->SetActive(false);
        }
        flag = false;
    }
}
