/*
 * Plays hand powerups on a test board through their buttons and pointer input, and reads back what
 * each use changed. The constructor adds the sounds, fills and saves the profile, resets the sync
 * manager and then builds the buttons. A use goes from Select to a press and release over a cell,
 * then runs frames until handPowerupId is 0 again. Its effects can be read from the profile in
 * memory, the saved file, the sync queue and the analytics lines. Powerup ids start at 1 and the
 * arrays at 0, so lookups subtract one.
 */
#include "tests/support/PowerupHarness.h"

#include <gtest/gtest.h>

#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "level/objectives/FinisherCharger.h"
#include "tests/support/SyncReset.h"

namespace testing_support {

namespace {

constexpr engine::Vector2 kOffBoard{0.0f, 40.0f};

using Slot = engine::AudioClipHandle SoundManager::*;

// The powerups' own sounds, beside the board's that BoardHarness gives.
constexpr std::pair<Slot, const char*> kPowerupSounds[] = {
    {&SoundManager::pwpHammer, "pwpHammer"},
    {&SoundManager::pwpShuffler, "pwpShuffler"},
    {&SoundManager::pwpClonner, "pwpClonner"},
    {&SoundManager::finisherCharger, "finisherCharger"},
};

}  // namespace

PowerupHarness::PowerupHarness(uint32_t seed, int count) : board_(seed) {
    for (const auto& [slot, name] : kPowerupSounds) {
        board_.sound().*slot = engine::AudioClip::Create(name, 0.5f);
    }
    ProfileManager& profiles = ProfileManager::instance();
    // The profile manager is shared by the whole process, so the counts start from a cleared
    // profile; the destructor clears it again for the next test.
    profiles.ClearProfile();
    profiles.profile.powerups.fill(count);
    profiles.profile.onlineProfile = true;
    EXPECT_TRUE(profiles.Save());
    ResetSyncManager();
    // Held in an optional so that it can be made last: a plain member would be built before the
    // profile had its counts.
    display_.emplace(board_.engine(), board_.game());
}

PowerupHarness::~PowerupHarness() {
    ProfileManager::instance().ClearProfile();
}

void PowerupHarness::Load(std::string_view text) {
    board_.Load(text);
}

void PowerupHarness::FlySparks() {
    engine::Engine& e = board_.engine();
    // A second call on the same engine finds the template and only sets its name on the controller
    // again.
    if (!e.templates().Has("Test/Spark")) {
        e.templates().Register("Test/Spark", [](engine::Engine& engine) {
            engine::GameObject* spark = engine.CreateObject("Spark");
            spark->AddComponent<FinisherCharger>();
            return spark;
        });
    }
    game().finisherChargerTemplate = "Test/Spark";
}

PowerupButton& PowerupHarness::Button(int id, bool landscape) const {
    return *display_->buttons[landscape ? 1 : 0][static_cast<size_t>(id - 1)];
}

void PowerupHarness::Select(int id) {
    // Both layouts' buttons are told, so the two stay in step whichever one is in use.
    Button(id, false).Select();
    Button(id, true).Select();
}

void PowerupHarness::ReleaseOver(int r, int c) {
    board_.PressCell(r, c);
    board_.ReleaseCell(r, c);
}

void PowerupHarness::ReleaseOffBoard() {
    board_.runner().PressAt(kOffBoard);
    board_.runner().ReleaseAt(kOffBoard);
}

bool PowerupHarness::Use(int id, int r, int c) {
    Select(id);
    ReleaseOver(r, c);
    // A powerup that did not start must be caught here: with handPowerupId at 0, RunUntilEnded
    // would be satisfied at once and report success.
    if (board().handPowerupId != id) {
        return false;
    }
    return RunUntilEnded();
}

bool PowerupHarness::RunUntilEnded(uint64_t maxFrames) {
    return board_.runner().RunUntil([this] { return board().handPowerupId == 0; }, maxFrames);
}

int PowerupHarness::Count(int id) const {
    return ProfileManager::instance().profile.powerups[static_cast<size_t>(id - 1)];
}

int PowerupHarness::SavedCount(int id) const {
    const engine::Result<engine::Bytes> bytes =
        engine::DataFolder::Default().Read(ProfileFile::kFileName);
    if (!bytes) {
        // ADD_FAILURE lets the test go on, so -1 is returned as a count that no real stock
        // matches.
        ADD_FAILURE() << "no profile file: " << bytes.error();
        return -1;
    }
    const auto file = ProfileFile::Read(*bytes);
    if (!file) {
        ADD_FAILURE() << "the profile file does not read: " << file.error().message;
        return -1;
    }
    return file->profile.powerups[static_cast<size_t>(id - 1)];
}

int PowerupHarness::Delta(int id) const {
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
    const int32_t deltas[] = {queue.powerup1, queue.powerup2, queue.powerup3, queue.powerup4,
                              queue.powerup5};
    return deltas[id - 1];
}

std::vector<std::string> PowerupHarness::UseReports() const {
    std::vector<std::string> uses;
    for (const std::string& line : fakes_.analytics->Lines("eventAnalytics")) {
        if (const size_t at = line.find("PowerupUse_"); at != std::string::npos) {
            // The name runs up to the next space or quote. If neither follows, find_first_of gives
            // npos, and the oversized length makes substr take the rest of the line.
            uses.push_back(line.substr(at, line.find_first_of(" \"", at) - at));
        }
    }
    return uses;
}

}  // namespace testing_support
