/*
 * Fills a friend card from the values given, skipping each widget whose reference is empty, so a
 * card with parts missing still shows the rest.
 */
#include "app/login/LeaderboardCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LeaderboardCard::Set(const std::string& profilePictureSprite, const std::string& player,
                          int rank, const std::string& score) {
    if (engine::ui::Image* picture = profilePicture.get();
        picture && !profilePictureSprite.empty()) {
        picture->SetSprite(profilePictureSprite);
    }
    if (engine::ui::Text* text = rankText.get()) {
        text->SetText(std::to_string(rank));
    }
    if (engine::ui::Text* text = playerText.get()) {
        text->SetText(player);
    }
    if (engine::ui::Text* text = scoreText.get()) {
        text->SetText(score);
    }
    // Both badges are set on each call, so a card reused from rank 1 to rank 2 loses the gold one.
    const bool first = rank == 1;
    if (engine::GameObject* ordinary = pin[0].get()) {
        ordinary->SetActive(!first);
    }
    if (engine::GameObject* gold = pin[1].get()) {
        gold->SetActive(first);
    }
}
