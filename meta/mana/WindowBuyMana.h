#pragma once

#include "meta/mana/WindowBuyManaBase.h"

// The map's mana window, for the map's start-level window. After a purchase the map's mana
// counter shows the new mana once the map is there to hold one.
class WindowBuyMana : public WindowBuyManaBase {};
