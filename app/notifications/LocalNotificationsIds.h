#pragma once

#include <cstdint>
#include <vector>

// The ids of the local notifications scheduled at one pause, kept in "/notifications.dat" so
// that the next start or resume can cancel them, fired or not.
class LocalNotificationsIds {
public:
    // A negative id is a schedule the service refused: there is nothing to cancel.
    void Add(int32_t id) {
        if (id >= 0) {
            list.push_back(id);
        }
    }
    const std::vector<int32_t>& Get() const { return list; }

private:
    std::vector<int32_t> list;
};
