#pragma once

#include <memory>

namespace engine {

// Base of everything the engine owns and the game points at (objects and components).
// A Ref to it reads as null once the engine has destroyed it, like a dangling handle
// that knows it is dangling.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() {
        if (alive_) {
            *alive_ = false;
        }
    }

private:
    template <class T>
    friend class Ref;

    const std::shared_ptr<bool>& AliveFlag() const {
        if (!alive_) {
            alive_ = std::make_shared<bool>(true);
        }
        return alive_;
    }

    mutable std::shared_ptr<bool> alive_;
};

// Weak reference to an engine-owned object: null after the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target_) {
            alive_ = static_cast<const Tracked*>(target_)->AliveFlag();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
