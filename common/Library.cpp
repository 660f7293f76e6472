/*
 * Turns durations into animation steps and applies them, draws random picks, and computes curve
 * points and duration texts. TimeToPerStep yields a per-frame step, which UpdatePer scales by the
 * engine's frame time.
 */
#include "common/Library.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace Library {

float UpdatePer(float per, float dPer, float sPer) {
    // Without this an infinite step would run off to infinity when moving down, and a
    // broken one would leave the progress as NaN for good.
    if (!std::isfinite(sPer)) {
        return dPer;
    }
    const float dt = engine::Engine::Get().time().deltaTime();
    if (per < dPer) {
        // A frame of 1/60 s adds sPer once, one of 1/30 s twice.
        const float n = per + dt * sPer * 60.0f;
        return n > dPer ? dPer : n;
    }
    if (per > dPer) {
        const float n = per - dt * sPer * 60.0f;
        return n < dPer ? dPer : n;
    }
    return per;
}

float TimeToPerStep(int32_t time, float fps) {
    // 100 ms at 60 fps spans 6 frames, giving 1/6.
    return 1.0f / ((static_cast<float>(time) / 1000.0f) * fps);
}

namespace detail {
int RandomIndex(std::size_t count) {
    return engine::Engine::Get().random().Range(0, static_cast<int>(count));
}
}  // namespace detail

int32_t RandFromIntListWithout(std::span<const int32_t> list, int32_t without) {
    if (list.empty()) {
        return 0;
    }
    int32_t drawn = without;
    // The cap ends the search when the list holds nothing but `without`.
    for (int draw = 0; draw < 100; ++draw) {
        drawn = list[static_cast<std::size_t>(detail::RandomIndex(list.size()))];
        if (drawn != without) {
            break;
        }
    }
    return drawn;
}

engine::Vector3 MiddleOnCircle(engine::Vector2 a, engine::Vector2 b, float z, float dir) {
    const engine::Vector2 d = b - a;
    const float r = 0.5f * d.Length();
    // Degrees for the quarter turns, then radians again: (0,0) to (2,0) with dir 1 gives 90
    // degrees, the point (1,1).
    const float theta = (dir * 90.0f + std::atan2(d.y, d.x) * 57.29578f) * 0.017453292f;
    return {b.x - 0.5f * d.x + r * std::cos(theta), b.y - 0.5f * d.y + r * std::sin(theta), z};
}

float UpdateBezier(float a, float b, float m, float per) {
    if (per >= 1.0f) {
        return b;
    }
    // With a = b = 0, m = 10 and per 0.5 this is 10 - 5 = 5.
    return a + 2.0f * per * (m - a) + per * per * (b - 2.0f * m + a);
}

std::string MinutesToHoursString(int32_t minutes) {
    const int32_t m = minutes % 60;
    // A negative count leaves no positive remainder, so its text is empty.
    const std::string tail = m > 0 ? std::to_string(m) + "m" : std::string();
    if (minutes < 60) {
        return tail;
    }
    return std::to_string(minutes / 60) + "h" + tail;
}

}  // namespace Library
