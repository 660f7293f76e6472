/*
 * Collects the root's members as two parallel vectors, then makes them a class object in the graph
 * and hands that to the writer.
 */
#include "engine/nrbf/NrbfRootBuilder.h"

#include <utility>

#include "engine/nrbf/NrbfWriter.h"

namespace engine::nrbf {

RootBuilder::RootBuilder(std::string_view library)
    : library_(graph_.AddLibrary(std::string(library))), lists_(graph_) {}

Result<std::vector<uint8_t>> RootBuilder::Finish(std::string_view className, const Limits& limits) {
    // Moves the collected members out, so a builder is finished once.
    graph_.root = graph_.AddClass(AddLayout(className, std::move(members_)), std::move(values_));
    auto bytes = WriteStream(graph_, limits);
    if (!bytes && trimToFit_ && lists_.TrimSpareCapacity()) {
        return WriteStream(graph_, limits);
    }
    return bytes;
}

void RootBuilder::Add(std::string_view name, MemberType type, Value value) {
    // Both vectors grow together: value i belongs to member i.
    members_.push_back(Member{std::string(name), std::move(type)});
    values_.push_back(value);
}

LayoutIndex RootBuilder::AddLayout(std::string_view className, std::vector<Member> members) {
    return graph_.AddLayout(
        ClassLayout{std::string(className), library_, std::move(members), true});
}

}  // namespace engine::nrbf
