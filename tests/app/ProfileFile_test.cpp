/*
 * Checks how a player's profile is turned into a .NET binary serialization stream and back. Most
 * tests build a Profile, write it to bytes, and either compare those bytes or open them as an
 * object graph that Edit can look into or change before it is written out again. Reading yields
 * three things that belong together: the profile, the stored size, capacity and version of its
 * lists, and a list of repairs. Those list layouts have to be handed back on the next write for
 * the bytes to come out unchanged. The later tests draw the line between damage that is mended
 * with a new profile's values and damage that makes the read fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ProfileFile.h"
#include "engine/core/Engine.h"
#include "engine/nrbf/NrbfList.h"
#include "tests/app/ProfileStreamEdit.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using engine::nrbf::ViewList;
using profile_test::Edit;
using profile_test::EditedStream;
using profile_test::GraphOf;
using profile_test::ReadOk;
using profile_test::StreamOf;

// Classes of the game are stored together with the name of their library, so the expected bytes
// need exactly the string the writer was built with; both the library record and the generic list
// name below use it.
const std::string kLibrary = QUILLMERE_SERIALIZATION_LIBRARY;
using nrbf_test::Bytes;
using nrbf_test::kInt32List;

// The engine lives as long as each test, and its clock is set before the test body creates a first
// Profile.
class ProfileFileTest : public ::testing::Test {
protected:
    // The body runs after the engine member is constructed, although that member is declared
    // further down, so setting its clock here is valid. A fixed time keeps whatever reads this
    // clock the same on each run.
    ProfileFileTest() { engine.wallClock().SetNow(DateTime(2024, 3, 5, 14, 30, 0)); }

    // A profile that uses every kind of member, with lists of items and date-times on each
    // clock.
    static Profile Played() {
        // Members not set below keep a new profile's values, so a test that needs to tell a stored
        // value from a default has to change that member itself, as is done with mana later.
        Profile p;
        p.onlineProfile = true;
        p.onlineProfileId = "backend-user-8731";
        p.coins = 987;
        p.powerups = {0, 1, 2, 3, 40};
        // Kind bits 3: a local time inside a repeated daylight-saving hour.
        p.loseLiveTimestamp = DateTime::FromBinaryRaw(
            static_cast<int64_t>((uint64_t{3} << 62) | 638'400'000'000'000'000));
        p.daylyRewardTimestamp = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
        p.missionEndTimestamp = DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Local);
        p.realPlayTime = engine::TimeSpan(5 * engine::TimeSpan::kTicksPerHour + 7);
        p.missionTresholds = {10, 20, 40};
        // Levels are used directly as indexes. Level 521 has a false first field but 7 attempts,
        // so a record that differs from a new one only by its attempts has to survive the round
        // trip too.
        p.levelStats[1] = {true, 3, 12'345, 2};
        p.levelStats[520] = {true, 1, 900, 0};
        p.levelStats[521] = {false, 0, 0, 7};
        p.lockTutorialForLevels = {1, 2, 4};
        p.mapChests = {3};
        // Two sets: the first holds the rewards {1, 3} and {6, 90}, the second holds none. The
        // empty second set lets a test drop the first and still see that the other one is kept.
        p.pendingWebhookRewards = {{{{1, 3}, {6, 90}}}, {}};
        return p;
    }

    engine::Engine engine;
};

// Builds the expected head of the stream by hand, up to the value of lives, and compares it byte
// for byte. Reordering, renaming or retyping a member of the profile changes these bytes and fails
// here.
TEST_F(ProfileFileTest, StreamStartsWithTheProfileClassAndItsMembersInOrder) {
    // The order of these values matters: each one is the index into the binaryType table below.
    enum Kind { Int, Bool, String, Date, Span, IntArray, Stats, IntList, SetList };
    const std::vector<std::pair<const char*, Kind>> members = {
        {"lastStructureVersion", Int},
        {"soundEnabled", Bool},
        {"musicEnabled", Bool},
        {"onlineProfile", Bool},
        {"onlineProfileId", String},
        {"lives", Int},
        {"coins", Int},
        {"mana", Int},
        {"powerups", IntArray},
        {"removeAds", Bool},
        {"loseLiveTimestamp", Date},
        {"lastCoinTimestamp", Date},
        {"daylyRewardTimestamp", Date},
        {"callendarResetTimestamp", Date},
        {"unlimitedLivesTimestamp", Date},
        {"firstRunEverTimestamp", Date},
        {"realPlayTime", Span},
        {"specialOfferPopupTimestamp", Date},
        {"specialOfferTimestamp", Date},
        {"specialOfferId", Int},
        {"specialOfferBought", Bool},
        {"missionType", Int},
        {"missionId", Int},
        {"missionRewardsSets", IntArray},
        {"missionTresholds", IntArray},
        {"actMissionValue", Int},
        {"missionEndTimestamp", Date},
        {"missionSuccess", Bool},
        {"loseLiveAtStart", Bool},
        {"lastPlayedLevel", Int},
        {"lastDestroyedMonsterId", Int},
        {"daylyRewardDay", Int},
        {"daylyRewardAvailable", Bool},
        {"daylyRewardSet", Int},
        {"levelStats", Stats},
        {"lockTutorialForLevels", IntList},
        {"lockTutorialForMap", IntList},
        {"addBoostersOnNextLevel", IntList},
        {"addMovesOnNextLevel", IntList},
        {"rateLevels", IntList},
        {"mapChests", IntList},
        {"pendingWebhookRewards", SetList},
    };
    // The same 42 is written by hand as the member count of the class record, so a changed list
    // stops here with a clear message instead of as a byte mismatch.
    ASSERT_EQ(members.size(), 42u);

    Bytes b;
    b.Header();                                // root id 1, version 1.0
    b.U8(0x0C).I32(2).Str(kLibrary);           // the game's library, before its first class
    b.U8(0x05).I32(1).Str("Profile").I32(42);  // ClassWithMembersAndTypes
    // The record groups its parts, not its members: first the names, then one type code per
    // member, then the extra type details. Hence three passes over the same list in the same
    // order.
    for (const auto& [name, kind] : members) {
        b.Str(name);
    }
    for (const auto& [name, kind] : members) {
        // Indexed by Kind. For example IntArray is the sixth value, index 5, and gets code 7,
        // while Int, Bool, Date and Span share code 0 and are told apart by the details written in
        // the next pass.
        const uint8_t binaryType[] = {0, 0, 1, 0, 0, 7, 4, 3, 3};
        b.U8(binaryType[kind]);
    }
    for (const auto& [name, kind] : members) {
        // What follows depends on the type code. Primitives and primitive arrays give the
        // element's primitive type, so Int and IntArray share a branch; a string gives nothing; a
        // class of the game gives its name and library id; a system class gives its name alone.
        switch (kind) {
            case Int:
            case IntArray:
                b.U8(8);
                break;
            case Bool:
                b.U8(1);
                break;
            case Date:
                b.U8(13);
                break;
            case Span:
                b.U8(12);
                break;
            case String:
                break;
            case Stats:
                b.Str("LevelStats[]").I32(2);
                break;
            case IntList:
                b.Str(kInt32List);
                break;
            case SetList:
                // The list itself is a system class and carries no library id, so the library of
                // its item type has to be spelled out inside the generic name.
                b.Str("System.Collections.Generic.List`1[[WebhookRewardsSet, " + kLibrary + "]]");
                break;
        }
    }
    b.I32(2);                          // library id
    b.I32(1).U8(1).U8(1).U8(0);        // lastStructureVersion .. onlineProfile
    b.U8(0x06).I32(3).Str("").I32(5);  // onlineProfileId as a string object, lives

    const std::vector<uint8_t> stream = StreamOf(Profile());
    // Also guards the iterator arithmetic below, which would run past the end of a shorter stream.
    // The stream is far longer than the expected bytes, so only its beginning is compared.
    ASSERT_GE(stream.size(), b.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(stream.begin(),
                                   stream.begin() + static_cast<std::ptrdiff_t>(b.bytes.size())),
              b.bytes);
}

// Checks how objects are shared in the stream rather than their values: one description for the
// level records and one empty array for the new lists.
TEST_F(ProfileFileTest, NewProfileIsLaidOutAsDotNetLaysOutItsObjects) {
    const std::vector<uint8_t> stream = StreamOf(Profile());
    Graph g = GraphOf(stream);
    Edit edit(g);
    ASSERT_EQ(edit.ArrayOf("levelStats").elements.size(), 1000u);
    // The 1000 records name their members once; the others point back to that record
    // (ClassWithId).
    const std::string_view member =
        "\x09"
        "bestScore";
    // The searched bytes are the length prefix 9 and the nine letters of the name. The literal is
    // in two pieces because a hex escape takes in every hex digit that follows, and the name
    // begins with "b" and "e".
    size_t names = 0;
    // Each hit is followed by a step of one byte; without it the search would find the same place
    // again and never end.
    for (auto at = stream.begin();
         (at = std::search(at, stream.end(), member.begin(), member.end())) != stream.end(); ++at) {
        ++names;
    }
    EXPECT_EQ(names, 1u);
    // New lists share List<int>'s one static empty array.
    const auto a = ViewList(g, edit.Member("lockTutorialForLevels"));
    const auto b = ViewList(g, edit.Member("mapChests"));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->items, b->items);
    EXPECT_EQ(a->capacity(), 0);
}

// The strictest round trip: spare room and modification counts of the lists must survive along
// with the values, or the rewritten file would differ from the one read.
TEST_F(ProfileFileTest, ReadingAndWritingAgainGivesTheSameBytes) {
    // Lists as a long-played profile leaves them: an array grown past its items, a list
    // emptied after use, many modifications.
    const std::vector<uint8_t> stream = EditedStream(Played(), [](Edit& e) {
        // The array grows to six slots but the list's _size is left at 1, so the five zeros are
        // spare room and not items. With the version set next, this gives the layout {1, 6, 40}
        // expected below.
        e.SetElements(e.ItemsOf("mapChests"), engine::nrbf::Int32Values({{3, 0, 0, 0, 0, 0}}));
        e.Member(e.Object(e.Member("mapChests").reference()), "_version") = Value::Int32(40);
        // The list's _size stays 0, so this stands for an emptied list that keeps an array of
        // four. The array is added before a reference to the list object is taken, so that growing
        // the graph cannot leave that reference dangling.
        const auto cleared =
            e.g.AddArray(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int32),
                                             engine::nrbf::Int32Values({{0, 0, 0, 0}})));
        auto& map = e.Object(e.Member("lockTutorialForMap").reference());
        e.Member(map, "_items") = Value::Reference(cleared);
        e.Member(map, "_version") = Value::Int32(9);
    });
    const ProfileFile file = ReadOk(stream);
    EXPECT_TRUE(file.repairs.empty());
    EXPECT_EQ(file.profile, Played());
    // Comparing the raw form covers the kind bits as well as the ticks, which the repeated-hour
    // value in Played depends on.
    EXPECT_EQ(file.profile.loseLiveTimestamp.ToBinaryRaw(),
              Played().loseLiveTimestamp.ToBinaryRaw());
    EXPECT_EQ(file.profile.daylyRewardTimestamp.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(file.lists.mapChests, (StoredListLayout{1, 6, 40}));
    // The layouts just read are passed back in. Without them mapChests would be laid out as a
    // fresh list of one item, with capacity 4 and version 1 instead of 6 and 40.
    EXPECT_EQ(StreamOf(file.profile, file.lists), stream);
}

TEST_F(ProfileFileTest, AListIsWrittenWithItsWholeArrayAndReadBackWithItsCount) {
    Profile p;
    p.mapChests = {1, 2, 3, 4, 5};
    p.pendingWebhookRewards = {{{{6, 50}}}};
    const std::vector<uint8_t> stream = StreamOf(p);

    // As .NET's List leaves them after adding one by one.
    Graph g = GraphOf(stream);
    Edit edit(g);
    const auto chests = ViewList(g, edit.Member("mapChests"));
    ASSERT_TRUE(chests.ok()) << chests.error().message;
    // Adding one by one opens room for 4 with the first item and doubles it to 8 with the fifth.
    // Each addition also counts as one modification, hence version 5.
    EXPECT_EQ(chests->capacity(), 8);
    EXPECT_EQ(chests->size, 5);
    EXPECT_EQ(chests->version, 5);
    EXPECT_EQ(engine::nrbf::AsInt32s(*chests->items),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    const auto pending = ViewList(g, edit.Member("pendingWebhookRewards"));
    ASSERT_TRUE(pending.ok()) << pending.error().message;
    EXPECT_EQ(pending->capacity(), 4);
    // One item takes the first of four slots. Spare slots of a list of objects are null, where
    // those of an integer list are zero.
    EXPECT_TRUE(pending->items->elements[3].IsNull());

    const ProfileFile file = ReadOk(stream);
    EXPECT_EQ(file.profile.mapChests, p.mapChests);
    EXPECT_EQ(file.profile.pendingWebhookRewards, p.pendingWebhookRewards);
    EXPECT_EQ(file.lists.mapChests, (StoredListLayout{5, 8, 5}));
}

// Each case gives a layout as size, capacity and version, the new item count, and the layout
// expected after it.
TEST_F(ProfileFileTest, ListsGrowAndShrinkAsDotNetsListDoes) {
    struct Case {
        StoredListLayout before;
        size_t count;
        StoredListLayout after;
    };
    // The version goes up by one for each item added or removed, and capacity doubles when the
    // items no longer fit. From {1, 6, 40} to 7 items the six additions give version 46 and
    // capacity 6 becomes 12; from {3, 8, 11} down to 1 item the version becomes 13 and the
    // capacity stays 8.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0, {0, 0, 0}},    {{0, 0, 0}, 1, {1, 4, 1}},   {{0, 0, 0}, 5, {5, 8, 5}},
        {{5, 8, 5}, 9, {9, 16, 9}},   {{3, 8, 11}, 3, {3, 8, 11}}, {{3, 8, 11}, 1, {1, 8, 13}},
        {{1, 6, 40}, 7, {7, 12, 46}}, {{0, 4, 9}, 2, {2, 4, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.before.count << "/" << c.before.capacity << " to " << c.count);
        EXPECT_EQ(c.before.Resized(c.count), c.after);
    }
}

// Each case makes one change to a valid stream and expects the read to succeed with exactly one
// repair reported. Fixed-length arrays are cut or filled up to their length, while empty entries
// in lists are dropped.
TEST_F(ProfileFileTest, OddLengthsAndEmptyEntriesAreMendedOnRead) {
    Profile base = Played();
    base.mana = 333;
    base.daylyRewardDay = 9;
    // 999 is the last index of the 1000 records, so GetMaxLevel returning 999 shows that the table
    // was read to its end.
    base.levelStats[999] = {true, 2, 1, 0};
    struct Case {
        const char* name;
        std::function<void(Edit&)> change;
        std::function<void(const Profile&)> check;
        const char* repair;  // "" for none
    };
    // The edits below capture this helper by reference, so it has to stay in scope until the loop
    // has run them.
    const auto ints = [](std::vector<int32_t> v) { return engine::nrbf::Int32Values(v); };
    const std::vector<Case> cases = {
        {"short powerups",
         [&](Edit& e) {
             e.SetElements(e.ArrayOf("powerups"), ints({7, 8, 9}));
         },
         [](const Profile& p) {
             // The three stored values are kept and the missing two come from a new profile, whose
             // full row {3, 3, 3, 2, 2} shows in the null case below.
             EXPECT_EQ(p.powerups, (std::array<int32_t, 5>{7, 8, 9, 2, 2}));
         },
         "powerups had 3 entries, read as 5"},
        {"long powerups",
         [&](Edit& e) {
             e.SetElements(e.ArrayOf("powerups"), ints({1, 2, 3, 4, 5, 6}));
         },
         [](const Profile& p) {
             EXPECT_EQ(p.powerups, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
         },
         "powerups had 6 entries"},
        {"null powerups", [](Edit& e) { e.Member("powerups") = Value(); },
         [](const Profile& p) {
             EXPECT_EQ(p.powerups, (std::array<int32_t, 5>{3, 3, 3, 2, 2}));
         },
         "powerups was null"},
        {"empty mission reward sets",
         [&](Edit& e) { e.SetElements(e.ArrayOf("missionRewardsSets"), {}); },
         [](const Profile& p) {
             EXPECT_EQ(p.missionRewardsSets, (std::array<int32_t, 3>{1, 2, 3}));
         },
         "missionRewardsSets had 0 entries"},
        {"long mission thresholds",
         [&](Edit& e) {
             e.SetElements(e.ArrayOf("missionTresholds"), ints({4, 5, 6, 7}));
         },
         [](const Profile& p) {
             EXPECT_EQ(p.missionTresholds, (std::array<int32_t, 3>{4, 5, 6}));
         },
         "missionTresholds had 4 entries"},
        {"short level statistics",
         [](Edit& e) {
             ArrayObject& stats = e.ArrayOf("levelStats");
             // The element count and the declared length have to change together for the array to
             // stay consistent. Indexes 0 and 1 remain, so level 520 falls back to an empty record
             // and the highest level becomes 1.
             stats.elements.resize(2);
             stats.lengths = {2};
         },
         [](const Profile& p) {
             EXPECT_EQ(p.levelStats[1], (LevelStats{true, 3, 12'345, 2}));
             EXPECT_EQ(p.levelStats[520], LevelStats{});
             EXPECT_EQ(p.GetMaxLevel(), 1);
         },
         "levelStats had 2 entries, read as 1000"},
        {"long level statistics",
         [](Edit& e) {
             ArrayObject& stats = e.ArrayOf("levelStats");
             // The extra entry refers to the record of level 1 a second time. It lies past the
             // 1000 places and is ignored, so the highest level stays 999.
             stats.elements.push_back(stats.elements[1]);
             stats.lengths = {1001};
         },
         [](const Profile& p) { EXPECT_EQ(p.GetMaxLevel(), 999); }, "levelStats had 1001 entries"},
        {"empty level statistics entry",
         [](Edit& e) { e.ArrayOf("levelStats").elements[520] = Value(); },
         [](const Profile& p) {
             // An empty record is replaced in place and not removed, since its index is the level
             // number and removing it would shift the later levels.
             EXPECT_EQ(p.levelStats[520], LevelStats{});
             EXPECT_EQ(p.levelStats[1], (LevelStats{true, 3, 12'345, 2}));
         },
         "levelStats had 1 empty entries"},
        {"a member of a newer build",
         [](Edit& e) {
             // The layout names the members and the object holds their values in the same order,
             // so both have to grow together. An unknown member is tolerated here because none of
             // the profile's own is missing.
             e.g.layouts[e.Root().layout].members.push_back(
                 {"seasonPass", MemberType::Primitive(PrimitiveType::Int32)});
             e.Root().members.push_back(Value::Int32(3));
         },
         [](const Profile& p) { EXPECT_EQ(p.coins, 987); },
         "seasonPass is no member of a profile, left out of the next save"},
        {"level statistics of an older layout",
         [](Edit& e) {
             // Takes the last member, attempts, off each record's values and then off the layout
             // they share. Level 1 therefore reads back with 0 attempts instead of 2, and the
             // whole table gives a single repair.
             for (auto& object : e.g.objects) {
                 auto* stats = std::get_if<ClassObject>(&object.body);
                 if (stats && e.g.layouts[stats->layout].name == "LevelStats") {
                     stats->members.pop_back();
                 }
             }
             for (auto& layout : e.g.layouts) {
                 if (layout.name == "LevelStats") {
                     layout.members.pop_back();
                 }
             }
         },
         [](const Profile& p) {
             EXPECT_EQ(p.levelStats[1], (LevelStats{true, 3, 12'345, 0}));
             EXPECT_EQ(p.GetMaxLevel(), 999);
         },
         "levelStats entries lack attempts, a new entry's value kept"},
        {"null id", [](Edit& e) { e.Member("onlineProfileId") = Value(); },
         [](const Profile& p) { EXPECT_EQ(p.onlineProfileId, ""); }, "onlineProfileId was null"},
        {"null list", [](Edit& e) { e.Member("lockTutorialForLevels") = Value(); },
         [](const Profile& p) {
             EXPECT_TRUE(p.lockTutorialForLevels.empty());
             EXPECT_EQ(p.mapChests, (std::vector<int32_t>{3}));
         },
         "lockTutorialForLevels was null"},
        {"empty reward set entry",
         [](Edit& e) { e.ItemsOf("pendingWebhookRewards").elements[0] = Value(); },
         [](const Profile& p) {
             // Of the two stored sets the first is now null and is dropped, which leaves the one
             // that was empty from the start.
             EXPECT_EQ(p.pendingWebhookRewards, std::vector<WebhookRewardsSet>(1));
         },
         "pendingWebhookRewards had 1 empty entries, dropped"},
        {"empty reward entry",
         [](Edit& e) {
             // Follows the references down: the first set, its rewards list, that list's item
             // array, and then the first slot. Only {1, 3} is lost; the set itself and its second
             // reward stay.
             const auto set = e.ItemsOf("pendingWebhookRewards").elements[0].reference();
             auto& rewards = e.Object(e.Member(e.Object(set), "rewards").reference());
             e.Array(e.Member(rewards, "_items").reference()).elements[0] = Value();
         },
         [](const Profile& p) {
             ASSERT_EQ(p.pendingWebhookRewards.size(), 2u);
             EXPECT_EQ(p.pendingWebhookRewards[0].rewards,
                       (std::vector<WebhookRewardItem>{{6, 90}}));
         },
         "pendingWebhookRewards[0].rewards had 1 empty entries, dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileFile file = ReadOk(EditedStream(base, c.change));
        c.check(file.profile);
        if (std::string_view(c.repair).empty()) {
            EXPECT_TRUE(file.repairs.empty()) << file.repairs.front();
        } else {
            // Exactly one repair is required, so a change that also disturbs another member fails
            // here even if the expected text is present.
            ASSERT_EQ(file.repairs.size(), 1u);
            EXPECT_NE(file.repairs[0].find(c.repair), std::string::npos) << file.repairs[0];
        }
    }
}

// Missing members alone do not make a file unreadable. Mana is stored as 333 and daylyRewardDay as
// 9, so reading 200 and 1 proves that the values come from a new profile, and the repairs are
// expected in the profile's member order.
TEST_F(ProfileFileTest, EveryMemberAnOlderLayoutLacksIsListedAmongTheRepairs) {
    Profile base = Played();
    base.mana = 333;
    base.daylyRewardDay = 9;
    const ProfileFile file = ReadOk(EditedStream(base, [](Edit& e) {
        e.Remove("mana");
        e.Remove("daylyRewardDay");
        e.Remove("pendingWebhookRewards");
    }));
    EXPECT_EQ(file.profile.mana, 200);
    EXPECT_EQ(file.profile.daylyRewardDay, 1);
    EXPECT_TRUE(file.profile.pendingWebhookRewards.empty());
    EXPECT_EQ(file.profile.coins, 987);
    EXPECT_EQ(file.repairs, (std::vector<std::string>{
                                "mana is missing, a new profile's value kept",
                                "daylyRewardDay is missing, a new profile's value kept",
                                "pendingWebhookRewards is missing, a new profile's value kept",
                            }));
}

// Each input must give an error whose text names the cause, not a profile filled with defaults
// that a later save would put in place of the player's data.
TEST_F(ProfileFileTest, WhatCannotBeAProfileIsRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Profile base = Played();
    const std::vector<uint8_t> whole = StreamOf(base);
    // The stream with the top bit of the first byte of `name` flipped, as one bad bit on disk.
    const auto flipped = [&](std::string_view name) {
        std::vector<uint8_t> bytes = whole;
        // Takes the first match, and case matters: "levelStats" is found among the member names,
        // "LevelStats" in the element type that follows them. With its top bit set, an ASCII
        // letter becomes a byte that cannot stand before another letter in UTF-8.
        const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        EXPECT_NE(at, bytes.end()) << name;
        // EXPECT_NE records a failure but carries on, so the end iterator still has to be kept
        // from being dereferenced.
        if (at != bytes.end()) {
            *at ^= 0x80;
        }
        return bytes;
    };
    const std::vector<Case> cases = {
        // Not a member an older layout lacks, to be read as a new profile's statistics.
        {"a flipped bit in a member name", flipped("levelStats"),
         "a member name is not valid UTF-8"},
        {"a flipped bit in a class name", flipped("LevelStats"),
         "class type name is not valid UTF-8"},
        {"no stream", {'h', 'e', 'l', 'l', 'o'}, "SerializedStreamHeader"},
        {"nothing", {}, "stream ends"},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 3000), "ends"},
        {"another class at the root",
         EditedStream(base, [](Edit& e) { e.g.layouts[e.Root().layout].name = "Game.Profile"; }),
         "holds a 'Game.Profile', not a Profile"},
        {"another record with our class name",
         EditedStream(base,
                      [](Edit& e) {
                          // Unknown members together with missing ones mean some other record,
                          // whereas either kind alone is mended. Both removed members come after
                          // index 1, so the rename hits soundEnabled, and the message lists the
                          // three missing names in member order.
                          e.Remove("lives");
                          e.Remove("mana");
                          e.g.layouts[e.Root().layout].members[1].name = "highScore";
                      }),
         "members no profile has (highScore) and lacks some of a profile's (soundEnabled, "
         "lives, mana)"},
        {"none of the profile's members",
         EditedStream(base,
                      [](Edit& e) {
                          auto& members = e.g.layouts[e.Root().layout].members;
                          // Keeps the class name, the types and the values and replaces each name,
                          // so the refusal can rest on the names alone.
                          for (size_t i = 0; i < members.size(); ++i) {
                              members[i].name = "field" + std::to_string(i);
                          }
                      }),
         "the root holds none of a profile's members"},
        {"a member of another type",
         EditedStream(base,
                      [](Edit& e) {
                          e.Retype("coins", MemberType::Primitive(PrimitiveType::Int64),
                                   Value::Int64(987));
                      }),
         "member coins is not an Int32"},
        {"a list's count beyond its array",
         EditedStream(base,
                      [](Edit& e) {
                          // The list was written with one item and room for four, so a count of 9
                          // would reach past its array.
                          e.Member(e.Object(e.Member("mapChests").reference()), "_size") =
                              Value::Int32(9);
                      }),
         "member mapChests list: _size 9"},
        {"an array where a list belongs",
         EditedStream(base, [](Edit& e) { e.Member("rateLevels") = e.Member("powerups"); }),
         "member rateLevels list: is not a reference to a class object"},
        {"level statistics holding the profile itself",
         EditedStream(
             base,
             [](Edit& e) { e.ArrayOf("levelStats").elements[3] = Value::Reference(e.g.root); }),
         "member levelStats holds at 3 something other than a LevelStats"},
        {"a reward of another type",
         EditedStream(base,
                      [](Edit& e) {
                          // Every reward shares one class record, so all of them change.
                          for (auto& object : e.g.objects) {
                              auto* item = std::get_if<ClassObject>(&object.body);
                              if (item && e.g.layouts[item->layout].name == "WebhookRewardItem") {
                                  // The value and the declared type change together, so the stream
                                  // stays well formed and the refusal comes from the profile's own
                                  // type check, which names the exact path to the item.
                                  item->members[1] = Value::Boolean(true);
                                  e.g.layouts[item->layout].members[1].type =
                                      MemberType::Primitive(PrimitiveType::Boolean);
                              }
                          }
                      }),
         "member pendingWebhookRewards[0].rewards[0].count is not an Int32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = ProfileFile::Read(c.bytes);
        // Stops before error() is used on a read that succeeded; the trace above tells which case
        // it was.
        ASSERT_FALSE(file.ok());
        EXPECT_NE(file.error().message.find(c.message), std::string::npos) << file.error().message;
    }
}

}  // namespace

namespace {

// The room a list has to spare grows by doubling and is kept from the file read, so a profile
// can come to claim more than a file may hold: the save cuts that room to the items rather
// than write a file the next start would refuse; items past what a file may hold are refused.
TEST_F(ProfileFileTest, ListRoomPastWhatAFileMayHoldIsCutToTheItems) {
    // Taken from the reader's default limits, so the cases follow that limit if it changes; the
    // message checked at the end spells out its present value, 4194304.
    constexpr int32_t kMaxValues = static_cast<int32_t>(engine::nrbf::Limits{}.maxValues);
    Profile p = Played();
    // Five items normally get room for 8 and the single map chest gets room for 4. These are the
    // figures expected when neither list has to be cut.
    p.rateLevels = {10, 20, 30, 40, 50};
    // A list past it alone is cut alone; lists past it together are all cut to their items.
    const struct {
        const char* name;
        ProfileListLayouts lists;
        int32_t rateLevelsRoom;
        int32_t mapChestsRoom;
    } cases[] = {
        {"one list past it",
         [] {
             ProfileListLayouts lists;
             // The claimed room passes the limit by itself, so only this list shrinks, from that
             // capacity to its 3 items, and the other lists keep their usual room.
             lists.lockTutorialForLevels = {3, kMaxValues + 1, 3};
             return lists;
         }(),
         8, 4},
        {"two lists past it together",
         [] {
             ProfileListLayouts lists;
             // Each list claims 2097160 slots, which fits alone, but the two make 4194320, 16 past
             // the limit. Then every list is cut to its items, even mapChests, whose room for 4
             // would go down to 1.
             lists.lockTutorialForLevels = {3, kMaxValues / 2 + 8, 3};
             lists.rateLevels = {5, kMaxValues / 2 + 8, 9};
             return lists;
         }(),
         5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = ProfileFile::Write(p, c.lists);
        ASSERT_TRUE(bytes.ok()) << bytes.error().message;
        // A file of less than 64 KiB shows that the claimed room was really left out and not
        // written as millions of zeros.
        EXPECT_LT(bytes->size(), size_t{64} << 10);
        const ProfileFile read = ReadOk(*bytes);
        EXPECT_EQ(read.profile, p);
        // Only the capacity gives way; the count and the version stay as they were handed in.
        EXPECT_EQ(read.lists.lockTutorialForLevels, (StoredListLayout{3, 3, 3}));
        EXPECT_EQ(read.lists.rateLevels.capacity, c.rateLevelsRoom);
        EXPECT_EQ(read.lists.mapChests.capacity, c.mapChestsRoom);
    }

    Profile huge = p;
    // Here the items themselves fill the limit and the rest of the profile comes on top. There is
    // no spare room to give up and items are not dropped, so the write has to fail.
    huge.mapChests.assign(static_cast<size_t>(kMaxValues), 1);
    const auto refused = ProfileFile::Write(huge, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("more than 4194304 values"), std::string::npos)
        << refused.error().message;
}

}  // namespace
