#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips everything below its widget to the widget's rectangle, in drawing and in catching the
// pointer: a scroll view's viewport shows its content only through itself, and a row scrolled
// out of sight cannot be pressed. The clip is the upright rectangle of screen pixels around
// the widget; masks inside masks clip to what both let through.
class RectMask : public Component {};

}  // namespace engine::ui
