#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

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
    ProfileMembers members(*graph, **root, file.repairs);
    VisitProfileFields(members, file.profile, file.lists);
    if (members.error()) {
        return *members.error();
    }
    return file;
}
