#pragma once

#include "app/AnalyticsProfile.h"

// Owns the one AnalyticsProfile of the process and its file, "/analyticsProfile1.dat" in the
// data folder. Made on first use and never destroyed. Main thread only.
class AnalyticsProfileManager {
public:
    static AnalyticsProfileManager& instance();

    AnalyticsProfileManager(const AnalyticsProfileManager&) = delete;
    AnalyticsProfileManager& operator=(const AnalyticsProfileManager&) = delete;

    // Reads the file into `profile`, once at start-up; true only when there was no file, and
    // then a new record is saved at once. The temporaries of writes killed midway are removed
    // first. A file that cannot be read also gives a new record,
    // saved at once and logged: it only costs a milestone reported twice or a group drawn
    // again.
    bool Load();
    // Replaces the file with `profile`, whole, off the frame (engine::FileWorker), as
    // ProfileManager::Save does: false when it could not be handed over.
    bool Save();

    // A new record's values until Load.
    AnalyticsProfile profile;

private:
    AnalyticsProfileManager() = default;
};
