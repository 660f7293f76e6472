/*
 * Loads the analytics record from the data folder into `profile` and queues it for writing back.
 * Load goes through ReadFile, which joins the folder's read and the record's parse into one
 * result; when there is no usable file, Load resets `profile` and calls Save. Save encodes
 * `profile` as it stands and hands the bytes to a background write.
 */
#include "app/AnalyticsProfileManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/AnalyticsProfileFile.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"

namespace {

constexpr std::string_view kLogPrefix = "AnalyticsProfileManager: ";

engine::Result<AnalyticsProfile> ReadFile(const engine::DataFolder& folder) {
    using Read = engine::Result<AnalyticsProfile>;
    const engine::Result<engine::Bytes> bytes = folder.Read(AnalyticsProfileFile::kFileName);
    if (!bytes) {
        return Read::Fail(bytes.error());
    }
    const auto profile = AnalyticsProfileFile::Read(*bytes);
    if (!profile) {
        return Read::Fail(profile.error().message);
    }
    return Read::Ok(*profile);
}

}  // namespace

AnalyticsProfileManager& AnalyticsProfileManager::instance() {
    static AnalyticsProfileManager* const manager = new AnalyticsProfileManager();
    return *manager;
}

bool AnalyticsProfileManager::Load() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    folder.RemoveStaleTemporaries(AnalyticsProfileFile::kFileName);
    if (!folder.Exists(AnalyticsProfileFile::kFileName)) {
        profile = AnalyticsProfile();
        // Save encodes `profile`, so the reset has to come first. Its result is dropped: a failure
        // is logged there, and the new record stays in memory either way.
        Save();
        return true;
    }
    const engine::Result<AnalyticsProfile> read = ReadFile(folder);
    if (read) {
        profile = *read;
        return false;
    }
    engine::Log::Warning(std::string(kLogPrefix) + "the analytics profile cannot be read (" +
                         read.error() + "); a new one begins");
    profile = AnalyticsProfile();
    Save();
    return false;
}

bool AnalyticsProfileManager::Save() {
    auto bytes = AnalyticsProfileFile::Write(profile);
    if (!bytes) {
        engine::Log::Error(
            std::string(kLogPrefix) +
            "cannot put the analytics profile into its file form: " + bytes.error().message);
        return false;
    }
    // The queued write owns these bytes, so a change made to `profile` after this point reaches
    // the file only with another Save.
    const engine::Status queued = engine::DataFolder::Default().WriteInBackground(
        AnalyticsProfileFile::kFileName, std::move(bytes).value(),
        std::string(kLogPrefix) + "the analytics profile");
    if (!queued) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "cannot save the analytics profile: " + queued.error());
        return false;
    }
    return true;
}
