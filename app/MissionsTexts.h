#pragma once

#include <cstdint>
#include <string>

// The mission titles and the mission warnings, in the display language.
class MissionsTexts {
public:
    // The mission kind's title ("Sprinter"); empty for a number that is no mission kind.
    static std::string Title(int32_t missionType);
    // The same title under the keys for places without room for spacing.
    static std::string TitleNoSpaceing(int32_t missionType);
    // The warning of the loss-aversion page that the mission's progress will be lost, with
    // the mission's title in it.
    static std::string LossAversionInfo(int32_t missionType);
    // Why a level counts or not towards the mission: 0 new levels only, 1 levels under three
    // stars only, 2 this level does not count; empty for any other number.
    static std::string CautionText(int32_t i);
};
