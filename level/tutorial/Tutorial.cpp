#include "level/tutorial/Tutorial.h"

#include <algorithm>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"

void Tutorial::Prepare(int levelNumber) {
    levelNumber_ = levelNumber;
    const auto& locked = ProfileManager::instance().profile.lockTutorialForLevels;
    if (std::find(locked.begin(), locked.end(), levelNumber) != locked.end()) {
        return;
    }
    LoadTipsForLevel(levelNumber);
}

void Tutorial::PrepareOverlay(float x0, float y0, float boardScale, float left, float right,
                              float top, float bottom, GUI_MODE guiMode) {
    overlay_ = {x0, y0, boardScale, left, right, top, bottom, guiMode};
}

bool Tutorial::LockTile(int /*r*/, int /*c*/) const {
    return AnyTipActive();
}

bool Tutorial::LockPowerup(int /*id*/) const {
    return AnyTipActive();
}

bool Tutorial::AnyTipActive() const {
    return false;
}

bool Tutorial::AllTipsDone() const {
    return !AnyTipActive();
}

bool Tutorial::AnyTipInQueue() const {
    return !tips.empty();
}

std::string Tutorial::Localize(const std::string& text, const std::string& tag) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(tag, text) : text;
}
