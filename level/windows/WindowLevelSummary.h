#pragma once

#include "engine/ui/Window.h"

// The window that closes a won level: the level, its points, the stars won and the best score.
// The bonus phase fills it once the result is in the profile and switches it on; it never
// closes itself (the scene change to the map ends it). Its stars, mission trail and way back to
// the map come with the level's windows.
class WindowLevelSummary : public engine::ui::Window {
public:
    struct Result {
        int level = 0;
        bool firstPass = false;
        int starsOld = 0;
        int starsNew = 0;
        int points = 0;
        int bestScore = 0;
        int bestStars = 0;
        int oldBestScore = 0;
        bool operator==(const Result&) const = default;
    };

    void Prepare(int level, bool firstPass, int starsOld, int starsNew, int points, int bestScore,
                 int bestStars, int oldBestScore) {
        result_ = {level,  firstPass, starsOld,  starsNew,
                   points, bestScore, bestStars, oldBestScore};
    }
    const Result& result() const { return result_; }

private:
    Result result_;
};
