/*
 * Rebuilds a TransactionsQueueFile from the bytes of a stored stream. The bytes are parsed into an
 * object graph, the root record is found by class name, and the shared field list then walks a
 * QueueMembers visitor over the root, each call filling one member of the queue and, for lists,
 * its stored layout. The visitor calls return nothing; a failure is held by the reader and looked
 * at once, after the walk.
 */
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/sync/TransactionsQueueFields.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"

namespace {

using engine::nrbf::ArrayView;
using engine::nrbf::MemberReader;
using engine::nrbf::ObjectIndex;

// The members of one snapshot record, through the reader placed at it.
class SnapshotMembers {
public:
    explicit SnapshotMembers(MemberReader& reader) : m_(reader) {}

    void Int(std::string_view name, int32_t& out) { m_.Int(name, out); }
    void Long(std::string_view name, int64_t& out) { m_.Long(name, out); }
    void Bool(std::string_view name, bool& out) { m_.Bool(name, out); }
    // `out` is replaced only when both the array and its numbers could be read; otherwise it keeps
    // what it held.
    void IntArray(std::string_view name, std::vector<int32_t>& out) {
        if (const ArrayView* array = m_.Array(name, 1)) {
            if (auto values = m_.Int32s(name, *array)) {
                out = std::move(*values);
            }
        }
    }

private:
    MemberReader& m_;
};

// The snapshots read so far of one class, by the object they were read from, so that an
// object two members refer to becomes one shared snapshot again.
template <class T>
using ReadSnapshots = std::unordered_map<ObjectIndex, std::shared_ptr<const T>>;

// The root's members of every kind a queue has; the counters and the timestamp are the
// shared reader's. Refuses whatever the file lacks.
class QueueMembers : public MemberReader {
public:
    using MemberReader::MemberReader;

    void IntList(std::string_view name, std::vector<int32_t>& out, StoredListLayout& layout) {
        const auto list = List(name);
        if (!list) {
            return;
        }
        if (auto values = Int32Items(name, *list)) {
            out = std::move(*values);
            // The numbers alone cannot tell how much room the stored list had, so size, capacity
            // and version are kept beside them. Three numbers in a backing array of four give a
            // size of 3 and a capacity of 4.
            layout = {list->size, list->capacity(), list->version};
        }
    }

    void DaylyReward(std::string_view name, std::shared_ptr<const DaylyRewardState>& out) {
        Snapshot(
            name, kDaylyRewardStateClass, out, daylyRewards_,
            [](SnapshotMembers& m, DaylyRewardState& s) { VisitDaylyRewardStateFields(m, s); });
    }

    void Mission(std::string_view name, std::shared_ptr<const MissionState>& out) {
        Snapshot(name, kMissionStateClass, out, missions_,
                 [](SnapshotMembers& m, MissionState& s) { VisitMissionStateFields(m, s); });
    }

private:
    template <class T, class Visit>
    void Snapshot(std::string_view name, std::string_view className, std::shared_ptr<const T>& out,
                  ReadSnapshots<T>& read, Visit visit) {
        // Cleared first, so a member for which the callback below never runs ends up null.
        out = nullptr;
        Object(name, className, [&](ObjectIndex index, MemberReader& reader) {
            // If the pending member and its request copy both refer to object 7, the first visit
            // builds the snapshot and the second finds index 7 here, leaving both members with the
            // same pointer.
            if (const auto found = read.find(index); found != read.end()) {
                out = found->second;
                return;
            }
            T snapshot;
            SnapshotMembers members(reader);
            visit(members, snapshot);
            out = std::make_shared<const T>(std::move(snapshot));
            read.emplace(index, out);
        });
    }

    // These last for the whole walk over the root, as the two members that may share a snapshot
    // are visited one after the other.
    ReadSnapshots<DaylyRewardState> daylyRewards_;
    ReadSnapshots<MissionState> missions_;
};

}  // namespace

engine::nrbf::Result<TransactionsQueueFile> TransactionsQueueFile::Read(
    std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadFlatGraph(bytes);
    if (!graph) {
        return graph.error();
    }
    const auto root = engine::nrbf::RootOfClass(*graph, kTransactionsQueueClass);
    if (!root) {
        return root.error();
    }
    TransactionsQueueFile file;
    QueueMembers members(*graph, **root);
    VisitTransactionsQueueFields(members, file.queue, file.lists);
    // Must come before the return: after a failed member `file` may be only partly filled, and it
    // is dropped here.
    if (members.error()) {
        return *members.error();
    }
    return file;
}
