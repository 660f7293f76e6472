#pragma once

#include "app/ui/Closeable.h"
#include "meta/mana/WindowBuyManaBase.h"

// The level scene's mana window, for the level scene's start-level window. It gives way to the
// shop when the player presses the overlay's shop button, which opens it again afterwards.
class WindowBuyManaCG : public WindowBuyManaBase, public Closeable {
public:
    void Close() override { WindowBuyManaBase::Close(); }
};
