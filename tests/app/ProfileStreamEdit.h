#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Profile.h"
#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfValue.h"
#include "engine/nrbf/NrbfWriter.h"

// Profile streams the game would never write itself (older layouts, damaged or odd files),
// made by writing a profile, changing its object graph and writing that again.
namespace profile_test {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectIndex;
using engine::nrbf::Value;

inline std::vector<uint8_t> StreamOf(const Profile& profile, const ProfileListLayouts& lists = {}) {
    auto bytes = ProfileFile::Write(profile, lists);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

inline ProfileFile ReadOk(const std::vector<uint8_t>& bytes) {
    auto file = ProfileFile::Read(bytes);
    EXPECT_TRUE(file.ok()) << file.error().message;
    return file.ok() ? std::move(file).value() : ProfileFile{};
}

inline Graph GraphOf(const std::vector<uint8_t>& bytes) {
    auto graph = engine::nrbf::ReadStream(bytes);
    EXPECT_TRUE(graph.ok()) << graph.error().message;
    return graph.ok() ? std::move(graph).value() : Graph{};
}

// Changes to one stream's graph, found by member name from the root.
class Edit {
public:
    explicit Edit(Graph& graph) : g(graph) {}

    ClassObject& Object(ObjectIndex index) { return std::get<ClassObject>(g.objects[index].body); }
    ArrayObject& Array(ObjectIndex index) { return std::get<ArrayObject>(g.objects[index].body); }
    ClassObject& Root() { return Object(g.root); }

    size_t IndexOf(ClassObject& object, std::string_view member) {
        const auto index = g.layouts[object.layout].IndexOf(member);
        EXPECT_TRUE(index.has_value()) << member;
        return index.value_or(0);
    }
    Value& Member(ClassObject& object, std::string_view member) {
        return object.members[IndexOf(object, member)];
    }
    Value& Member(std::string_view member) { return Member(Root(), member); }
    // The array a member of the root refers to.
    ArrayObject& ArrayOf(std::string_view member) { return Array(Member(member).reference()); }
    // The `_items` array of a list the root refers to.
    ArrayObject& ItemsOf(std::string_view list) {
        return Array(Member(Object(Member(list).reference()), "_items").reference());
    }
    void SetElements(ArrayObject& array, std::vector<Value> elements) {
        array.lengths = {static_cast<int32_t>(elements.size())};
        array.Assign(std::move(elements));
    }
    // Gives a root member another declared type and value.
    void Retype(std::string_view member, MemberType type, Value value) {
        auto& layout = g.layouts[Root().layout];
        const size_t i = IndexOf(Root(), member);
        layout.members[i].type = std::move(type);
        Root().members[i] = value;
    }
    // As an older layout without that member would store the root.
    void Remove(std::string_view member) {
        auto& layout = g.layouts[Root().layout];
        const size_t i = IndexOf(Root(), member);
        layout.members.erase(layout.members.begin() + static_cast<std::ptrdiff_t>(i));
        Root().members.erase(Root().members.begin() + static_cast<std::ptrdiff_t>(i));
    }

    Graph& g;
};

// The stream of `profile` with `change` made to its graph.
inline std::vector<uint8_t> EditedStream(const Profile& profile,
                                         const std::function<void(Edit&)>& change) {
    Graph graph = GraphOf(StreamOf(profile));
    Edit edit(graph);
    change(edit);
    auto bytes = engine::nrbf::WriteStream(graph);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

}  // namespace profile_test
