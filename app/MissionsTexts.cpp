/*
 * Looks up mission titles and warnings in fixed tables that pair a localization key with its
 * English text. A number is first checked against its table, then the entry goes through Localize,
 * which asks the text manager if there is one. The loss warning is composed of two such lookups, a
 * message and the title put into it.
 */
#include "app/MissionsTexts.h"

#include <array>
#include <string_view>

#include "app/LocalizationManager.h"
#include "app/TextReplace.h"
#include "common/Enums.h"

namespace {

// One mission kind's title: two keys that share one English text. The views point at string
// literals, which live for the whole run.
struct MissionTitle {
    std::string_view key;
    std::string_view keyNoSpacing;
    std::string_view english;
};

// By mission kind, from PASS_LEVELS (1) on.
constexpr std::array<MissionTitle, 9> kTitles = {{
    {"MISSION_TITLE_PASS_LEVELS", "MISSION_TITLE_NOS_PASS_LEVELS", "Sprinter"},
    {"MISSION_TITLE_PASS_LEVELS_FIRSTTIME", "MISSION_TITLE_NOS_PASS_LEVELS_FIRSTTIME",
     "Perfectionist"},
    {"MISSION_TITLE_COLLECT_STARS", "MISSION_TITLE_NOS_COLLECT_STARS", "Rain of Stars"},
    {"MISSION_TITLE_FIRE_SUPER_ANIMALS", "MISSION_TITLE_NOS_FIRE_SUPER_ANIMALS", "Wild Magic"},
    {"MISSION_TITLE_FIRE_RAINBOWS", "MISSION_TITLE_NOS_FIRE_RAINBOWS", "Pot of Gold"},
    {"MISSION_TITLE_COLLECT_BUTTERFLY", "MISSION_TITLE_NOS_COLLECT_BUTTERFLY", "Ruby Heart"},
    {"MISSION_TITLE_COLLECT_OCTOPUSS", "MISSION_TITLE_NOS_COLLECT_OCTOPUSS", "Master of Blue"},
    {"MISSION_TITLE_COLLECT_BIRD", "MISSION_TITLE_NOS_COLLECT_BIRD", "Gem Picker"},
    {"MISSION_TITLE_COLLECT_TIGER", "MISSION_TITLE_NOS_COLLECT_TIGER", "Cinnamon Gems"},
}};

struct Caution {
    std::string_view key;
    std::string_view english;
};

// CautionText uses its argument directly as the index, so the order here is fixed by its callers:
// 0 gives MISSION_CAUTION_1.
constexpr std::array<Caution, 3> kCautions = {{
    {"MISSION_CAUTION_1", "Only new levels count towards this mission"},
    {"MISSION_CAUTION_2", "Only levels with fewer than 3 stars count towards this mission"},
    {"MISSION_CAUTION_3", "This level does not count towards mission progress"},
}};

// The English text stands when no text manager has been made (tools, tests of one window).
std::string Localize(std::string_view key, std::string_view english) {
    // The English text is used when the manager is in its native language; in another language a
    // key without a translation comes back as the key itself.
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts ? texts->LocalizeString(key, english) : std::string(english);
}

const MissionTitle* TitleOf(int32_t missionType) {
    // Kinds count from 1 and the table from 0: kind 3 gives index 2, "Rain of Stars". Kind 0 gives
    // -1 and kind 10 gives 9, both outside the nine entries, so the result is null.
    const int32_t index = missionType - static_cast<int32_t>(MISSION_TYPE::PASS_LEVELS);
    if (index < 0 || index >= static_cast<int32_t>(kTitles.size())) {
        return nullptr;
    }
    return &kTitles[static_cast<size_t>(index)];
}

}  // namespace

std::string MissionsTexts::Title(int32_t missionType) {
    const MissionTitle* title = TitleOf(missionType);
    return title ? Localize(title->key, title->english) : std::string();
}

std::string MissionsTexts::TitleNoSpaceing(int32_t missionType) {
    const MissionTitle* title = TitleOf(missionType);
    return title ? Localize(title->keyNoSpacing, title->english) : std::string();
}

std::string MissionsTexts::LossAversionInfo(int32_t missionType) {
    std::string text =
        missionType == static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS)
            ? Localize("LOSS_AVERSION_2",
                       "Are You Sure?\nYou'll lose <#eb0069>ALL</color> progress\nsince the "
                       "beginning\nof MISSION_TITLE!")
            : Localize("LOSS_AVERSION_1",
                       "Are You Sure?\nYou'll lose your recent\nprogress in MISSION_TITLE!");
    // Replaced after the message is localized, so a translation can put the title wherever it
    // writes MISSION_TITLE. The title arrives already localized: kind 1 in English ends in
    // "progress in Sprinter!". For an unknown kind the title is empty and the word just
    // disappears.
    ReplaceAll(text, "MISSION_TITLE", TitleNoSpaceing(missionType));
    return text;
}

std::string MissionsTexts::CautionText(int32_t i) {
    // Checked while still signed, so that a negative number is refused before the cast to size_t
    // could turn it into a huge index.
    if (i < 0 || i >= static_cast<int32_t>(kCautions.size())) {
        return std::string();
    }
    const Caution& caution = kCautions[static_cast<size_t>(i)];
    return Localize(caution.key, caution.english);
}
