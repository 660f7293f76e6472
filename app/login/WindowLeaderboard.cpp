/*
 * Fills a list with one row per entry, ranked by highest level, each time the window is enabled.
 * OnEnable calls LoadLeaderboard, which replaces the old rows, takes the ranked entries from
 * Standings and lays the new rows out by anchors as equal slices of the list. The list's aspect
 * ratio is then set from the number of entries, so a slice keeps the same shape however many there
 * are.
 */
#include "app/login/WindowLeaderboard.h"

#include <algorithm>

#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/login/LeaderboardCell.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"

namespace {

// The map's friends, which nothing fills yet: the map holds them once it exists.
std::vector<FacebookFriend> MapFriends() {
    return {};
}

std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

}  // namespace

std::vector<FacebookFriend> WindowLeaderboard::Standings(const std::vector<FacebookFriend>& friends,
                                                         int playerMaxLevel) {
    std::vector<FacebookFriend> entries;
    entries.reserve(friends.size() + 1);
    for (const FacebookFriend& other : friends) {
        // The last field marks the player: friends are copied with it false, so exactly one entry
        // carries it.
        entries.push_back({other.id, other.maxLevel, other.name, false});
    }
    // Added last so that the stable sort leaves the player below friends of the same level:
    // friends at 12 and 7 with the player at 7 give 12, 7, YOU.
    entries.push_back({{}, playerMaxLevel, kPlayerName, true});
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const FacebookFriend& a, const FacebookFriend& b) { return a.maxLevel > b.maxLevel; });
    return entries;
}

// The rows are made before the window falls in, so it never shows an old list.
void WindowLeaderboard::OnEnable() {
    LoadLeaderboard();
    engine::ui::Window::OnEnable();
}

void WindowLeaderboard::LoadLeaderboard() {
    engine::ui::RectTransform* list = content.get();
    if (list == nullptr) {
        return;
    }
    for (engine::Transform* old : list->transform().children()) {
        engine().Destroy(&old->gameObject());
    }
    const std::vector<FacebookFriend> entries =
        Standings(MapFriends(), ProfileManager::instance().profile.GetMaxLevel());
    const float rows = static_cast<float>(entries.size());
    const std::string level = Localized("Level");
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* row = engine().Instantiate(rowTemplate, &list->transform());
        if (row == nullptr) {
            // The slice of a row that could not be made stays empty, since the others are placed
            // by their own index.
            continue;
        }
        if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) {
            // Row 0 takes the top slice: with 4 rows it spans 0.75 to 1 of the list's height, and
            // row 3 spans 0 to 0.25.
            const float index = static_cast<float>(i);
            rect->SetAnchors({0.0f, 1.0f - (index + 1.0f) / rows}, {1.0f, 1.0f - index / rows});
            rect->SetSizeDelta({});
            rect->SetAnchoredPosition({});
        }
        // The map's avatars give the pictures once the map exists: the player's own and each
        // friend's loaded one; until then every row keeps its template's picture.
        if (auto* cell = row->GetComponent<LeaderboardCell>()) {
            const FacebookFriend& entry = entries[i];
            cell->Set({}, entry.name, level + " " + std::to_string(entry.maxLevel));
        }
    }
    if (auto* fitter = list->gameObject().GetComponent<engine::ui::AspectRatioFitter>()) {
        // With 4 rows the ratio is about 0.69, which is four row heights at the same width.
        fitter->SetAspectRatio(kRowAspect / std::max(rows, 1.0f));
    }
}

void WindowLeaderboard::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    engine::ui::Sounds::PlayButtonClick();
}
