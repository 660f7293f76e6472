#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ProfileFields.h"
#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"

namespace {

using engine::nrbf::ArrayView;
using engine::nrbf::ListView;
using engine::nrbf::MemberReader;
using engine::nrbf::Value;

// A list member and the layout it was stored with.
std::optional<ListView> ListOf(MemberReader& m, std::string_view name, StoredListLayout& layout) {
    auto list = m.List(name);
    if (list) {
        layout = {list->size, list->capacity(), list->version};
    }
    return list;
}

void NoteDropped(MemberReader& m, std::string_view name, size_t nulls) {
    if (nulls > 0) {
        m.Note(name, "had " + std::to_string(nulls) + " empty entries, dropped");
    }
}

void RewardList(MemberReader& set, std::string_view name, std::vector<WebhookRewardItem>& out,
                StoredListLayout& layout) {
    const auto list = ListOf(set, name, layout);
    if (!list) {
        return;
    }
    const size_t nulls =
        set.Objects(name, list->elements(), "WebhookRewardItem", [&](size_t, MemberReader& item) {
            WebhookRewardItem read;
            item.Int("type", read.type);
            item.Int("count", read.count);
            out.push_back(read);
        });
    NoteDropped(set, name, nulls);
}

// The members of every kind a profile has, read into a record that starts with a new
// profile's values: a member the file lacks keeps its value and what the game cannot use is
// mended and noted. The single values and the fixed-length arrays are the shared reader's.
class ProfileMembers : public MemberReader {
public:
    using MemberReader::MemberReader;

    void Date(std::string_view name, engine::DateTime& out) {
        engine::nrbf::DateTimeBits bits;
        if (DateTime(name, bits)) {
            out = engine::DateTime::FromBinaryRaw(static_cast<int64_t>(bits.raw));
        }
    }

    void Span(std::string_view name, engine::TimeSpan& out) {
        int64_t ticks = 0;
        if (TimeSpan(name, ticks)) {
            out = engine::TimeSpan(ticks);
        }
    }

    // Entries past the file's length keep a new profile's values; entries past ours are dropped.
    template <size_t N>
    void LevelStatsArray(std::string_view name, std::array<LevelStats, N>& out) {
        const ArrayView* array = Array(name, 1);
        if (!array) {
            return;
        }
        const std::span<const Value> kept(array->elements.data(),
                                          std::min(N, array->elements.size()));
        const size_t nulls = Objects(name, kept, "LevelStats", [&](size_t i, MemberReader& stats) {
            stats.Bool("passed", out[i].passed);
            stats.Int("stars", out[i].stars);
            stats.Int("bestScore", out[i].bestScore);
            stats.Int("attempts", out[i].attempts);
        });
        if (nulls > 0) {
            Note(name, "had " + std::to_string(nulls) + " empty entries, read as new ones");
        }
        FitsLength(name, array->elements.size(), N);
    }

    void IntList(std::string_view name, std::vector<int32_t>& out, StoredListLayout& layout) {
        const auto list = ListOf(*this, name, layout);
        if (!list) {
            return;
        }
        if (auto values = Int32Items(name, *list)) {
            out = std::move(*values);
        }
    }

    void RewardSetList(std::string_view name, std::vector<WebhookRewardsSet>& out,
                       StoredListLayout& layout, std::vector<StoredListLayout>& rewardLayouts) {
        const auto list = ListOf(*this, name, layout);
        if (!list) {
            return;
        }
        const size_t nulls =
            Objects(name, list->elements(), "WebhookRewardsSet", [&](size_t, MemberReader& set) {
                WebhookRewardsSet read;
                StoredListLayout rewardsLayout;
                RewardList(set, "rewards", read.rewards, rewardsLayout);
                out.push_back(std::move(read));
                rewardLayouts.push_back(rewardsLayout);
            });
        NoteDropped(*this, name, nulls);
    }
};

// The names of the profile's members in their stored order, from the one list of them.
class MemberNames {
public:
    static std::vector<std::string_view> OfProfile() {
        MemberNames names;
        Profile profile;
        ProfileListLayouts lists;
        VisitProfileFields(names, profile, lists);
        return std::move(names.names_);
    }

    template <class... Rest>
    void Int(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void Bool(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void String(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void IntArray(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void Date(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void Span(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void LevelStatsArray(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void IntList(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }
    template <class... Rest>
    void RewardSetList(std::string_view name, Rest&&...) {
        names_.push_back(name);
    }

private:
    std::vector<std::string_view> names_;
};

// The records stored inside a profile, with where they are found and their members.
struct NestedRecord {
    std::string_view className;
    std::string_view place;
    std::vector<std::string_view> members;
};

const std::vector<NestedRecord>& NestedRecords() {
    static const std::vector<NestedRecord> records = {
        {"LevelStats", "levelStats", {"passed", "stars", "bestScore", "attempts"}},
        {"WebhookRewardsSet", "pendingWebhookRewards", {"rewards"}},
        {"WebhookRewardItem", "pendingWebhookRewards[].rewards", {"type", "count"}},
    };
    return records;
}

std::string Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (const std::string_view name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

// Holds the root's members against the profile's: an older layout lacks some members and has
// nothing a profile never had; a root with members of its own and gaps in ours, or with none of
// ours at all, is some other record that happens to be called Profile, and reading it as one
// would only put a new profile over the player's file. Every member a file lacks is a repair,
// so that the file as it was is kept before the game writes over it; so is a member the game
// does not know, which the next save drops.
std::optional<engine::nrbf::Error> CheckMembers(const engine::nrbf::FlatGraph& graph,
                                                const engine::nrbf::ClassView& root,
                                                std::vector<std::string>& repairs) {
    static const std::vector<std::string_view> ours = MemberNames::OfProfile();
    const engine::nrbf::ClassLayout& layout = graph.LayoutOf(root);
    std::vector<std::string_view> missing;
    for (const std::string_view name : ours) {
        if (!layout.IndexOf(name)) {
            missing.push_back(name);
        }
    }
    std::vector<std::string_view> unknown;
    for (const engine::nrbf::Member& member : layout.members) {
        if (std::find(ours.begin(), ours.end(), member.name) == ours.end()) {
            unknown.push_back(member.name);
        }
    }
    if (missing.size() == ours.size()) {
        return engine::nrbf::Error{"the root holds none of a profile's members", 0};
    }
    if (!unknown.empty() && !missing.empty()) {
        return engine::nrbf::Error{"the root has members no profile has (" + Listed(unknown) +
                                       ") and lacks some of a profile's (" + Listed(missing) + ")",
                                   0};
    }
    for (const std::string_view name : missing) {
        repairs.push_back(std::string(name) + " is missing, a new profile's value kept");
    }
    for (const std::string_view name : unknown) {
        repairs.push_back(std::string(name) +
                          " is no member of a profile, left out of the next save");
    }
    // Objects of one class share one layout, so one look per class tells about all of them.
    for (const engine::nrbf::ClassLayout& nested : graph.layouts) {
        for (const NestedRecord& record : NestedRecords()) {
            if (nested.name != record.className) {
                continue;
            }
            for (const std::string_view name : record.members) {
                if (!nested.IndexOf(name)) {
                    repairs.push_back(std::string(record.place) + " entries lack " +
                                      std::string(name) + ", a new entry's value kept");
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

engine::nrbf::Result<ProfileFile> ProfileFile::Read(std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadFlatGraph(bytes);
    if (!graph) {
        return graph.error();
    }
    const auto root = engine::nrbf::RootOfClass(*graph, "Profile");
    if (!root) {
        return root.error();
    }
    ProfileFile file;
    if (auto refused = CheckMembers(*graph, **root, file.repairs)) {
        return *refused;
    }
    ProfileMembers members(*graph, **root, file.repairs);
    VisitProfileFields(members, file.profile, file.lists);
    if (members.error()) {
        return *members.error();
    }
    return file;
}
