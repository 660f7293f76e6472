/*
 * Writes one row's picture and two texts, each only when its widget is there; the level arrives as
 * finished text, so its wording is the caller's choice.
 */
#include "app/login/LeaderboardCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LeaderboardCell::Set(const std::string& profilePictureSprite, const std::string& player,
                          const std::string& level) {
    if (engine::ui::Image* picture = profilePicture.get();
        picture && !profilePictureSprite.empty()) {
        picture->SetSprite(profilePictureSprite);
    }
    if (engine::ui::Text* text = playerText.get()) {
        text->SetText(player);
    }
    if (engine::ui::Text* text = levelText.get()) {
        text->SetText(level);
    }
}
