#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/Profile.h"
#include "app/ProfileListLayouts.h"
#include "engine/io/Result.h"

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
    // when there was no file, and then a new profile is saved at once. The temporaries of
    // writes killed midway are removed first. A file that cannot be read is moved aside (to
    // "/profile1.dat.damaged-<local time>", a few such copies kept, see StateFileCopies) and
    // the game goes on with a new profile, saved at once; the player has played before, so
    // that is not a first run. What reading mends (see ProfileFile::Read) is logged as a
    // warning, and the file as it was is first kept beside it as
    // "/profile1.dat.before-repair-<local time>" (bounded the same way), so that nothing the
    // mend or the next save leaves out is lost.
    bool Load();
    // Hands a copy of `profile` to the file worker, which puts it into its file form and
    // replaces the file whole soon after, off the frame (engine::FileWorker); a newer save
    // before its turn replaces it. True when it was handed over; when it cannot be (no data
    // folder) it logs why and returns false. A write that fails later is logged and tried
    // again by the next save or the next durability barrier, which reports it.
    bool Save();
    // Save, then the durability barrier: returns once the profile and every state file handed
    // over before it are on the disk, or with why not. For what must not go ahead on a state
    // that could still be lost: a store purchase confirmed to the store after its coins were
    // added, the game going to the background.
    engine::Status SaveDurably();
    // A new profile in place of `profile`, not saved.
    void ClearProfile();
    // How many times Save handed the profile over in this process (tests count saves).
    uint64_t saves() const { return saves_; }

    Profile profile;

private:
    ProfileManager() = default;

    void StartOverFromUnreadableFile(const std::string& why, std::span<const uint8_t> content);
    std::string KeepFileBeforeRepair(std::span<const uint8_t> content);

    // How the lists were stored in the file last read or written.
    ProfileListLayouts lists_;
    uint64_t saves_ = 0;
};
