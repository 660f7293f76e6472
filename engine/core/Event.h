#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A handle to one subscription of an Event; 0 is no subscription.
using EventToken = uint64_t;

// A list of handlers called in the order they were added (button clicks, an ad that closed).
// A handler may add or remove handlers, its own included, while the event runs: one added
// then is first called on the next Invoke, one removed then is not called any more.
//
// Handlers are removed by the token Add returned, or all at once by the owner they were
// added for, which is how a window lets go of every event it listened to when it closes.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler, const void* owner = nullptr) {
        const EventToken token = ++lastToken_;
        entries_->push_back({token, owner, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Remove(EventToken token) {
        EraseIf([token](const Entry& entry) { return entry.token == token; });
    }
    // Every handler added for `owner` (never the ones added without one).
    void RemoveAll(const void* owner) {
        if (owner != nullptr) {
            EraseIf([owner](const Entry& entry) { return entry.owner == owner; });
        }
    }
    void Clear() { entries_->clear(); }

    bool HasHandlers() const { return !entries_->empty(); }
    size_t handlerCount() const { return entries_->size(); }

    void Invoke(Args... args) const {
        // A copy of the list as it stands, so that changes made by the handlers leave this
        // run alone; each entry is checked again before its call, so that a removed handler
        // stays quiet.
        const std::vector<Entry> snapshot = *entries_;
        for (const Entry& entry : snapshot) {
            if (Contains(entry.token)) {
                (*entry.handler)(args...);
            }
        }
    }

private:
    struct Entry {
        EventToken token = 0;
        const void* owner = nullptr;
        std::shared_ptr<Handler> handler;
    };

    template <class Predicate>
    void EraseIf(Predicate predicate) {
        entries_->erase(std::remove_if(entries_->begin(), entries_->end(), predicate),
                        entries_->end());
    }
    bool Contains(EventToken token) const {
        return std::any_of(entries_->begin(), entries_->end(),
                           [token](const Entry& entry) { return entry.token == token; });
    }

    // Held apart so that moving the event (or the object that holds it) keeps the list.
    std::unique_ptr<std::vector<Entry>> entries_ = std::make_unique<std::vector<Entry>>();
    EventToken lastToken_ = 0;
};

}  // namespace engine
