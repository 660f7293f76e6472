/*
 * Converts the id list to the bytes of one record and back. Reading goes from bytes to graph to
 * root to member and returns at the step that fails, so no partly filled list comes out. Both
 * directions share the two name constants, so a written record is found again by the same names.
 */
#include "app/notifications/LocalNotificationsIdsFile.h"

#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfRootBuilder.h"

namespace {

constexpr std::string_view kClassName = "LocalNotificationsIds";
constexpr std::string_view kListMember = "list";

// The record's one member, its list laid out as a list filled by Add from empty.
class IdsBuilder : public engine::nrbf::RootBuilder {
public:
    IdsBuilder() : RootBuilder(ProfileFile::kGameLibrary) {}

    void IntList(std::string_view name, const std::vector<int32_t>& values) {
        AddObject(name, lists().Int32ListType(), lists().MakeInt32List(values));
    }
};

}  // namespace

engine::nrbf::Result<LocalNotificationsIds> LocalNotificationsIdsFile::Read(
    std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadFlatGraph(bytes);
    if (!graph) {
        return graph.error();
    }
    const auto root = engine::nrbf::RootOfClass(*graph, kClassName);
    if (!root) {
        return root.error();
    }
    engine::nrbf::MemberReader members(*graph, **root);
    std::optional<std::vector<int32_t>> values;
    // A failure in either call is kept in the reader, so the single check of its error below
    // covers both.
    if (const auto list = members.List(kListMember)) {
        values = members.Int32Items(kListMember, *list);
    }
    if (members.error()) {
        return *members.error();
    }
    LocalNotificationsIds ids;
    // Going through Add applies its filter again: 5, -1, 8 in the file gives 5, 8.
    for (const int32_t id : values.value_or(std::vector<int32_t>{})) {
        ids.Add(id);
    }
    return ids;
}

engine::nrbf::Result<std::vector<uint8_t>> LocalNotificationsIdsFile::Write(
    const LocalNotificationsIds& ids) {
    IdsBuilder builder;
    builder.IntList(kListMember, ids.Get());
    return builder.Finish(kClassName);
}
