#include "app/ProfileManager.h"

#include <span>
#include <string>
#include <utility>

#include "app/ProfileDamagedFile.h"
#include "app/ProfileFile.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace {

constexpr std::string_view kLogPrefix = "ProfileManager: ";

engine::DateTime LocalNow() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->wallClock().Now() : engine::WallClock::SystemNow();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += text.empty() ? "" : "; ";
        text += line;
    }
    return text;
}

}  // namespace

ProfileManager& ProfileManager::instance() {
    static ProfileManager* const manager = new ProfileManager();
    return *manager;
}

bool ProfileManager::Load() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    if (!folder.Exists(ProfileFile::kFileName)) {
        ClearProfile();
        Save();
        return true;
    }
    const engine::Result<engine::Bytes> bytes = folder.Read(ProfileFile::kFileName);
    if (!bytes) {
        StartOverFromUnreadableFile(bytes.error(), {});
        return false;
    }
    auto file = ProfileFile::Read(*bytes);
    if (!file) {
        StartOverFromUnreadableFile(file.error().message, *bytes);
        return false;
    }
    if (!file->repairs.empty()) {
        engine::Log::Warning(std::string(kLogPrefix) +
                             "mended the profile file as it was read: " + Joined(file->repairs));
    }
    profile = std::move(file->profile);
    lists_ = std::move(file->lists);
    return false;
}

bool ProfileManager::Save() {
    const ProfileListLayouts layouts = lists_.ResizedFor(profile);
    const auto bytes = ProfileFile::Write(profile, layouts);
    if (!bytes) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "cannot put the profile into its file form: " + bytes.error().message);
        return false;
    }
    const engine::Status written =
        engine::DataFolder::Default().WriteAtomic(ProfileFile::kFileName, *bytes);
    if (!written) {
        engine::Log::Error(std::string(kLogPrefix) + "cannot save the profile: " + written.error());
        return false;
    }
    lists_ = layouts;
    return true;
}

void ProfileManager::ClearProfile() {
    profile = Profile();
    lists_ = ProfileListLayouts();
}

void ProfileManager::StartOverFromUnreadableFile(const std::string& why,
                                                 std::span<const uint8_t> content) {
    const auto aside = MoveDamagedFileAside(engine::DataFolder::Default(), ProfileFile::kFileName,
                                            content, LocalNow());
    if (aside) {
        engine::Log::Warning(std::string(kLogPrefix) + "the profile file cannot be read (" + why +
                             "); it was moved to " + *aside + " and a new profile begins");
    } else {
        // Saving the new profile will replace the file; keeping an unreadable file would
        // only lose everything the player does from now on as well.
        engine::Log::Error(std::string(kLogPrefix) + "the profile file cannot be read (" + why +
                           ") nor moved aside (" + aside.error() + "); a new profile begins");
    }
    ClearProfile();
    Save();
}
