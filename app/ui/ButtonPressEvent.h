#pragma once

#include "engine/core/Event.h"

// The handlers a scene binds to a press (UIButtonPressHandler::OnPress).
using ButtonPressEvent = engine::Event<>;
