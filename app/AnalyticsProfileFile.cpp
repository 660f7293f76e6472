/*
 * Converts an AnalyticsProfile to and from its NRBF bytes through one shared field visitor: Read
 * hands it a MemberReader that fills the record, Write a RootBuilder that collects it, so member
 * names, types and order cannot drift apart between the two. Failures come back as the Result's
 * error.
 */
#include "app/AnalyticsProfileFile.h"

#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfRootBuilder.h"

namespace {

constexpr std::string_view kClassName = "AnalyticsProfile";

// The members in their stored order, for both bindings.
template <class Visitor, class P>
void VisitAnalyticsProfileFields(Visitor& v, P& p) {
    v.Bool("first5MinutesReported", p.first5MinutesReported);
    v.Bool("first10MinutesReported", p.first10MinutesReported);
    v.Bool("first15MinutesReported", p.first15MinutesReported);
    v.Int("experiment", p.experiment);
}

}  // namespace

engine::nrbf::Result<AnalyticsProfile> AnalyticsProfileFile::Read(std::span<const uint8_t> bytes) {
    auto graph = engine::nrbf::ReadFlatGraph(bytes);
    if (!graph) {
        return graph.error();
    }
    const auto root = engine::nrbf::RootOfClass(*graph, kClassName);
    if (!root) {
        return root.error();
    }
    AnalyticsProfile profile;
    engine::nrbf::MemberReader members(*graph, **root);
    VisitAnalyticsProfileFields(members, profile);
    // The visitor returns nothing, so a member that failed shows up only here; without this test a
    // partly filled profile would be returned as a success.
    if (members.error()) {
        return *members.error();
    }
    return profile;
}

engine::nrbf::Result<std::vector<uint8_t>> AnalyticsProfileFile::Write(
    const AnalyticsProfile& profile) {
    engine::nrbf::RootBuilder builder(ProfileFile::kGameLibrary);
    VisitAnalyticsProfileFields(builder, profile);
    return builder.Finish(kClassName);
}
