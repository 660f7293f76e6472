#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine::sdl {

// Decides which back part of a frame is drawn from a picture made earlier: the board's tiles
// and frame (and chips at rest) look the same frame after frame, so the window draws the
// unchanged leading run of the back-to-front list once into a screen-sized picture and then
// copies that picture whole, drawing only what follows it.
//
// A run of at least kMinItems items is taken into the picture once it has stayed the same for
// two frames. When something in the picture changes, the picture is made again at once from
// the run that stayed; a picture that still holds grows only once a longer run has stayed the
// same for three frames (so chips coming to rest one by one do not make a new picture every
// frame). A change of view drops it.
class StillBackdrop {
public:
    static constexpr size_t kMinItems = 8;

    // What one drawn sprite looks like this frame.
    struct Item {
        const void* renderer = nullptr;
        const void* picture = nullptr;
        Vector3 position;
        Vector2 size;
        float rotation = 0.0f;
        Color color;
        bool flipX = false;
        bool flipY = false;
        bool operator==(const Item&) const = default;
    };
    // The camera and screen the frame is drawn through.
    struct View {
        Vector3 camera;
        float orthographicSize = 0.0f;
        int width = 0;
        int height = 0;
        bool operator==(const View&) const = default;
    };
    struct Plan {
        size_t cached = 0;    // leading items the picture holds this frame; 0: no picture
        bool remake = false;  // the picture must be drawn anew from those items first
        bool operator==(const Plan&) const = default;
    };

    // `items`: this frame's leading items that may go into the picture, back to front.
    Plan Next(const std::vector<Item>& items, const View& view);
    // Forgets the picture (it was lost or could not be made).
    void Drop() { cached_.clear(); }

private:
    std::vector<Item> cached_;
    std::vector<Item> previous_;
    size_t previousStill_ = 0;
    View view_;
};

}  // namespace engine::sdl
