#include <string>
#include <string_view>
#include <utility>

#include "app/ProfileFields.h"
#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfWriter.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassLayout;
using engine::nrbf::DateTimeBits;
using engine::nrbf::Graph;
using engine::nrbf::LayoutIndex;
using engine::nrbf::LibraryIndex;
using engine::nrbf::ListBuilder;
using engine::nrbf::ListShape;
using engine::nrbf::Member;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectIndex;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

constexpr std::string_view kLevelStats = "LevelStats";
constexpr std::string_view kRewardsSet = "WebhookRewardsSet";
constexpr std::string_view kRewardItem = "WebhookRewardItem";

MemberType IntType() {
    return MemberType::Primitive(PrimitiveType::Int32);
}
MemberType BoolType() {
    return MemberType::Primitive(PrimitiveType::Boolean);
}

ListShape ShapeOf(const StoredListLayout& layout) {
    return {layout.capacity, layout.version};
}

// Collects the root's members in declaration order, with the objects they refer to. The
// codec's writer then orders the records, numbers them and shares the class metadata of the
// repeated records, as BinaryFormatter does.
class GraphBuilder {
public:
    GraphBuilder()
        : library_(graph_.AddLibrary(std::string(ProfileFile::kGameLibrary))), lists_(graph_) {
        // The level statistics are most of the file's objects.
        graph_.objects.reserve(Profile::kLevelStatsCount + 64);
        levelStats_ = AddLayout(kLevelStats, {{"passed", BoolType()},
                                              {"stars", IntType()},
                                              {"bestScore", IntType()},
                                              {"attempts", IntType()}});
        rewardItem_ = AddLayout(kRewardItem, {{"type", IntType()}, {"count", IntType()}});
        rewardsSet_ =
            AddLayout(kRewardsSet, {{"rewards", lists_.ClassListType(kRewardItem, library_)}});
    }

    void Int(std::string_view name, int32_t v) { Add(name, IntType(), Value::Int32(v)); }
    void Bool(std::string_view name, bool v) { Add(name, BoolType(), Value::Boolean(v)); }
    void String(std::string_view name, const std::string& v) {
        AddObject(name, MemberType::String(), graph_.AddString(v));
    }
    void Date(std::string_view name, engine::DateTime v) {
        Add(name, MemberType::Primitive(PrimitiveType::DateTime),
            Value::DateTime(DateTimeBits{static_cast<uint64_t>(v.ToBinaryRaw())}));
    }
    void Span(std::string_view name, engine::TimeSpan v) {
        Add(name, MemberType::Primitive(PrimitiveType::TimeSpan), Value::TimeSpan(v.Ticks()));
    }

    template <size_t N>
    void IntArray(std::string_view name, const std::array<int32_t, N>& values) {
        AddObject(
            name, MemberType::PrimitiveArray(PrimitiveType::Int32),
            graph_.AddArray(ArrayObject::Single(IntType(), engine::nrbf::Int32Values(values))));
    }

    template <size_t N>
    void LevelStatsArray(std::string_view name, const std::array<LevelStats, N>& stats) {
        std::vector<Value> elements;
        elements.reserve(N);
        for (const LevelStats& s : stats) {
            elements.push_back(Value::Reference(graph_.AddClass(
                levelStats_, {Value::Boolean(s.passed), Value::Int32(s.stars),
                              Value::Int32(s.bestScore), Value::Int32(s.attempts)})));
        }
        AddObject(
            name, ClassArrayType(kLevelStats),
            graph_.AddArray(ArrayObject::Single(ClassType(kLevelStats), std::move(elements))));
    }

    void IntList(std::string_view name, const std::vector<int32_t>& values,
                 const StoredListLayout& layout) {
        AddObject(name, lists_.Int32ListType(), lists_.MakeInt32List(values, ShapeOf(layout)));
    }

    void RewardSetList(std::string_view name, const std::vector<WebhookRewardsSet>& sets,
                       const StoredListLayout& layout,
                       const std::vector<StoredListLayout>& rewardLayouts) {
        std::vector<Value> setObjects;
        setObjects.reserve(sets.size());
        for (size_t i = 0; i < sets.size(); ++i) {
            std::vector<Value> items;
            items.reserve(sets[i].rewards.size());
            for (const WebhookRewardItem& item : sets[i].rewards) {
                items.push_back(Value::Reference(graph_.AddClass(
                    rewardItem_, {Value::Int32(item.type), Value::Int32(item.count)})));
            }
            const ObjectIndex rewards =
                lists_.MakeClassList(kRewardItem, library_, items, ShapeOf(rewardLayouts.at(i)));
            setObjects.push_back(
                Value::Reference(graph_.AddClass(rewardsSet_, {Value::Reference(rewards)})));
        }
        AddObject(name, lists_.ClassListType(kRewardsSet, library_),
                  lists_.MakeClassList(kRewardsSet, library_, setObjects, ShapeOf(layout)));
    }

    engine::nrbf::Result<std::vector<uint8_t>> Finish() {
        const LayoutIndex layout =
            graph_.AddLayout(ClassLayout{"Profile", library_, std::move(members_), true});
        graph_.root = graph_.AddClass(layout, std::move(values_));
        return engine::nrbf::WriteStream(graph_);
    }

private:
    LayoutIndex AddLayout(std::string_view name, std::vector<Member> members) {
        return graph_.AddLayout(ClassLayout{std::string(name), library_, std::move(members), true});
    }
    MemberType ClassType(std::string_view name) const {
        return MemberType::Class(std::string(name), library_);
    }
    MemberType ClassArrayType(std::string_view name) const {
        return MemberType::Class(std::string(name) + "[]", library_);
    }
    void Add(std::string_view name, MemberType type, Value value) {
        members_.push_back(Member{std::string(name), std::move(type)});
        values_.push_back(value);
    }
    void AddObject(std::string_view name, MemberType type, ObjectIndex object) {
        Add(name, std::move(type), Value::Reference(object));
    }

    Graph graph_;
    LibraryIndex library_;
    ListBuilder lists_;
    LayoutIndex levelStats_ = 0;
    LayoutIndex rewardItem_ = 0;
    LayoutIndex rewardsSet_ = 0;
    std::vector<Member> members_;
    std::vector<Value> values_;
};

}  // namespace

engine::nrbf::Result<std::vector<uint8_t>> ProfileFile::Write(const Profile& profile,
                                                              const ProfileListLayouts& lists) {
    const ProfileListLayouts layouts = lists.ResizedFor(profile);
    GraphBuilder builder;
    VisitProfileFields(builder, profile, layouts);
    return builder.Finish();
}
