#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/AnalyticsProfile.h"
#include "engine/nrbf/NrbfResult.h"

// "/analyticsProfile1.dat": one MS-NRBF stream holding an `AnalyticsProfile` of the game's
// library, its three Boolean members and then its Int32 one, as .NET's BinaryFormatter writes
// the same record. Every profile comes out the same number of bytes.
struct AnalyticsProfileFile {
    static constexpr std::string_view kFileName = "/analyticsProfile1.dat";

    // Members are found by name and the library name is not checked. Refused: no
    // AnalyticsProfile at the root, and a member missing or of another type.
    static engine::nrbf::Result<AnalyticsProfile> Read(std::span<const uint8_t> bytes);
    static engine::nrbf::Result<std::vector<uint8_t>> Write(const AnalyticsProfile& profile);
};
