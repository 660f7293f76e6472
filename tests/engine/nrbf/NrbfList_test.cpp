/*
 * Checks how .NET List objects live in a graph: a backing array, a used size and a version number.
 * Two of the tests build lists with ListBuilder and take them through WriteStream and ReadStream
 * before looking at them with ViewList or ReadInt32List. The refusal test hands ReadInt32List
 * graphs built directly in memory, so it can use shapes that have not passed through a stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using namespace engine::nrbf;

Value Ref(ObjectIndex index) {
    return Value::Reference(index);
}

TEST(NrbfList, GrowsLikeListAdd) {
    struct Case {
        size_t count;
        int32_t capacity;
    };
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{17, 32}}) {
        // Capacity becomes 4 on the first add and doubles when the array is full, so 17 adds go
        // through 4, 8 and 16 to 32. Each add also raises the version by one, so it equals the
        // count.
        const ListShape shape = ListShape::GrownByAdd(c.count);
        EXPECT_EQ(shape.capacity, c.capacity) << c.count;
        EXPECT_EQ(shape.version, static_cast<int32_t>(c.count)) << c.count;
    }
}

TEST(NrbfList, KeepsCapacityAndVersionAndReadsOnlyTheCount) {
    Graph g;
    ListBuilder lists(g);
    // Three plain adds would give capacity 4 and version 3. Asking for 8 and 11 makes the test
    // fail if the writer or reader works either number out again from the count.
    g.root = lists.MakeInt32List({{1, 2, 3}}, ListShape{8, 11});
    const auto read = ReadStream(*WriteStream(g));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto view = ViewList(*read, Ref(read->root));
    ASSERT_TRUE(view.ok()) << view.error().message;
    EXPECT_EQ(view->capacity(), 8);
    EXPECT_EQ(view->version, 11);
    EXPECT_EQ(*ReadInt32List(*read, Ref(read->root)), (std::vector<int32_t>{1, 2, 3}));
}

TEST(NrbfList, RefusesWhatIsNotAWellFormedList) {
    struct Case {
        std::string name;
        std::function<Value(Graph&)> build;
        std::string message;
    };
    const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
    // Builds a class with the three members a list needs and lets a case spoil one of them. The
    // layout declares _items as an Int32 array whatever value is passed, so the declared type
    // alone does not reveal the bad cases.
    const auto list = [&](Graph& g, Value items, int32_t size) {
        const auto layout =
            g.AddLayout({"L",
                         std::nullopt,
                         {{"_items", MemberType::PrimitiveArray(PrimitiveType::Int32)},
                          {"_size", int32},
                          {"_version", int32}}});
        return Ref(g.AddClass(layout, {items, Value::Int32(size), Value::Int32(0)}));
    };
    const std::vector<Case> cases = {
        {"null", [](Graph&) { return Value(); }, "is null"},
        {"a string", [](Graph& g) { return Ref(g.AddString("x")); }, "not a reference to a class"},
        {"no _size",
         [](Graph& g) {
             return Ref(g.AddClass(g.AddLayout({"L", std::nullopt, {}}), {}));
         },
         "lacks _items, _size or _version"},
        {"_items not an array", [&](Graph& g) { return list(g, Value::Int32(0), 0); },
         "is not a one-dimensional array"},
        {"_size beyond the capacity",
         [&](Graph& g) {
             // Two slots allow sizes 0 to 2, so 3 is the first size past the end.
             return list(g, Ref(g.AddArray(ArrayObject::Single(int32, Int32Values({{1, 2}})))), 3);
         },
         "_size 3 of 'L' is outside 0..2"},
        {"negative _size",
         [&](Graph& g) { return list(g, Ref(g.AddArray(ArrayObject::Single(int32, {}))), -1); },
         "_size -1"},
        {"items not Int32",
         [&](Graph& g) {
             // Size 1 fits the one-slot array, which leaves the Int64 element as the only thing to
             // refuse.
             const auto items =
                 g.AddArray(ArrayObject::Single(MemberType::Object(), {Value::Int64(1)}));
             return list(g, Ref(items), 1);
         },
         "are not Int32 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g;
        const Value value = c.build(g);
        const auto read = ReadInt32List(g, value);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
    }
}

// The profile's shape: a list of a class whose objects hold lists of another class.
TEST(NrbfList, NestedClassListsRoundTrip) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(nrbf_test::kLibrary);
    ListBuilder lists(g);
    const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
    const LayoutIndex item = g.AddLayout({"Item", lib, {{"type", int32}, {"count", int32}}});
    const LayoutIndex set =
        g.AddLayout({"Set", lib, {{"rewards", lists.ClassListType("Item", lib)}}});
    const LayoutIndex profile =
        g.AddLayout({"Profile", lib, {{"pending", lists.ClassListType("Set", lib)}}});
    // Objects are added from the inside out, because a parent's member values are references that
    // need the index of an object already in the graph.
    const std::vector<Value> items = {Ref(g.AddClass(item, {Value::Int32(6), Value::Int32(90)})),
                                      Ref(g.AddClass(item, {Value::Int32(7), Value::Int32(3)}))};
    const std::vector<Value> sets = {
        Ref(g.AddClass(set, {Ref(lists.MakeClassList("Item", lib, items))})),
        Ref(g.AddClass(set, {Ref(lists.MakeClassList("Item", lib, {}))})),
    };
    g.root = g.AddClass(profile, {Ref(lists.MakeClassList("Set", lib, sets))});

    const auto bytes = WriteStream(g);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    const auto read = ReadStream(*bytes);
    ASSERT_TRUE(read.ok()) << read.error().message;
    // The graph read back must write to the same bytes, so a detail lost in reading shows up even
    // if no check below looks at it.
    EXPECT_EQ(*WriteStream(*read), *bytes);

    const ClassObject* root = read->ClassAt(read->root);
    ASSERT_NE(root, nullptr);
    const auto pending = ViewList(*read, *read->FindMember(*root, "pending"));
    ASSERT_TRUE(pending.ok()) << pending.error().message;
    ASSERT_EQ(pending->size, 2);
    // Index 0 is the only library of the graph that was read back.
    EXPECT_EQ(pending->items->elementType, MemberType::Class("Set", 0));
    const auto first =
        ViewList(*read, *read->FindMember(*read->ClassAt(pending->elements()[0]), "rewards"));
    const auto second =
        ViewList(*read, *read->FindMember(*read->ClassAt(pending->elements()[1]), "rewards"));
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_EQ(first->size, 2);
    EXPECT_EQ(read->FindMember(*read->ClassAt(first->elements()[1]), "count")->AsInt32(), 3);
    EXPECT_EQ(second->capacity(), 0);
    EXPECT_EQ(read->LayoutOf(*read->ClassAt(pending->elements()[0])).name, "Set");
}

}  // namespace
