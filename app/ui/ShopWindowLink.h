#pragma once

namespace engine {
class GameObject;
}

// What the overlay's shop button needs of the shop window, which implements it on the shop's
// own object: the window to switch on again when the shop is closed by its close button,
// whether the shop is open, and opening it.
class ShopWindowLink {
public:
    virtual ~ShopWindowLink() = default;
    virtual void SetBackWindow(engine::GameObject* window) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
};
