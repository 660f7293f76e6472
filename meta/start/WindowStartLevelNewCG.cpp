#include "meta/start/WindowStartLevelNewCG.h"

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "engine/ui/Sounds.h"
#include "level/GameController.h"

void WindowStartLevelNewCG::PlayClicked() {
    if (closeing) {
        return;
    }
    HandBoostersToLevel();
    if (PersistenceObject* app = PersistenceObject::instance()) {
        app->shuldShowPowerupToolTip = true;
    }
    engine::ui::Sounds::PlayButtonClick();
    LoadLevelScene();
}

void WindowStartLevelNewCG::CloseClicked() {
    engine::ui::Sounds::PlayButtonClick();
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene("Map");
    }
}

// The running level's own picture: the level scene loaded it already.
std::string WindowStartLevelNewCG::MonsterPicture(const LevelDefinition& /*level*/) const {
    const GameController* game = GameController::instance();
    return game != nullptr ? game->monsterSprite : std::string();
}

// The strips show the level's friends from the social network's per-level list, ranked by
// score, once that list exists with the social sign-in. Nothing fills such a list yet, so each
// opening finds none: the strips stay empty and out of view.
void WindowStartLevelNewCG::LoadFriendsStrip() {}
