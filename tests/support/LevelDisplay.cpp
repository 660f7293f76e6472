#include "tests/support/LevelDisplay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "level/display/MovesPanel.h"
#include "level/display/PointsLabel.h"
#include "level/display/PointsProgress.h"
#include "level/display/Star.h"
#include "level/objectives/Objective.h"

namespace testing_support {

namespace {

// Makes an object with one component of type T. The position is set after the parent is attached,
// so it is applied to the object already in its place in the hierarchy.
template <class T>
T* Widget(engine::Engine& engine, const std::string& name, engine::Vector3 at,
          engine::GameObject* parent = nullptr) {
    engine::GameObject* object =
        engine.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    object->transform().SetPosition(at);
    return object->AddComponent<T>();
}

}  // namespace

// Landscape slots run up the line x = 4 and portrait slots along y = 4: slot 2 stands at (4, 2) or
// (2, 4). With slots 0 to 2 no two places coincide, so a position names one slot of one layout.
engine::Vector3 LevelDisplay::ObjectivePosition(bool landscape, int slot) {
    const auto i = static_cast<float>(slot);
    return landscape ? engine::Vector3{4.0f, i, 0.0f} : engine::Vector3{i, 4.0f, 0.0f};
}

// Mirrors the objectives on the negative side: button 4 stands at (-4, 4) in landscape and (4, -4)
// in portrait, clear of the objective slots.
engine::Vector3 LevelDisplay::ButtonPosition(bool landscape, int index) {
    const auto i = static_cast<float>(index);
    return landscape ? engine::Vector3{-4.0f, i, 0.0f} : engine::Vector3{i, -4.0f, 0.0f};
}

LevelDisplay::LevelDisplay(engine::Engine& engine, GameController& game) {
    for (int layout = 0; layout < 2; ++layout) {
        const bool landscape = layout == 1;
        const std::string side = landscape ? "Landscape" : "Portrait";
        const auto l = static_cast<size_t>(layout);
        moves[l] = Widget<MovesPanel>(engine, "moves" + side, {});
        // The label sits on the panel's own object and is handed to the panel, so tests can read
        // what the panel writes through movesText.
        movesText[l] = moves[l]->gameObject().AddComponent<engine::TextLabel>();
        moves[l]->text = movesText[l];
        points[l] = Widget<PointsLabel>(engine, "points" + side, {});
        progress[l] = Widget<PointsProgress>(engine, "progress" + side, {});
        for (size_t i = 0; i < 3; ++i) {
            stars[l][i] = Widget<Star>(engine, "star" + side, {});
            objectives[l][i] = Widget<Objective>(engine, "objective" + side,
                                                 ObjectivePosition(landscape, static_cast<int>(i)));
        }
        engine::GameObject* panel = engine.CreateObject("powerupPanel" + side);
        for (size_t i = 0; i < 5; ++i) {
            buttons[l][i] = Widget<PowerupButton>(
                engine, "powerup" + side, ButtonPosition(landscape, static_cast<int>(i)), panel);
            // Ids start at 1 while the arrays start at 0, so the button with id 3 is
            // buttons[l][2].
            buttons[l][i]->id = static_cast<int>(i) + 1;
            buttons[l][i]->enabled = true;
        }
    }
    // Index 0 must go to the portrait fields and 1 to the landscape ones; a mix-up would have
    // tests checking the layout that is not in use.
    game.movesPortraitScript = moves[0];
    game.movesLandscapeScript = moves[1];
    game.pointsLabelPortraitScript = points[0];
    game.pointsLabelLandscapeScript = points[1];
    game.pointsProgressPortraitScript = progress[0];
    game.pointsProgressLandscapeScript = progress[1];
    for (size_t i = 0; i < 3; ++i) {
        game.starsPortraitScript[i] = stars[0][i];
        game.starsLandscapeScript[i] = stars[1][i];
        game.objectivesPortraitScript[i] = objectives[0][i];
        game.objectivesLandscapeScript[i] = objectives[1][i];
    }
    for (size_t i = 0; i < 5; ++i) {
        game.powerupButonsPortraitScript[i] = buttons[0][i];
        game.powerupButonsLandscapeScript[i] = buttons[1][i];
        // The controller holds each button twice, as component and as object, and both must refer
        // to the same one.
        game.powerupButtonsPortrait[i] = &buttons[0][i]->gameObject();
        game.powerupButtonsLandscape[i] = &buttons[1][i]->gameObject();
    }
    toolTipLandscape = engine.CreateObject("toolTipLandscape");
    toolTipPortrait = engine.CreateObject("toolTipPortrait");
    toolTipPortraitFlip = engine.CreateObject("toolTipPortraitFlip");
    for (engine::GameObject* tip : {toolTipLandscape, toolTipPortrait, toolTipPortraitFlip}) {
        // The tooltips start hidden, so one found active was shown later.
        tip->SetActive(false);
    }
    game.powerupToolTipLandscape = toolTipLandscape;
    game.powerupToolTipPortrait = toolTipPortrait;
    game.powerupToolTipPortraitFlip = toolTipPortraitFlip;
}

}  // namespace testing_support
