#include "app/ProfileManager.h"

#include <span>
#include <string>
#include <utility>

#include "app/ProfileDamagedFile.h"
#include "app/ProfileFile.h"
#include "app/StateFileCopies.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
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
    folder.RemoveStaleTemporaries(ProfileFile::kFileName);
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
        engine::Log::Warning(std::string(kLogPrefix) + "mended the profile file as it was read: " +
                             Joined(file->repairs) + "; " + KeepFileBeforeRepair(*bytes));
    }
    profile = std::move(file->profile);
    lists_ = std::move(file->lists);
    return false;
}

bool ProfileManager::Save() {
    const ProfileListLayouts layouts = lists_.ResizedFor(profile);
    // The frame's state is copied here and put into its file form on the file worker: with its
    // thousand level records the encoding takes some 0.15 ms, more than a whole frame of board
    // work, where the copy takes a few microseconds.
    engine::FileWorker::Encoder encode = [state = profile,
                                          layouts]() -> engine::Result<engine::Bytes> {
        auto bytes = ProfileFile::Write(state, layouts);
        if (!bytes) {
            return engine::Result<engine::Bytes>::Fail(bytes.error().message);
        }
        return engine::Result<engine::Bytes>::Ok(std::move(bytes).value());
    };
    const engine::Status queued = engine::DataFolder::Default().WriteInBackground(
        ProfileFile::kFileName, std::move(encode), std::string(kLogPrefix) + "the profile");
    if (!queued) {
        engine::Log::Error(std::string(kLogPrefix) + "cannot save the profile: " + queued.error());
        return false;
    }
    lists_ = layouts;
    ++saves_;
    return true;
}

engine::Status ProfileManager::SaveDurably() {
    if (!Save()) {
        return engine::Status::Fail("the profile could not be handed over for saving");
    }
    return engine::FileWorker::Default().WaitDurable();
}

void ProfileManager::ClearProfile() {
    profile = Profile();
    lists_ = ProfileListLayouts();
}

// Mending keeps what the game can use; the bytes as they were may hold more (members of a
// newer build, entries past our lengths), and the next save writes over them. Says what became
// of the copy, for the log.
std::string ProfileManager::KeepFileBeforeRepair(std::span<const uint8_t> content) {
    const auto kept = StateFileCopies::Keep(engine::DataFolder::Default(), ProfileFile::kFileName,
                                            StateFileCopies::kBeforeRepair, content, LocalNow());
    return kept ? "the file as it was is kept as " + *kept
                : "the file as it was could not be kept (" + kept.error() + ")";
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
