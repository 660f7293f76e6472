/*
 * Writes queues to their stored binary stream and checks that stream from two sides: parsed into a
 * raw object graph, to pin class names, member names, types and references, and read through
 * TransactionsQueueFile, to see what comes back. Filled supplies the sample queue, StreamOf the
 * bytes and ReadOk the reading of a stream that must succeed. Refusals start from the same sample:
 * EditedStream changes the graph before writing it, so a damaged stream differs from a good one in
 * one respect. Queues compare by value here, while snapshot pointers compare by identity.
 */
#include "app/sync/TransactionsQueueFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfList.h"
#include "tests/app/sync/QueueStreams.h"

namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using profile_test::Edit;
using profile_test::GraphOf;
using queue_test::EditedStream;
using queue_test::Filled;
using queue_test::ReadOk;
using queue_test::StreamOf;

// "name:type" for each member of a class, the types as the stream declares them.
std::vector<std::string> MembersOf(const Graph& g, const ClassObject& object) {
    // Members are listed in the order of the layout, and the callers compare whole vectors, so a
    // reordered member fails as surely as a renamed or retyped one.
    std::vector<std::string> members;
    for (const auto& m : g.LayoutOf(object).members) {
        std::string type;
        switch (m.type.binaryType) {
            case BinaryType::Primitive:
                // A primitive outside the three the queue uses becomes "other", which matches no
                // expected entry and so fails the caller's comparison under the member's name.
                type = m.type.primitive == PrimitiveType::Int32     ? "Int32"
                       : m.type.primitive == PrimitiveType::Int64   ? "Int64"
                       : m.type.primitive == PrimitiveType::Boolean ? "Boolean"
                                                                    : "other";
                break;
            case BinaryType::PrimitiveArray:
                type = m.type.primitive == PrimitiveType::Int32 ? "Int32[]" : "other[]";
                break;
            case BinaryType::SystemClass:
                // A list's declared name carries the assembly-qualified name of its element type.
                // The one list type expected is shortened for readable tables; any other system
                // class keeps its full name, so a mismatch shows what was really declared.
                type =
                    m.type.className == engine::nrbf::ListTypeName(
                                            "System.Int32, " + std::string(engine::nrbf::kMscorlib))
                        ? "List<Int32>"
                        : m.type.className;
                break;
            case BinaryType::Class:
                type = m.type.className;
                // The short class name alone would not tell which library the type is bound to, so
                // that is checked here. It is an EXPECT because an ASSERT cannot be used in a
                // function that returns a value.
                EXPECT_EQ(g.libraries.at(m.type.library), ProfileFile::kGameLibrary) << m.name;
                break;
            default:
                type = "unexpected";
        }
        members.push_back(m.name + ":" + type);
    }
    return members;
}

TEST(TransactionsQueueFile, TheQueueAndItsSnapshotsAreClassesOfTheGameLibraryWithTheirMembers) {
    Graph g = GraphOf(StreamOf(Filled()));
    Edit e(g);
    EXPECT_EQ(g.LayoutOf(e.Root()).name, "TransactionsQueue");
    // The root class must name a library at all before the next line dereferences the optional.
    ASSERT_TRUE(g.LayoutOf(e.Root()).library.has_value());
    EXPECT_EQ(g.libraries.at(*g.LayoutOf(e.Root()).library), ProfileFile::kGameLibrary);
    EXPECT_EQ(MembersOf(g, e.Root()), (std::vector<std::string>{
                                          "timestamp:Int64",
                                          "coins:Int32",
                                          "mana:Int32",
                                          "powerup1:Int32",
                                          "powerup2:Int32",
                                          "powerup3:Int32",
                                          "powerup4:Int32",
                                          "powerup5:Int32",
                                          "removeAds:Int32",
                                          "coinsInRequest:Int32",
                                          "manaInRequest:Int32",
                                          "powerup1InRequest:Int32",
                                          "powerup2InRequest:Int32",
                                          "powerup3InRequest:Int32",
                                          "powerup4InRequest:Int32",
                                          "powerup5InRequest:Int32",
                                          "removeAdsInRequest:Int32",
                                          "levels:List<Int32>",
                                          "levelsInRequest:List<Int32>",
                                          "monster:Int32",
                                          "monsterInRequest:Int32",
                                          "daylyRewardState:DaylyRewardState",
                                          "daylyRewardStateInRequest:DaylyRewardState",
                                          "missionState:MissionState",
                                          "missionStateInRequest:MissionState",
                                      }));
    // The daily reward is reached through the pending member and the mission, below, through the
    // request member. Both must be set in Filled, since the reference is followed to an object.
    EXPECT_EQ(MembersOf(g, e.Object(e.Member("daylyRewardState").reference())),
              (std::vector<std::string>{"day:Int32", "set:Int32", "timestamp:Int64",
                                        "resetTimestamp:Int64"}));
    EXPECT_EQ(MembersOf(g, e.Object(e.Member("missionStateInRequest").reference())),
              (std::vector<std::string>{"missionType:Int32", "missionId:Int32",
                                        "missionRewardsSets:Int32[]", "missionTresholds:Int32[]",
                                        "actMissionValue:Int32", "missionEndTimestamp:Int64",
                                        "missionSuccess:Boolean"}));
}

TEST(TransactionsQueueFile, EveryMemberComesBackAndSoDoTheListLayouts) {
    const TransactionsQueue filled = Filled();
    const TransactionsQueueFile plain = ReadOk(StreamOf(filled));
    // The queue read back holds snapshot objects of its own, so this equality has to look into the
    // snapshots and not compare their addresses.
    EXPECT_EQ(plain.queue, filled);
    // With no layouts given, the writer stores what plain adding would leave: three levels make 3
    // items in an array of 4 after 3 modifications, and the two in the request make 2 in 4 after
    // 2.
    EXPECT_EQ(plain.lists.levels, (StoredListLayout{3, 4, 3})) << "grown by adding";
    EXPECT_EQ(plain.lists.levelsInRequest, (StoredListLayout{2, 4, 2}));
    // These are pointers: two snapshots written as separate objects must not be merged into one on
    // reading.
    EXPECT_NE(plain.queue.daylyRewardState, plain.queue.daylyRewardStateInRequest);

    // Lists as a long run leaves them: arrays grown past their items, many modifications.
    const TransactionsQueueFile::Lists used{{3, 128, 900}, {2, 8, 41}};
    // Array size and modification count are not part of the queue, so they travel beside it in
    // Lists. Without handing them back to the writer, the byte comparison at the end could not
    // hold for these grown lists.
    const std::vector<uint8_t> stream = StreamOf(filled, used);
    const TransactionsQueueFile read = ReadOk(stream);
    EXPECT_EQ(read.queue, filled);
    EXPECT_EQ(read.lists, used);
    EXPECT_EQ(StreamOf(read.queue, read.lists), stream) << "read and written again: same bytes";
}

TEST(TransactionsQueueFile, ASnapshotHeldTwiceIsOneObjectAndReadsBackAsOneSharedSnapshot) {
    TransactionsQueue shared = Filled();
    // Only the pointers are assigned, so the pending and the request member now share one object,
    // for the daily reward and for the mission alike.
    shared.daylyRewardStateInRequest = shared.daylyRewardState;
    shared.missionStateInRequest = shared.missionState;
    const std::vector<uint8_t> stream = StreamOf(shared);

    Graph g = GraphOf(stream);
    Edit e(g);
    // Both members hold references, so equal values mean they lead to the same stored object and
    // not to two objects with the same contents.
    EXPECT_EQ(e.Member("daylyRewardState"), e.Member("daylyRewardStateInRequest"));
    EXPECT_EQ(e.Member("missionState"), e.Member("missionStateInRequest"));

    const TransactionsQueue read = ReadOk(stream).queue;
    EXPECT_EQ(read, shared);
    // Equality of the queues compares contents and would also accept two separate copies. These
    // pointer comparisons are what show that the sharing survived.
    EXPECT_EQ(read.daylyRewardState, read.daylyRewardStateInRequest);
    EXPECT_EQ(read.missionState, read.missionStateInRequest);
    // Two null pointers are equal as well, so the checks above need this one to mean anything.
    EXPECT_NE(read.daylyRewardState, nullptr);
}

TEST(TransactionsQueueFile, EmptySnapshotsAreNullMembersAndANewQueueComesBackNew) {
    TransactionsQueue some = Filled();
    some.daylyRewardState = nullptr;
    some.missionStateInRequest = nullptr;
    // The new queue has no snapshot at all. The other keeps its pending mission and its daily
    // reward in the request, so null and set members occur side by side in one stream.
    for (const TransactionsQueue& q : {TransactionsQueue(), some}) {
        const std::vector<uint8_t> stream = StreamOf(q);
        Graph g = GraphOf(stream);
        Edit e(g);
        EXPECT_EQ(e.Member("daylyRewardState").IsNull(), q.daylyRewardState == nullptr);
        EXPECT_EQ(e.Member("missionStateInRequest").IsNull(), q.missionStateInRequest == nullptr);
        const TransactionsQueue read = ReadOk(stream).queue;
        EXPECT_EQ(read, q);
        // Reading makes new snapshot objects, so only the presence of each can be compared by
        // pointer; their contents are covered by the equality above.
        EXPECT_EQ(read.daylyRewardState == nullptr, q.daylyRewardState == nullptr);
        EXPECT_EQ(read.missionState == nullptr, q.missionState == nullptr);
    }
}

TEST(TransactionsQueueFile, ATailLeftBehindTheEndRecordIsIgnored) {
    std::vector<uint8_t> stream = StreamOf(Filled());
    // The same queue with a levels array of 4096 slots gives a longer stream. Its bytes past the
    // length of the first are appended, as if a short stream had been written over a long one
    // without truncating it.
    const std::vector<uint8_t> longer = StreamOf(Filled(), {{3, 4096, 5}, {2, 4, 2}});
    // The tail begins at the shorter stream's length, so the iterator arithmetic below is valid
    // only if the second stream really is longer.
    ASSERT_GT(longer.size(), stream.size());
    stream.insert(stream.end(), longer.begin() + static_cast<std::ptrdiff_t>(stream.size()),
                  longer.end());
    EXPECT_EQ(ReadOk(stream).queue, Filled());
}

TEST(TransactionsQueueFile, WhatCannotBeAQueueIsRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const TransactionsQueue base = Filled();
    const std::vector<uint8_t> whole = StreamOf(base);
    // Each message is a fragment that the error must contain, not its full text. The cut stream
    // loses just its last byte, which is the whole MessageEnd record: even with all the data
    // present, a stream without its end is refused.
    const std::vector<Case> cases = {
        {"no stream", {'q', 'u', 'e', 'u', 'e'}, "SerializedStreamHeader"},
        {"nothing", {}, "stream ends"},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.end() - 1),
         "stream ends before its MessageEnd"},
        {"another class at the root",
         EditedStream(base, [](Edit& e) { e.g.layouts[e.Root().layout].name = "Profile"; }),
         "holds a 'Profile', not a TransactionsQueue"},
        {"a member missing", EditedStream(base, [](Edit& e) { e.Remove("monsterInRequest"); }),
         "member monsterInRequest is missing"},
        {"a timestamp of another type",
         EditedStream(base,
                      [](Edit& e) {
                          // Declared type and value change together, because primitive member
                          // values are stored as bare bytes whose width follows from the declared
                          // type. Changing one alone would upset the reading of everything after
                          // it.
                          e.Retype("timestamp", MemberType::Primitive(PrimitiveType::Int32),
                                   Value::Int32(5));
                      }),
         "member timestamp is not an Int64"},
        {"a null list", EditedStream(base, [](Edit& e) { e.Member("levelsInRequest") = Value(); }),
         "member levelsInRequest list: is null"},
        {"a list's count beyond its array",
         EditedStream(base,
                      [](Edit& e) {
                          // The levels array has 4 slots for its 3 items, so 5 is the smallest
                          // count that runs past the array. A count of 4 would still fit.
                          e.Member(e.Object(e.Member("levels").reference()), "_size") =
                              Value::Int32(5);
                      }),
         "member levels list: _size 5"},
        {"a mission where a daily reward belongs",
         EditedStream(
             base,
             [](Edit& e) { e.Member("daylyRewardStateInRequest") = e.Member("missionState"); }),
         "member daylyRewardStateInRequest is not a DaylyRewardState"},
        {"a snapshot member holding a number",
         EditedStream(base,
                      [](Edit& e) {
                          e.Retype("missionState", MemberType::Primitive(PrimitiveType::Int32),
                                   Value::Int32(3));
                      }),
         "member missionState is not a MissionState"},
        {"a mission without its thresholds",
         EditedStream(base,
                      [](Edit& e) {
                          // The mission itself stays valid and only an array inside it becomes
                          // null, so the error has to name the path through the snapshot, not just
                          // the outer member.
                          e.Member(e.Object(e.Member("missionState").reference()),
                                   "missionTresholds") = Value();
                      }),
         "member missionState.missionTresholds is null"},
        {"a daily reward whose day is not a number",
         EditedStream(base,
                      [](Edit& e) {
                          // Both daily rewards share one class record, so both change.
                          auto& reward = e.Object(e.Member("daylyRewardState").reference());
                          // Index 0 is the day, the first member in the daily reward's layout.
                          e.g.layouts[reward.layout].members[0].type =
                              MemberType::Primitive(PrimitiveType::Boolean);
                          e.Member(reward, "day") = Value::Boolean(true);
                          // The second reward needs a Boolean too, or it would hold an Int32 under
                          // a layout that now declares a Boolean.
                          e.Member(e.Object(e.Member("daylyRewardStateInRequest").reference()),
                                   "day") = Value::Boolean(false);
                      }),
         "member daylyRewardState.day is not an Int32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = TransactionsQueueFile::Read(c.bytes);
        // An error can be asked for only after a failed read. A case that is accepted ends the
        // whole test here, so the cases after it do not run.
        ASSERT_FALSE(file.ok());
        EXPECT_NE(file.error().message.find(c.message), std::string::npos) << file.error().message;
    }
}

}  // namespace
