#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/ProfileFields.h"
#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Error;
using engine::nrbf::Graph;
using engine::nrbf::Value;

// Where an object sits in the profile, for messages: "levelStats[12]" or the root.
struct Place {
    std::string_view member;
    size_t index = 0;

    std::string Of(std::string_view name) const {
        if (member.empty()) {
            return std::string(name);
        }
        return std::string(member) + "[" + std::to_string(index) + "]." + std::string(name);
    }
};

// Reads the members of one object by name into a record that starts with a new profile's
// values. The first failure is kept and every later read does nothing; mends are noted and
// reading goes on.
class MemberReader {
public:
    MemberReader(const Graph& graph, const ClassObject& object, std::vector<std::string>& repairs,
                 Place place = {})
        : graph_(graph), object_(object), repairs_(repairs), place_(place) {}

    const std::optional<Error>& error() const { return error_; }

    void Int(std::string_view name, int32_t& out) {
        if (const Value* v = Find(name)) {
            if (const auto i = v->AsInt32()) {
                out = *i;
            } else {
                Fail(name, "is not an Int32");
            }
        }
    }

    void Bool(std::string_view name, bool& out) {
        if (const Value* v = Find(name)) {
            if (const auto b = v->AsBoolean()) {
                out = *b;
            } else {
                Fail(name, "is not a Boolean");
            }
        }
    }

    void String(std::string_view name, std::string& out) {
        const Value* v = Find(name);
        if (!v) {
            return;
        }
        if (v->IsNull()) {
            Repair(name, "was null, read as empty");
        } else if (const std::string* s = graph_.StringAt(*v)) {
            out = *s;
        } else {
            Fail(name, "is not a String");
        }
    }

    void Date(std::string_view name, engine::DateTime& out) {
        if (const Value* v = Find(name)) {
            if (const auto bits = v->AsDateTime()) {
                out = engine::DateTime::FromBinaryRaw(static_cast<int64_t>(bits->raw));
            } else {
                Fail(name, "is not a DateTime");
            }
        }
    }

    void Span(std::string_view name, engine::TimeSpan& out) {
        if (const Value* v = Find(name)) {
            if (const auto ticks = v->AsTimeSpan()) {
                out = engine::TimeSpan(*ticks);
            } else {
                Fail(name, "is not a TimeSpan");
            }
        }
    }

    // Entries past the file's length keep a new profile's values; entries past ours are dropped.
    template <size_t N>
    void IntArray(std::string_view name, std::array<int32_t, N>& out) {
        const ArrayObject* array = FindArray(name);
        if (!array) {
            return;
        }
        const auto values = engine::nrbf::AsInt32s(array->elements);
        if (!values) {
            Fail(name, "holds values other than Int32");
            return;
        }
        std::copy_n(values->begin(), std::min(N, values->size()), out.begin());
        NoteLength(name, values->size(), N);
    }

    template <size_t N>
    void LevelStatsArray(std::string_view name, std::array<LevelStats, N>& out) {
        const ArrayObject* array = FindArray(name);
        if (!array) {
            return;
        }
        const size_t count = std::min(N, array->elements.size());
        size_t nulls = 0;
        for (size_t i = 0; i < count && !error_; ++i) {
            const Value& element = array->elements[i];
            if (element.IsNull()) {
                ++nulls;
                continue;
            }
            const ClassObject* object = Element(name, i, element, "LevelStats");
            if (!object) {
                return;
            }
            MemberReader stats(graph_, *object, repairs_, {name, i});
            stats.Bool("passed", out[i].passed);
            stats.Int("stars", out[i].stars);
            stats.Int("bestScore", out[i].bestScore);
            stats.Int("attempts", out[i].attempts);
            error_ = stats.error();
        }
        if (nulls > 0) {
            Repair(name, "had " + std::to_string(nulls) + " empty entries, read as new ones");
        }
        NoteLength(name, array->elements.size(), N);
    }

    void IntList(std::string_view name, std::vector<int32_t>& out, StoredListLayout& layout) {
        std::span<const Value> items;
        if (!FindList(name, layout, items)) {
            return;
        }
        auto values = engine::nrbf::AsInt32s(items);
        if (!values) {
            Fail(name, "holds values other than Int32");
            return;
        }
        out = std::move(*values);
    }

    void RewardSetList(std::string_view name, std::vector<WebhookRewardsSet>& out,
                       StoredListLayout& layout, std::vector<StoredListLayout>& rewardLayouts) {
        std::span<const Value> items;
        if (!FindList(name, layout, items)) {
            return;
        }
        size_t nulls = 0;
        for (size_t i = 0; i < items.size() && !error_; ++i) {
            if (items[i].IsNull()) {
                ++nulls;
                continue;
            }
            const ClassObject* object = Element(name, i, items[i], "WebhookRewardsSet");
            if (!object) {
                return;
            }
            MemberReader set(graph_, *object, repairs_, {name, i});
            WebhookRewardsSet read;
            StoredListLayout rewardsLayout;
            set.RewardList("rewards", read.rewards, rewardsLayout);
            error_ = set.error();
            out.push_back(std::move(read));
            rewardLayouts.push_back(rewardsLayout);
        }
        NoteDropped(name, nulls);
    }

private:
    void RewardList(std::string_view name, std::vector<WebhookRewardItem>& out,
                    StoredListLayout& layout) {
        std::span<const Value> items;
        if (!FindList(name, layout, items)) {
            return;
        }
        size_t nulls = 0;
        for (size_t i = 0; i < items.size() && !error_; ++i) {
            if (items[i].IsNull()) {
                ++nulls;
                continue;
            }
            const ClassObject* object = Element(name, i, items[i], "WebhookRewardItem");
            if (!object) {
                return;
            }
            // Named after the set and the list, so a message reads "...[0].rewards[1].count".
            const std::string where = place_.Of(name);
            MemberReader item(graph_, *object, repairs_, {where, i});
            WebhookRewardItem read;
            item.Int("type", read.type);
            item.Int("count", read.count);
            error_ = item.error();
            out.push_back(read);
        }
        NoteDropped(name, nulls);
    }

    // The member's value; nothing when the file has no such member (the default stays) or an
    // earlier read failed.
    const Value* Find(std::string_view name) const {
        return error_ ? nullptr : graph_.FindMember(object_, name);
    }

    // A one-dimensional, zero-based array, as every array of the record is. A null one leaves
    // the new profile's entries.
    const ArrayObject* FindArray(std::string_view name) {
        const Value* v = Find(name);
        if (!v) {
            return nullptr;
        }
        if (v->IsNull()) {
            Repair(name, "was null, read as a new profile's");
            return nullptr;
        }
        const ArrayObject* array = graph_.ArrayAt(*v);
        if (!array) {
            Fail(name, "is not an array");
            return nullptr;
        }
        const bool zeroBased = array->lowerBounds.empty() || array->lowerBounds[0] == 0;
        if (array->lengths.size() != 1 || !zeroBased ||
            array->elements.size() != static_cast<size_t>(array->lengths[0])) {
            Fail(name, "is not a one-dimensional array starting at 0");
            return nullptr;
        }
        return array;
    }

    // The items of a list member and the layout it was stored with. A null list reads as empty.
    bool FindList(std::string_view name, StoredListLayout& layout, std::span<const Value>& items) {
        const Value* v = Find(name);
        if (!v) {
            return false;
        }
        if (v->IsNull()) {
            Repair(name, "was null, read as empty");
            return false;
        }
        const auto view = engine::nrbf::ViewList(graph_, *v);
        if (!view) {
            Fail(name, view.error().message);
            return false;
        }
        layout = {view->size, view->capacity(), view->version};
        items = view->elements();
        return true;
    }

    const ClassObject* Element(std::string_view name, size_t index, const Value& element,
                               std::string_view className) {
        const ClassObject* object = graph_.ClassAt(element);
        if (!object || graph_.LayoutOf(*object).name != className) {
            Fail(name, "holds at " + std::to_string(index) + " something other than a " +
                           std::string(className));
            return nullptr;
        }
        return object;
    }

    void NoteLength(std::string_view name, size_t read, size_t wanted) {
        if (read != wanted) {
            Repair(name,
                   "had " + std::to_string(read) + " entries, read as " + std::to_string(wanted));
        }
    }

    void NoteDropped(std::string_view name, size_t nulls) {
        if (nulls > 0) {
            Repair(name, "had " + std::to_string(nulls) + " empty entries, dropped");
        }
    }

    void Repair(std::string_view name, const std::string& what) {
        repairs_.push_back(place_.Of(name) + " " + what);
    }

    void Fail(std::string_view name, const std::string& what) {
        if (!error_) {
            error_ = Error{"member " + place_.Of(name) + " " + what, 0};
        }
    }

    const Graph& graph_;
    const ClassObject& object_;
    std::vector<std::string>& repairs_;
    Place place_;
    std::optional<Error> error_;
};

}  // namespace

engine::nrbf::Result<ProfileFile> ProfileFile::Read(std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadStream(bytes);
    if (!graph) {
        return graph.error();
    }
    const ClassObject* root = graph->ClassAt(graph->root);
    if (!root) {
        return Error{"the stream's root is not a class object", 0};
    }
    const std::string& className = graph->LayoutOf(*root).name;
    if (className != "Profile") {
        return Error{"the stream holds a '" + className + "', not a Profile", 0};
    }
    ProfileFile file;
    MemberReader members(*graph, *root, file.repairs);
    VisitProfileFields(members, file.profile, file.lists);
    if (members.error()) {
        return *members.error();
    }
    return file;
}
