/*
 * Routes a source into a mixer's group; if the source, mixer or group is missing, nothing changes.
 */
#include "app/MixerRouting.h"

void RouteToMaster(engine::AudioSource* source, const engine::AudioMixer* mixer) {
    if (source == nullptr || mixer == nullptr) {
        return;
    }
    const auto groups = mixer->FindMatchingGroups("Master");
    if (!groups.empty()) {
        source->SetOutputAudioMixerGroup(groups.front());
    }
}
