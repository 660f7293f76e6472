/*
 * Parses a written script of pointer actions, hands them out frame by frame and feeds them to the
 * input. Parsing gives up on the first malformed entry, then sorts by frame; taking the due
 * actions relies on that order, as it only moves one index forward. Feeding projects the world
 * point through the camera and snaps it to a whole pixel.
 */
#include "engine/sdl/PointerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine::sdl {

namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound is inclusive, so a trailing separator still yields an empty last part: "a:" gives
    // "a" and "", which keeps the field count honest.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool ParseFloat(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole field must be used up, so "1.5x" fails; from_chars accepts "inf" and "nan", which
    // isfinite refuses.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseFrame(std::string_view text, uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > 0;
}

std::optional<PointerAction::Kind> ParseKind(std::string_view text) {
    if (text == "down") {
        return PointerAction::Kind::Down;
    }
    if (text == "move") {
        return PointerAction::Kind::Move;
    }
    if (text == "up") {
        return PointerAction::Kind::Up;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PointerScript> PointerScript::Parse(std::string_view text, std::string* error) {
    PointerScript script;
    for (const std::string_view entry : Split(text, " ;\t\n")) {
        if (entry.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = Split(entry, ":");
        PointerAction action;
        std::optional<PointerAction::Kind> kind;
        if (fields.size() == 4) {
            kind = ParseKind(fields[1]);
        }
        if (!kind || !ParseFrame(fields[0], action.frame) ||
            !ParseFloat(fields[2], action.world.x) || !ParseFloat(fields[3], action.world.y)) {
            if (error) {
                *error = "pointer action '" + std::string(entry) +
                         "' is not FRAME:down|move|up:X:Y with a frame from 1";
            }
            return std::nullopt;
        }
        action.kind = *kind;
        script.actions_.push_back(action);
    }
    // Stable, so a down and an up written for the same frame keep their order.
    std::stable_sort(
        script.actions_.begin(), script.actions_.end(),
        [](const PointerAction& a, const PointerAction& b) { return a.frame < b.frame; });
    return script;
}

std::vector<PointerAction> PointerScript::TakeDue(uint64_t frame) {
    std::vector<PointerAction> due;
    // Actions of frames that were passed over are handed out as well.
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        due.push_back(actions_[next_++]);
    }
    return due;
}

Vector2 PointerScript::MousePixel(const Camera& camera, Vector2 world) {
    const Vector3 screen = camera.WorldToScreenPoint({world, 0.0f});
    return {std::floor(screen.x),
            std::floor(static_cast<float>(camera.screen().height()) - screen.y)};
}

void PointerScript::Feed(Input& input, const Camera& camera, const PointerAction& action) {
    const Vector2 pixel = MousePixel(camera, action.world);
    // MousePixel counts rows from the top, while the position fed counts from the bottom: at
    // height 720, row 100 becomes 620.
    input.SetPointerPosition({pixel.x, static_cast<float>(camera.screen().height()) - pixel.y});
    // A move leaves the held state as it is, so a drag goes on.
    if (action.kind != PointerAction::Kind::Move) {
        input.SetPointerHeld(action.kind == PointerAction::Kind::Down);
    }
}

}  // namespace engine::sdl
