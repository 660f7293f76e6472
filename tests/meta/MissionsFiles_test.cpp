/*
 * Feeds small JSON texts to the loader in MissionsManager and checks which missions and reward
 * sets survive, in what order, and what is logged for the rest. The helpers splice entries into a
 * missions text and a sets text. Both go through LoadMissionsFromText, which leaves its result in
 * two static lists that the tests read back as ids. A rejected entry costs a warning and the rest
 * still loads, while an unreadable file costs an error and leaves no missions. Since the lists and
 * the profile are shared by all tests, the fixture resets them after each one. The last test loads
 * the game's own files instead.
 */
#include "meta/MissionsFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "common/RewardTypes.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "meta/MissionsManager.h"
#include "tests/support/LoggedLines.h"

namespace {

using Ids = std::vector<int32_t>;

// A mission of `id` that the game can run, paying the sets 1, 2 and 2.
std::string Runnable(int32_t id) {
    // It names sets 1 and 2, so it loads only beside kSet1 and kSet2; without them the mission
    // itself would be dropped.
    return R"({"id": )" + std::to_string(id) +
           R"(, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 2], "time": 24})";
}

// The separator depends on the text still being empty, so two entries give "A, B" and an empty
// list gives nothing, which the callers turn into a valid empty JSON list.
std::string Joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += (text.empty() ? "" : ", ") + entry;
    }
    return text;
}

// Entries go in word for word, unchecked, so a case can pass a bare 3 or a malformed mission. The
// version 4 differs from the 2 of the sets text, so a mix-up of the two would show when the
// versions are read back.
std::string MissionsText(const std::vector<std::string>& entries) {
    return R"({"version": 4, "missions": [)" + Joined(entries) + "]}";
}

std::string SetsText(const std::vector<std::string>& entries) {
    return R"({"version": 2, "sets": [)" + Joined(entries) + "]}";
}

// In these sets type 6 reads back as coins and type 8 as unlimited lives, so kSet1 pays 20 coins.
const std::string kSet1 = R"({"id": 1, "rewards": [{"type": 6, "value": 20}]})";
const std::string kSet2 =
    R"({"id": 2, "rewards": [{"type": 1, "value": 1}, {"type": 7, "value": 3}]})";
const std::string kSet3 =
    R"({"id": 3, "rewards": [{"type": 8, "value": 30}, {"type": 6, "value": 100}]})";

// Ids come in stored order, unsorted, so comparing them also checks the order the loader kept.
Ids MissionIds() {
    Ids ids;
    for (const MissionDeffinition& mission : MissionsManager::missionsList.missions) {
        ids.push_back(mission.id);
    }
    return ids;
}

Ids SetIds() {
    Ids ids;
    for (const MissionRewardsSet& set : MissionsManager::rewardsList.sets) {
        ids.push_back(set.id);
    }
    return ids;
}

class MissionsFilesTest : public ::testing::Test {
protected:
    // The lists are static and outlive the fixture, so a leftover mission could make a later test
    // pass or fail wrongly. The profile is cleared too, because one test writes stage reward ids
    // into it.
    ~MissionsFilesTest() override {
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        ProfileManager::instance().ClearProfile();
    }

    testing_support::LoggedLines log;
};

// A mission the game could not run or pay is left out, and the rest of the file still loads.
TEST_F(MissionsFilesTest, AMissionTheGameCannotRunIsSkippedAndLogged) {
    // `third` is the raw JSON of the third entry, and `why` is a fragment of the one warning it
    // must cause.
    struct Case {
        const char* name;
        std::string third;
        std::string why;
    };
    // Missing fields count as empty or 0, while a field of the wrong kind gets its own message.
    // The goal is the third threshold, so [1, 2, -3] fails although its first two are positive.
    // The long time is 4294967296 + 24: cut to 32 bits it would become a valid 24 hours, so the
    // case proves that the range is checked before narrowing.
    const std::vector<Case> cases = {
        {"two thresholds",
         R"({"id": 3, "type": 3, "tresholds": [5, 10], "rewardsSets": [1, 2, 3], "time": 24})",
         "tresholds holds 2 numbers"},
        {"no thresholds", R"({"id": 3, "type": 3, "rewardsSets": [1, 2, 3], "time": 24})",
         "tresholds holds 0 numbers"},
        {"four reward sets",
         R"({"id": 3, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3, 1], "time": 9})",
         "rewardsSets holds 4 numbers"},
        {"a goal of 0",
         R"({"id": 3, "type": 3, "tresholds": [0, 0, 0], "rewardsSets": [1, 2, 3], "time": 24})",
         "the third threshold, is 0"},
        {"a goal below 0",
         R"({"id": 3, "type": 3, "tresholds": [1, 2, -3], "rewardsSets": [1, 2, 3], "time": 24})",
         "the third threshold, is -3"},
        {"a reward set that is not there",
         R"({"id": 3, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 9, 3], "time": 24})",
         "reward set 9 is not in Missions/rewards"},
        {"no kind", R"({"id": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3], "time": 24})",
         "type 0 is no mission kind"},
        {"a kind past the nine",
         R"({"id": 3, "type": 10, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3], "time": 24})",
         "type 10 is no mission kind"},
        {"no time",
         R"({"id": 3, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3], "time": 0})",
         "it runs for 0 hours"},
        {"an id in text",
         R"({"id": "3", "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3], "time": 24})",
         "id is not a whole number"},
        {"a time past 32 bits",
         R"({"id": 3, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3],
             "time": 4294967320})",
         "time is not a whole number"},
        {"a threshold with a fraction",
         R"({"id": 3, "type": 3, "tresholds": [5, 10.5, 15], "rewardsSets": [1, 2, 3], "time": 2})",
         "tresholds holds something other than whole numbers"},
        {"thresholds in text",
         R"({"id": 3, "type": 3, "tresholds": "5,10,15", "rewardsSets": [1, 2, 3], "time": 24})",
         "tresholds is not a list"},
        {"not an object", "3", "it is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The bad entry comes after ids 1 and 2, so leaving it out opens no gap and adds no second
        // warning.
        MissionsManager::LoadMissionsFromText(MissionsText({Runnable(1), Runnable(2), c.third}),
                                              SetsText({kSet1, kSet2, kSet3}));
        EXPECT_EQ(MissionIds(), (Ids{1, 2}));
        EXPECT_EQ(SetIds(), (Ids{1, 2, 3}));
        const std::vector<std::string> warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // The 3 is the place in the file, counted from 1, not the id: the entry with its id in
        // text and the one that is no object are named the same way.
        EXPECT_NE(warnings[0].find("Missions/missions: mission 3 in the file"), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Errors().empty());
    }
}

// The next mission is always the one with the next id, so the kept ones run 1..N each once.
TEST_F(MissionsFilesTest, TheKeptMissionsRunFromId1WithoutAGap) {
    // `why` has one fragment per expected warning, in the order they are logged; empty means the
    // load must be silent.
    struct Case {
        const char* name;
        std::vector<std::string> missions;
        Ids kept;
        std::vector<std::string> why;
    };
    const std::string broken =
        R"({"id": 2, "type": 3, "tresholds": [5, 10], "rewardsSets": [1, 2, 2], "time": 24})";
    // Ids 3, 1, 2 are all kept in file order, so a gap can be judged only once the whole list is
    // read. With 1, 2, 4, 5 both later missions are dropped, and both warnings name the missing id
    // 3 rather than 4 and 5. With the broken mission 2, its own fault is logged first, then
    // mission 3 falls because id 2 is now missing. Of two missions with the same id the earlier
    // one stays.
    const std::vector<Case> cases = {
        {"in any order", {Runnable(3), Runnable(1), Runnable(2)}, {3, 1, 2}, {}},
        {"a repeated id",
         {Runnable(1), Runnable(2), Runnable(2)},
         {1, 2},
         {"an earlier mission has its id"}},
        {"a gap",
         {Runnable(1), Runnable(2), Runnable(4), Runnable(5)},
         {1, 2},
         {"no mission has id 3", "no mission has id 3"}},
        {"an id of 0", {Runnable(0), Runnable(1)}, {1}, {"ids start at 1"}},
        {"a mission left out stops the rotation there",
         {Runnable(1), broken, Runnable(3)},
         {1},
         {"tresholds holds 2 numbers", "no mission has id 2"}},
        {"no mission 1", {Runnable(2)}, {}, {"no mission has id 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        MissionsManager::LoadMissionsFromText(MissionsText(c.missions), SetsText({kSet1, kSet2}));
        EXPECT_EQ(MissionIds(), c.kept);
        const std::vector<std::string> warnings = log.Warnings();
        // The sizes must match before the loop, which indexes `why` by the number of warnings.
        ASSERT_EQ(warnings.size(), c.why.size());
        for (size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_NE(warnings[i].find(c.why[i]), std::string::npos) << warnings[i];
        }
    }
}

// A set the mission window could not lay out or pay is left out, and so is every mission that
// names it.
TEST_F(MissionsFilesTest, ARewardSetTheGameCannotPayIsSkippedWithTheMissionsThatNameIt) {
    struct Case {
        const char* name;
        std::string third;
        std::string why;
    };
    // A valid reward, so seven copies of it break nothing but the limit of six.
    const std::string reward = R"({"type": 6, "value": 5})";
    const std::vector<Case> cases = {
        {"no rewards", R"({"id": 3, "rewards": []})", "it holds 0 rewards, not 1 to 6"},
        {"no reward list", R"({"id": 3})", "it holds 0 rewards, not 1 to 6"},
        {"seven rewards",
         R"({"id": 3, "rewards": [)" +
             Joined({reward, reward, reward, reward, reward, reward, reward}) + "]}",
         "it holds 7 rewards, not 1 to 6"},
        {"a reward type past the eight", R"({"id": 3, "rewards": [{"type": 9, "value": 1}]})",
         "reward type 9 is no mission reward"},
        {"no reward type", R"({"id": 3, "rewards": [{"value": 1}]})",
         "reward type 0 is no mission reward"},
        {"a reward of nothing", R"({"id": 3, "rewards": [{"type": 7, "value": 0}]})",
         "a reward of type 7 pays 0"},
        {"a reward that is not an object", R"({"id": 3, "rewards": [6]})",
         "a reward is not an object"},
        {"a value in text", R"({"id": 3, "rewards": [{"type": 7, "value": "5"}]})",
         "value is not a whole number"},
        {"the id of an earlier set", R"({"id": 2, "rewards": [{"type": 7, "value": 5}]})",
         "an earlier set has its id"},
    };
    // Its only fault is naming set 3, so it falls exactly when that set was refused. Being mission
    // 2, it leaves mission 1 standing without a gap.
    const std::string paysSet3 =
        R"({"id": 2, "type": 3, "tresholds": [5, 10, 15], "rewardsSets": [1, 2, 3], "time": 24})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        MissionsManager::LoadMissionsFromText(MissionsText({Runnable(1), paysSet3}),
                                              SetsText({kSet1, kSet2, c.third}));
        EXPECT_EQ(SetIds(), (Ids{1, 2}));
        EXPECT_EQ(MissionIds(), (Ids{1}));
        const std::vector<std::string> warnings = log.Warnings();
        // One warning for the set, then one for the mission: sets have to be settled first, since
        // missions are checked against the sets that were kept. Here too the 3 is a place in the
        // file, as the case that repeats id 2 shows.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_NE(warnings[0].find("Missions/rewards: set 3 in the file"), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[1].find("reward set 3 is not in Missions/rewards"), std::string::npos)
            << warnings[1];
    }
}

// The game must not stop for a mission file it cannot read: it goes on without missions.
TEST_F(MissionsFilesTest, AFileThatIsNotAMissionFileLeavesNoMissions) {
    // `sets` lists the set ids left after the load, and `error` is the message without its
    // "MissionsManager: " prefix.
    struct Case {
        const char* name;
        std::string missions;
        std::string rewards;
        Ids sets;
        std::string error;
    };
    const std::string sets = SetsText({kSet1, kSet2});
    const std::string missions = MissionsText({Runnable(1)});
    // The two files do not fail alike: a bad missions file still leaves sets 1 and 2 loaded, while
    // a bad rewards file takes the missions with it, since none could be paid.
    const std::vector<Case> cases = {
        {"missions not JSON", "{\"missions\": [", sets, {1, 2}, "Missions/missions is not JSON"},
        {"missions in a bare list",
         "[" + Runnable(1) + "]",
         sets,
         {1, 2},
         "Missions/missions has no \"missions\" list"},
        {"missions not a list",
         R"({"missions": {"id": 1}})",
         sets,
         {1, 2},
         "Missions/missions has no \"missions\" list"},
        {"rewards not JSON", missions, "", {}, "Missions/rewards is not JSON"},
        {"rewards without sets",
         missions,
         R"({"version": 1, "set": []})",
         {},
         "Missions/rewards has no \"sets\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A good load comes first, so the empty list afterwards proves that a failed load clears
        // the old missions rather than keeping them. The log is not cleared in between, so this
        // load must log no error either.
        MissionsManager::LoadMissionsFromText(missions, sets);
        ASSERT_EQ(MissionIds(), (Ids{1}));
        MissionsManager::LoadMissionsFromText(c.missions, c.rewards);
        EXPECT_TRUE(MissionsManager::missionsList.missions.empty());
        EXPECT_EQ(SetIds(), c.sets);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"MissionsManager: " + c.error});
    }
}

// The missions file is there and valid; the rewards file is the missing one. The single error
// names it, and the missions go too.
TEST_F(MissionsFilesTest, AMissingFileLeavesNoMissions) {
    engine::TempDataFolder packaged;
    std::filesystem::create_directories(packaged.path() / "Missions");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(packaged.path() / "Missions/missions.json") << MissionsText({Runnable(1)});
    engine::Resources::SetRoot(packaged.path());
    MissionsManager::LoadMissions();
    // The root is shared state, so it is put back straight after the load, ahead of the ASSERT
    // that could leave the test early.
    engine::Resources::SetRoot({});
    EXPECT_TRUE(MissionsManager::missionsList.missions.empty());
    EXPECT_TRUE(MissionsManager::rewardsList.sets.empty());
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Missions/rewards"), std::string::npos) << errors[0];
}

// Each threshold pays the set its id names, in file order; an id no set carries pays nothing.
TEST_F(MissionsFilesTest, EachThresholdPaysTheSetItsIdNames) {
    MissionsManager::LoadMissionsFromText(MissionsText({Runnable(1)}),
                                          SetsText({kSet1, kSet2, kSet3}));
    // The rewards follow the ids stored in the profile, not those of the loaded mission, which
    // names 1, 2 and 2. Stage one therefore pays set 3, stage two nothing, since 99 is unknown,
    // and stage three set 1.
    ProfileManager::instance().profile.missionRewardsSets = {3, 99, 1};
    using T = MISSION_REWARD_TYPE;
    const std::array<MissionsManager::Rewards, 3> expected = {
        MissionsManager::Rewards{{T::UNLIMITED_LIVES, 30}, {T::COINS, 100}},
        MissionsManager::Rewards{},
        MissionsManager::Rewards{{T::COINS, 20}},
    };
    EXPECT_EQ(MissionsManager::GetActualMissionRewards(), expected);
    EXPECT_EQ(MissionsManager::ActualMissionRewards(), expected);
    EXPECT_TRUE(MissionsManager::RewardSetExist(3));
    EXPECT_FALSE(MissionsManager::RewardSetExist(99));
    EXPECT_EQ(MissionsManager::missionsList.version, 4);
    EXPECT_EQ(MissionsManager::rewardsList.version, 2);
}

// The game's own rotation: every kind, every reward, thresholds rising, all of it loaded.
TEST_F(MissionsFilesTest, ThePackagedRotationLoadsWhole) {
    // An entry the loader skips would leave a warning, so a silent log means the packaged files
    // loaded whole.
    MissionsManager::LoadMissions();
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty());

    const std::vector<MissionDeffinition>& missions = MissionsManager::missionsList.missions;
    ASSERT_GE(missions.size(), 12u);
    ASSERT_LE(missions.size(), 18u);
    std::set<int32_t> kinds;
    for (size_t i = 0; i < missions.size(); ++i) {
        const MissionDeffinition& mission = missions[i];
        SCOPED_TRACE(mission.id);
        // Stricter than the loader, which takes ids in any order: the packaged missions must also
        // be listed in order, id 1 first.
        EXPECT_EQ(mission.id, static_cast<int32_t>(i + 1));
        kinds.insert(mission.type);
        EXPECT_GT(mission.tresholds[0], 0);
        EXPECT_LT(mission.tresholds[0], mission.tresholds[1]);
        EXPECT_LT(mission.tresholds[1], mission.tresholds[2]);
        EXPECT_GE(mission.time, 24);
        EXPECT_LE(mission.time, 72);
    }
    // Comparing whole sets demands that kinds 1 to 9 each occur at least once and that no other
    // does.
    EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::set<int32_t> rewardTypes;
    for (const MissionRewardsSet& set : MissionsManager::rewardsList.sets) {
        for (const MissionRewardDefinition& reward : set.rewards) {
            rewardTypes.insert(reward.type);
        }
    }
    EXPECT_EQ(rewardTypes, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A new profile names these before its first mission.
    for (const int32_t id : Profile::kMissionStagesOnStart) {
        // An id without a set pays nothing, so a missing one here would leave a new player's stage
        // without a reward.
        EXPECT_TRUE(MissionsManager::RewardSetExist(id)) << id;
    }
}

}  // namespace
