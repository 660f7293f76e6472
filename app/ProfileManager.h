#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/Profile.h"
#include "app/ProfileListLayouts.h"

// Owns the one Profile of the process and is the only code that reads or writes its file,
// "/profile1.dat" in the data folder. Everyone else changes `profile` directly and then calls
// Save.
class ProfileManager {
public:
    // Made on first use and never destroyed, so it is there for whatever runs last.
    static ProfileManager& instance();

    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reads the file into `profile` and returns whether this is the first run ever: true only
    // when there was no file, and then a new profile is saved at once. A file that cannot be
    // read is moved aside (to "/profile1.dat.damaged-<local time>", replacing any copy an
    // earlier start moved aside) and the game goes on with a new profile, saved at once; the
    // player has played before, so that is not a first run. What reading mends (see
    // ProfileFile::Read) is logged as a warning.
    bool Load();
    // Replaces the file with `profile`, whole. On failure it logs why, leaves the file as it
    // was and returns false.
    bool Save();
    // A new profile in place of `profile`, not saved.
    void ClearProfile();

    Profile profile;

private:
    ProfileManager() = default;

    void StartOverFromUnreadableFile(const std::string& why, std::span<const uint8_t> content);

    // How the lists were stored in the file last read or written.
    ProfileListLayouts lists_;
};
