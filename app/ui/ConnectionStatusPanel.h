#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

// A two-icon connection indicator: the "on" icon shows when `connected` is set on the scene
// object, the "off" icon otherwise. It looks once, when it starts.
class ConnectionStatusPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> iconOn;
    engine::Ref<engine::GameObject> iconOff;
    bool connected = false;

protected:
    void Start() override;
};
