/*
 * Writes the word at the shared index into each label, moves the index on for the next caption,
 * and books the object's destruction, which happens even without a level controller.
 */
#include "level/captions/Caption.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"

int Caption::index = 0;

void Caption::Created() {
    if (const GameController* game = GameController::instance()) {
        const auto& words = game->captionsTexts;
        // The index outlives a level, so it may not fit this controller's list.
        if (index < 0 || index >= static_cast<int>(words.size())) {
            index = 0;
        }
        for (const auto& text : texts) {
            if (engine::TextLabel* label = text.get()) {
                label->SetText(words[static_cast<size_t>(index)]);
            }
        }
        index = (index + 1) % static_cast<int>(words.size());
    }
    engine().Destroy(&gameObject(), 2.0);
}
