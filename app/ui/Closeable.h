#pragma once

// A window that may give way to the shop: the overlay's shop button closes it (with its closing
// clip) and the shop opens it again when the player leaves the shop. A window that derives
// from engine::ui::Window too overrides Close once for both.
class Closeable {
public:
    virtual ~Closeable() = default;
    virtual void Close() = 0;
};
