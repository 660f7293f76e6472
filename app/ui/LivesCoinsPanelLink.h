#pragma once

// What the overlay needs of the lives and coins strip on its object: the overlay switches the
// object on when a window opens and asks it to close (with its own clip) once the last window
// has gone.
class LivesCoinsPanelLink {
public:
    virtual ~LivesCoinsPanelLink() = default;
    virtual void Close() = 0;
};
