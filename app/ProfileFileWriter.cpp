/*
 * Turns a profile into the bytes of its file by building a graph of objects that refer to each
 * other by index. Write first fits the list layouts to the profile, then VisitProfileFields hands
 * each member to a GraphBuilder method, and Finish encodes the graph under the root class name.
 * The reader walks the same field list, so both sides agree on names and order. Nested objects are
 * added before the object that refers to them, because a reference needs the index AddClass
 * returns.
 */
#include <string>
#include <string_view>
#include <utility>

#include "app/ProfileFields.h"
#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfMemberTypes.h"
#include "engine/nrbf/NrbfRootBuilder.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::BooleanType;
using engine::nrbf::DateTimeBits;
using engine::nrbf::Int32Type;
using engine::nrbf::LayoutIndex;
using engine::nrbf::ListShape;
using engine::nrbf::ObjectIndex;
using engine::nrbf::Value;

constexpr std::string_view kLevelStats = "LevelStats";
constexpr std::string_view kRewardsSet = "WebhookRewardsSet";
constexpr std::string_view kRewardItem = "WebhookRewardItem";

// The stored count is left out: the list is built from the items themselves, so only the capacity
// and version have to be carried over.
ListShape ShapeOf(const StoredListLayout& layout) {
    return {layout.capacity, layout.version};
}

// The root's members of every kind a profile has, and the classes of its nested records; the
// single values, the string and the fixed-length arrays are the shared builder's.
class GraphBuilder : public engine::nrbf::RootBuilder {
public:
    GraphBuilder() : RootBuilder(ProfileFile::kGameLibrary) {
        // A profile that grew past what a file may hold keeps its lists' items, not their room.
        TrimSpareCapacityToFit();
        // The level statistics are most of the file's objects.
        graph().objects.reserve(Profile::kLevelStatsCount + 64);
        // Values are later given to AddClass by position, not by name, so the member order here
        // must match the order of the values in LevelStatsArray and RewardSetList. The names must
        // match those the reader asks for.
        levelStats_ = AddLayout(kLevelStats, {{"passed", BooleanType()},
                                              {"stars", Int32Type()},
                                              {"bestScore", Int32Type()},
                                              {"attempts", Int32Type()}});
        rewardItem_ = AddLayout(kRewardItem, {{"type", Int32Type()}, {"count", Int32Type()}});
        rewardsSet_ =
            AddLayout(kRewardsSet, {{"rewards", lists().ClassListType(kRewardItem, library())}});
    }

    // The raw 64 bits are stored unchanged; the reader passes them to FromBinaryRaw, the inverse
    // of this step.
    void Date(std::string_view name, engine::DateTime v) {
        Add(name, engine::nrbf::DateTimeType(),
            Value::DateTime(DateTimeBits{static_cast<uint64_t>(v.ToBinaryRaw())}));
    }
    void Span(std::string_view name, engine::TimeSpan v) {
        Add(name, engine::nrbf::TimeSpanType(), Value::TimeSpan(v.Ticks()));
    }

    template <size_t N>
    void LevelStatsArray(std::string_view name, const std::array<LevelStats, N>& stats) {
        std::vector<Value> elements;
        elements.reserve(N);
        for (const LevelStats& s : stats) {
            // Each entry becomes an object of its own, untouched ones included, so the array
            // always has N elements and none is empty.
            elements.push_back(Value::Reference(graph().AddClass(
                levelStats_, {Value::Boolean(s.passed), Value::Int32(s.stars),
                              Value::Int32(s.bestScore), Value::Int32(s.attempts)})));
        }
        AddObject(
            name, ClassArrayType(kLevelStats),
            graph().AddArray(ArrayObject::Single(ClassType(kLevelStats), std::move(elements))));
    }

    void IntList(std::string_view name, const std::vector<int32_t>& values,
                 const StoredListLayout& layout) {
        AddObject(name, lists().Int32ListType(), lists().MakeInt32List(values, ShapeOf(layout)));
    }

    // Works from the inside out for each set: its reward items, the list that holds them, then the
    // set object with that list as its one member. The outer list comes last, when every set has
    // an index.
    void RewardSetList(std::string_view name, const std::vector<WebhookRewardsSet>& sets,
                       const StoredListLayout& layout,
                       const std::vector<StoredListLayout>& rewardLayouts) {
        std::vector<Value> setObjects;
        setObjects.reserve(sets.size());
        for (size_t i = 0; i < sets.size(); ++i) {
            std::vector<Value> items;
            items.reserve(sets[i].rewards.size());
            for (const WebhookRewardItem& item : sets[i].rewards) {
                items.push_back(Value::Reference(graph().AddClass(
                    rewardItem_, {Value::Int32(item.type), Value::Int32(item.count)})));
            }
            // Needs a layout for every set, and at() throws when one is lacking. ResizedFor makes
            // exactly one per set, so run it on this same profile first.
            const ObjectIndex rewards =
                lists().MakeClassList(kRewardItem, library(), items, ShapeOf(rewardLayouts.at(i)));
            setObjects.push_back(
                Value::Reference(graph().AddClass(rewardsSet_, {Value::Reference(rewards)})));
        }
        AddObject(name, lists().ClassListType(kRewardsSet, library()),
                  lists().MakeClassList(kRewardsSet, library(), setObjects, ShapeOf(layout)));
    }

private:
    LayoutIndex levelStats_ = 0;
    LayoutIndex rewardItem_ = 0;
    LayoutIndex rewardsSet_ = 0;
};

}  // namespace

engine::nrbf::Result<std::vector<uint8_t>> ProfileFile::Write(const Profile& profile,
                                                              const ProfileListLayouts& lists) {
    // ProfileManager::Save passes layouts already fitted to this profile. Fitting them again
    // changes nothing, as a layout whose count matches is returned whole.
    const ProfileListLayouts layouts = lists.ResizedFor(profile);
    GraphBuilder builder;
    VisitProfileFields(builder, profile, layouts);
    return builder.Finish("Profile");
}
