#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Profile.h"
#include "app/ProfileListLayouts.h"
#include "engine/nrbf/NrbfResult.h"

// "/profile1.dat": the profile as one MS-NRBF stream with a `Profile` object at its root, laid
// out as .NET's BinaryFormatter lays out the same record. Besides the record a file says how
// its lists were grown, which is kept so that a file read and written again comes back byte
// for byte.
struct ProfileFile {
    static constexpr std::string_view kFileName = "/profile1.dat";
    // The library the game's own records are written with, a setting of the build.
    static constexpr std::string_view kGameLibrary = QUILLMERE_SERIALIZATION_LIBRARY;

    Profile profile;
    ProfileListLayouts lists;
    // What reading had to mend, one line each, for the log; empty for a file in order.
    std::vector<std::string> repairs;

    // Members are found by name and the library name is not checked, so files of older layouts
    // and of other builds load. What the game cannot use as it stands is mended and listed in
    // `repairs`: a member the file lacks (of the profile or of its nested records) keeps a new
    // profile's value, a member no profile has is left out, `powerups`, the two mission arrays
    // and `levelStats` are cut or filled with a new profile's entries to their lengths, and null
    // arrays, lists, strings and list entries read as a new profile's values or are dropped. A
    // file the game wrote itself has no repairs.
    // Refused, as a damaged file: no Profile at the root, a root with none of the profile's
    // members or with members no profile has while it lacks some of ours (another record
    // under the same name, not an older layout), a member of another type, elements of another
    // class, and a list that is not well formed (a `_size` beyond its `_items` means the counts
    // in the file cannot be trusted).
    static engine::nrbf::Result<ProfileFile> Read(std::span<const uint8_t> bytes);

    // The whole stream for `profile`, its lists laid out as `lists` brought up to the lists'
    // present lengths (ProfileListLayouts::ResizedFor).
    static engine::nrbf::Result<std::vector<uint8_t>> Write(const Profile& profile,
                                                            const ProfileListLayouts& lists);
};
