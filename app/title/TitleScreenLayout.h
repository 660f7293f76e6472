#pragma once

#include "engine/core/Math.h"

// Where the title screen's pieces stand in each of its two layouts: the anchor of each piece's
// middle in its layer and its size in the canvas's reference pixels. The layers cover the
// screen but for what the title's layout rule takes off them on very tall or very wide screens
// (TitleScreenController::Resize).
namespace TitleScreenLayout {

struct Placed {
    engine::Vector2 anchor;
    engine::Vector2 size;
};

struct Plan {
    const char* suffix;  // of the layers' names
    const char* background;
    float backgroundRatio;  // the background picture's width over its height
    Placed birds[2];
    Placed guides[2];  // the fairy, the gnome
    Placed mounds[2];
    Placed logo;
    Placed play;
    Placed login;
    Placed like;
};

inline constexpr Plan kPortrait{
    "Portrait",
    "Title/background_portrait",
    1080.0f / 1920.0f,
    {{{0.72f, 0.655f}, {420.0f, 168.0f}}, {{0.22f, 0.955f}, {300.0f, 120.0f}}},
    {{{0.22f, 0.37f}, {400.0f, 400.0f}}, {{0.78f, 0.37f}, {400.0f, 400.0f}}},
    {{{0.2f, 0.28f}, {540.0f, 200.0f}}, {{0.8f, 0.28f}, {540.0f, 200.0f}}},
    {{0.5f, 0.8f}, {960.0f, 405.0f}},
    {{0.5f, 0.17f}, {600.0f, 180.0f}},
    {{0.5f, 0.07f}, {560.0f, 140.0f}},
    {{0.9f, 0.07f}, {150.0f, 150.0f}},
};

inline constexpr Plan kLandscape{
    "Landscape",
    "Title/background_landscape",
    1920.0f / 1080.0f,
    {{{0.17f, 0.86f}, {420.0f, 168.0f}}, {{0.83f, 0.69f}, {300.0f, 120.0f}}},
    {{{0.14f, 0.42f}, {440.0f, 440.0f}}, {{0.86f, 0.42f}, {440.0f, 440.0f}}},
    {{{0.14f, 0.25f}, {600.0f, 222.0f}}, {{0.86f, 0.25f}, {600.0f, 222.0f}}},
    {{0.5f, 0.74f}, {900.0f, 380.0f}},
    {{0.5f, 0.36f}, {560.0f, 170.0f}},
    {{0.5f, 0.18f}, {520.0f, 130.0f}},
    {{0.94f, 0.1f}, {140.0f, 140.0f}},
};

// The title's canvas matches the screen's width and height by halves.
inline constexpr float kMatchWidthOrHeight = 0.5f;

}  // namespace TitleScreenLayout
