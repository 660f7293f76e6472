/*
 * Turns a queue into the bytes of its file. Write first fits the stored list layouts to the
 * present lists, then walks the shared field list over a GraphBuilder, which adds each root member
 * in visiting order and puts lists, arrays and snapshots into the graph as objects of their own.
 * Snapshots go through SnapshotValues, which gathers one record's members and values before the
 * record is added. Finish comes last, once the root has all its members.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ProfileFile.h"
#include "app/sync/TransactionsQueueFields.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/nrbf/NrbfMemberTypes.h"
#include "engine/nrbf/NrbfRootBuilder.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::Graph;
using engine::nrbf::Int32Type;
using engine::nrbf::LayoutIndex;
using engine::nrbf::ListShape;
using engine::nrbf::Member;
using engine::nrbf::ObjectIndex;
using engine::nrbf::Value;

// The members and values of one snapshot record, in its visitor's order.
class SnapshotValues {
public:
    explicit SnapshotValues(Graph& graph) : graph_(graph) {}

    void Int(std::string_view name, int32_t v) { Put(name, Int32Type(), Value::Int32(v)); }
    void Long(std::string_view name, int64_t v) {
        Put(name, engine::nrbf::Int64Type(), Value::Int64(v));
    }
    void Bool(std::string_view name, bool v) {
        Put(name, engine::nrbf::BooleanType(), Value::Boolean(v));
    }
    // The array becomes an object of its own in the graph, and the record holds only a reference
    // to it.
    void IntArray(std::string_view name, const std::vector<int32_t>& numbers) {
        const ObjectIndex array =
            graph_.AddArray(ArrayObject::Single(Int32Type(), engine::nrbf::Int32Values(numbers)));
        Put(name, engine::nrbf::Int32ArrayType(), Value::Reference(array));
    }

    std::vector<Member> members;
    std::vector<Value> values;

private:
    // Both vectors grow together, so entry i of `members` always describes entry i of `values`.
    void Put(std::string_view name, engine::nrbf::MemberType type, Value value) {
        members.push_back(Member{std::string(name), std::move(type)});
        values.push_back(value);
    }

    Graph& graph_;
};

// The records written for the snapshots of one class: one per snapshot object, however many
// members hold it, so that a snapshot shared by the pending values and the request copy
// stays one object in the file.
template <class T>
struct SnapshotRecords {
    std::string_view className;
    // Empty until the first snapshot of the class is written, then reused for later ones.
    std::optional<LayoutIndex> layout;
    // Keyed by address, not content: two equal but separate snapshots get two records. The
    // addresses stay valid because the queue being written holds the snapshots throughout.
    std::unordered_map<const T*, ObjectIndex> written;
};

class GraphBuilder : public engine::nrbf::RootBuilder {
public:
    GraphBuilder() : RootBuilder(ProfileFile::kGameLibrary) {}

    // Only capacity and version are taken from the layout; the size follows from `values`.
    void IntList(std::string_view name, const std::vector<int32_t>& values,
                 const StoredListLayout& layout) {
        AddObject(name, lists().Int32ListType(),
                  lists().MakeInt32List(values, ListShape{layout.capacity, layout.version}));
    }

    void DaylyReward(std::string_view name, const std::shared_ptr<const DaylyRewardState>& s) {
        Snapshot(name, s, daylyRewards_, [](SnapshotValues& v, const DaylyRewardState& state) {
            VisitDaylyRewardStateFields(v, state);
        });
    }

    void Mission(std::string_view name, const std::shared_ptr<const MissionState>& s) {
        Snapshot(name, s, missions_, [](SnapshotValues& v, const MissionState& state) {
            VisitMissionStateFields(v, state);
        });
    }

private:
    template <class T, class Visit>
    void Snapshot(std::string_view name, const std::shared_ptr<const T>& snapshot,
                  SnapshotRecords<T>& records, Visit visit) {
        // Needed even for a null snapshot, as the root declares a type for each member whatever
        // its value.
        const engine::nrbf::MemberType type = ClassType(records.className);
        if (!snapshot) {
            Add(name, type, Value());
            return;
        }
        auto found = records.written.find(snapshot.get());
        if (found == records.written.end()) {
            SnapshotValues record(graph());
            visit(record, *snapshot);
            // Only the first record's member list is used; later ones are dropped and just their
            // values written. This holds because the visitor names the same fields in the same
            // order for each snapshot of a class.
            if (!records.layout) {
                records.layout = AddLayout(records.className, std::move(record.members));
            }
            const ObjectIndex object = graph().AddClass(*records.layout, std::move(record.values));
            // Remembered by address, so when the request copy holds the same snapshot the lookup
            // above succeeds and only another reference is added.
            found = records.written.emplace(snapshot.get(), object).first;
        }
        AddObject(name, type, found->second);
    }

    SnapshotRecords<DaylyRewardState> daylyRewards_{kDaylyRewardStateClass, {}, {}};
    SnapshotRecords<MissionState> missions_{kMissionStateClass, {}, {}};
};

}  // namespace

TransactionsQueueFile::Lists TransactionsQueueFile::Lists::ResizedFor(
    const TransactionsQueue& queue) const {
    return {levels.Resized(queue.levels.size()),
            levelsInRequest.Resized(queue.levelsInRequest.size())};
}

engine::nrbf::Result<std::vector<uint8_t>> TransactionsQueueFile::Write(
    const TransactionsQueue& queue, const Lists& lists) {
    // The queue may have grown or shrunk since `lists` was read, so the layouts are fitted before
    // IntList takes their capacities.
    const Lists layouts = lists.ResizedFor(queue);
    GraphBuilder builder;
    VisitTransactionsQueueFields(builder, queue, layouts);
    return builder.Finish(kTransactionsQueueClass);
}
