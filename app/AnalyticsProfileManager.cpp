#include "app/AnalyticsProfileManager.h"

#include <string>
#include <string_view>

#include "app/AnalyticsProfileFile.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"

namespace {

constexpr std::string_view kLogPrefix = "AnalyticsProfileManager: ";

}  // namespace

AnalyticsProfileManager& AnalyticsProfileManager::instance() {
    static AnalyticsProfileManager* const manager = new AnalyticsProfileManager();
    return *manager;
}

bool AnalyticsProfileManager::Load() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    if (!folder.Exists(AnalyticsProfileFile::kFileName)) {
        profile = AnalyticsProfile();
        Save();
        return true;
    }
    const engine::Result<engine::Bytes> bytes = folder.Read(AnalyticsProfileFile::kFileName);
    std::string why = bytes ? std::string() : bytes.error();
    if (bytes) {
        auto read = AnalyticsProfileFile::Read(*bytes);
        if (read) {
            profile = *read;
            return false;
        }
        why = read.error().message;
    }
    engine::Log::Warning(std::string(kLogPrefix) + "the analytics profile cannot be read (" + why +
                         "); a new one begins");
    profile = AnalyticsProfile();
    Save();
    return false;
}

bool AnalyticsProfileManager::Save() {
    const auto bytes = AnalyticsProfileFile::Write(profile);
    if (!bytes) {
        engine::Log::Error(
            std::string(kLogPrefix) +
            "cannot put the analytics profile into its file form: " + bytes.error().message);
        return false;
    }
    const engine::Status written =
        engine::DataFolder::Default().WriteAtomic(AnalyticsProfileFile::kFileName, *bytes);
    if (!written) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "cannot save the analytics profile: " + written.error());
        return false;
    }
    return true;
}
