#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace testing_support {

// A behaviour that writes "<name>.<callback>" into a shared log for every callback it gets,
// and can run a test's code from inside any of them.
class CallbackRecorder : public engine::Behaviour {
public:
    CallbackRecorder(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}

    std::function<void()> onCreated, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    void Created() override { Record("created", onCreated); }
    void Start() override { Record("start", onStart); }
    void Update() override { Record("update", onUpdate); }
    void LateUpdate() override { Record("late", onLateUpdate); }
    void OnEnable() override { Record("enable", nullptr); }
    void OnDisable() override { Record("disable", nullptr); }
    void OnDestroy() override { Record("destroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "pause" : "resume", nullptr);
    }

private:
    void Record(const char* what, const std::function<void()>& hook) {
        log_.push_back(name_ + "." + what);
        if (hook) {
            hook();
        }
    }

    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace testing_support
