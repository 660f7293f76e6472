#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/notifications/LocalNotificationsIds.h"
#include "engine/nrbf/NrbfResult.h"

// "/notifications.dat": one MS-NRBF stream holding a `LocalNotificationsIds` of the game's
// library, its one member `list` a generic list of Int32 grown by Add from empty, as .NET's
// BinaryFormatter writes the same record.
struct LocalNotificationsIdsFile {
    static constexpr std::string_view kFileName = "/notifications.dat";

    // The member is found by name and the library name is not checked. Refused: no
    // LocalNotificationsIds at the root, no `list`, or a list that is null, not well formed
    // or not of Int32. Negative ids in the file are left out, as Add leaves them out.
    static engine::nrbf::Result<LocalNotificationsIds> Read(std::span<const uint8_t> bytes);
    static engine::nrbf::Result<std::vector<uint8_t>> Write(const LocalNotificationsIds& ids);
};
