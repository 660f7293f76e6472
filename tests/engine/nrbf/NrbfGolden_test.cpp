/*
 * Checks the serialised object format in both directions against reference byte streams. Each test
 * after the first builds a Graph by hand, compares the bytes written from it with a reference
 * stream, then reads that same stream and looks at the values. Objects, strings and arrays are
 * added to the graph first, and the indices this returns are wrapped by Ref to link them together;
 * g.root must be set before writing. Because reading starts from the reference bytes and not from
 * the writer's output, a mistake shared by reader and writer cannot cancel itself out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::kLibrary;

// Refers to an object by its place in the graph. Two values with the same index mean one shared
// object, not two equal ones.
Value Ref(ObjectIndex index) {
    return Value::Reference(index);
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used here. A
// failed read therefore goes on with an empty graph, and callers check the root before using it.
Graph ReadOk(const std::vector<uint8_t>& bytes) {
    auto graph = ReadStream(bytes);
    EXPECT_TRUE(graph.ok()) << graph.error().message;
    return graph.ok() ? std::move(graph).value() : Graph{};
}

// A failed write gives no bytes, so the comparison with the reference stream fails as well.
std::vector<uint8_t> WriteOk(const Graph& graph) {
    auto bytes = WriteStream(graph);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

TEST(NrbfGolden, ReadThenWriteGivesTheSameBytes) {
    // Whatever a stream records has to survive in the Graph: a detail lost by the reader would
    // come out as different bytes here.
    for (const auto& stream : nrbf_test::AllStreams()) {
        SCOPED_TRACE(stream.name);
        EXPECT_EQ(WriteOk(ReadOk(stream.bytes)), stream.bytes);
    }
}

TEST(NrbfGolden, ClassWithArraysGridAndListMatchesBinaryFormatter) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(kLibrary);
    // The builder adds its lists to g itself, so the indices it returns can be used beside those
    // from g.
    ListBuilder lists(g);
    // Members are matched by position: the values handed to AddClass below must follow the order
    // of this list.
    const LayoutIndex sample =
        g.AddLayout({"Sample",
                     lib,
                     {{"count", MemberType::Primitive(PrimitiveType::Int32)},
                      {"name", MemberType::String()},
                      {"flags", MemberType::PrimitiveArray(PrimitiveType::Boolean)},
                      {"grid", MemberType::SystemClass("System.Int32[,]")},
                      {"list", lists.Int32ListType()}}});
    const auto name = g.AddString("hi");
    const auto flags = g.AddArray(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Boolean),
                                                      BooleanValues({true, false, true})));
    // A rectangular array takes its elements as one flat list whose size is the product of the
    // lengths, here 2 x 3 = 6.
    const auto grid = g.AddArray(ArrayObject::Rectangular(
        MemberType::Primitive(PrimitiveType::Int32), {2, 3}, Int32Values({{1, 2, 3, 4, 5, 6}})));
    const auto list = lists.MakeInt32List({{7, 9}});
    g.root = g.AddClass(sample, {Value::Int32(42), Ref(name), Ref(flags), Ref(grid), Ref(list)});
    EXPECT_EQ(WriteOk(g), nrbf_test::SampleStream());

    const Graph read = ReadOk(nrbf_test::SampleStream());
    const ClassObject* root = read.ClassAt(read.root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(read.LayoutOf(*root).name, "Sample");
    EXPECT_EQ(read.libraries.at(*read.LayoutOf(*root).library), kLibrary);
    EXPECT_EQ(read.FindMember(*root, "count")->AsInt32(), 42);
    // A name the class does not have gives a null pointer, which differs from a member that is
    // there and holds a null value.
    EXPECT_EQ(read.FindMember(*root, "missing"), nullptr);
    EXPECT_EQ(*read.StringAt(*read.FindMember(*root, "name")), "hi");
    EXPECT_EQ(AsBooleans(*read.ArrayAt(*read.FindMember(*root, "flags"))),
              (std::vector<bool>{true, false, true}));
    const ArrayObject* readGrid = read.ArrayAt(*read.FindMember(*root, "grid"));
    ASSERT_NE(readGrid, nullptr);
    EXPECT_EQ(readGrid->lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(AsInt32s(*readGrid), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    const auto readList = ReadInt32List(read, *read.FindMember(*root, "list"));
    ASSERT_TRUE(readList.ok()) << readList.error().message;
    EXPECT_EQ(*readList, (std::vector<int32_t>{7, 9}));
}

TEST(NrbfGolden, ListOfClassSharingAStringMatchesBinaryFormatter) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(kLibrary);
    ListBuilder lists(g);
    const LayoutIndex item =
        g.AddLayout({"Item",
                     lib,
                     {{"label", MemberType::String()},
                      {"value", MemberType::Primitive(PrimitiveType::Int32)}}});
    const auto shared = g.AddString("shared");
    const auto first = g.AddClass(item, {Ref(shared), Value::Int32(5)});
    const auto second = g.AddClass(item, {Ref(shared), Value::Int32(7)});
    const std::vector<Value> items = {Ref(first), Ref(second)};
    // The list itself is the root here, with no class around it.
    g.root = lists.MakeClassList("Item", lib, items);
    EXPECT_EQ(WriteOk(g), nrbf_test::ItemListStream());

    const Graph read = ReadOk(nrbf_test::ItemListStream());
    const auto view = ViewList(read, Ref(read.root));
    ASSERT_TRUE(view.ok()) << view.error().message;
    // Two items sit in an array of four, the size a .NET list takes on its first Add. elements()
    // covers the two in use, while items holds all four slots with the spare ones null.
    EXPECT_EQ(view->capacity(), 4);
    ASSERT_EQ(view->elements().size(), 2u);
    const ClassObject* a = read.ClassAt(view->elements()[0]);
    const ClassObject* b = read.ClassAt(view->elements()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->layout, b->layout) << "ClassWithId shares the first record's layout";
    EXPECT_EQ(read.FindMember(*b, "value")->AsInt32(), 7);
    // Compares the references, not the text: two separate strings that both read "shared" would
    // have to fail this.
    EXPECT_EQ(*read.FindMember(*a, "label"), *read.FindMember(*b, "label"))
        << "one string object behind both members";
    EXPECT_TRUE(view->items->elements[3].IsNull());
}

TEST(NrbfGolden, SharedEmptyItemsAndDateTimeKindMatchBinaryFormatter) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(kLibrary);
    ListBuilder lists(g);
    const LayoutIndex stats =
        g.AddLayout({"Stats",
                     lib,
                     {{"passed", MemberType::Primitive(PrimitiveType::Boolean)},
                      {"stars", MemberType::Primitive(PrimitiveType::Int32)}}});
    const LayoutIndex holder =
        g.AddLayout({"Holder",
                     lib,
                     {{"stamp", MemberType::Primitive(PrimitiveType::DateTime)},
                      {"played", MemberType::Primitive(PrimitiveType::TimeSpan)},
                      {"ratio", MemberType::Primitive(PrimitiveType::Single)},
                      {"stats", MemberType::Class("Stats[]", lib)},
                      {"a", lists.Int32ListType()},
                      {"b", lists.Int32ListType()}}});
    const auto s1 = g.AddClass(stats, {Value::Boolean(true), Value::Int32(3)});
    const auto s2 = g.AddClass(stats, {Value::Boolean(false), Value::Int32(0)});
    // A default Value is null. It keeps its slot, so s2 stays at index 2 and the array has three
    // elements.
    const auto array = g.AddArray(
        ArrayObject::Single(MemberType::Class("Stats", lib), {Ref(s1), Value(), Ref(s2)}));
    // Made separately, yet both must end up with the same empty items array, as empty .NET lists
    // do. An array for each would change the bytes.
    const auto a = lists.MakeInt32List({});
    const auto b = lists.MakeInt32List({});
    g.root = g.AddClass(
        holder, {Value::DateTime({nrbf_test::kLocalNewYear}), Value::TimeSpan(nrbf_test::kOneHour),
                 Value::Single(0.5f), Ref(array), Ref(a), Ref(b)});
    EXPECT_EQ(WriteOk(g), nrbf_test::HolderStream());

    const Graph read = ReadOk(nrbf_test::HolderStream());
    const ClassObject* root = read.ClassAt(read.root);
    ASSERT_NE(root, nullptr);
    const auto stamp = read.FindMember(*root, "stamp")->AsDateTime();
    ASSERT_TRUE(stamp.has_value());
    // Kind and ticks are packed into one 64-bit number, so ticks() has to leave out the bits of
    // the kind.
    EXPECT_EQ(stamp->kind(), DateTimeKind::Local);
    // Ticks are 100 ns each, counted from the start of year 1: 738885 days of 864000000000 ticks
    // reach midnight on 1 January 2024.
    EXPECT_EQ(stamp->ticks(), 638396640000000000);
    EXPECT_EQ(read.FindMember(*root, "played")->AsTimeSpan(), nrbf_test::kOneHour);
    EXPECT_EQ(read.FindMember(*root, "ratio")->AsSingle(), 0.5f);
    const auto listA = ViewList(read, *read.FindMember(*root, "a"));
    const auto listB = ViewList(read, *read.FindMember(*root, "b"));
    ASSERT_TRUE(listA.ok() && listB.ok());
    EXPECT_EQ(listA->items, listB->items) << "one empty _items array behind both lists";
    EXPECT_EQ(listA->size, 0);
    const ArrayObject* readStats = read.ArrayAt(*read.FindMember(*root, "stats"));
    ASSERT_NE(readStats, nullptr);
    ASSERT_EQ(readStats->elements.size(), 3u);
    EXPECT_TRUE(readStats->elements[1].IsNull());
    EXPECT_EQ(read.FindMember(*read.ClassAt(readStats->elements[0]), "stars")->AsInt32(), 3);
}

TEST(NrbfGolden, NestedValueTypesAndBoxedPrimitiveMatchBinaryFormatter) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(kLibrary);
    const LayoutIndex vec = g.AddLayout({"Vec",
                                         lib,
                                         {{"x", MemberType::Primitive(PrimitiveType::Int32)},
                                          {"y", MemberType::Primitive(PrimitiveType::Int32)}}});
    const LayoutIndex cell = g.AddLayout({"Cell",
                                          lib,
                                          {{"pos", MemberType::Class("Vec", lib)},
                                           {"pos2", MemberType::Class("Vec", lib)},
                                           {"tag", MemberType::Object()}}});
    // A value type is stored inside the object that holds it, so each member gets an object of its
    // own even where the contents could be equal.
    const auto pos = g.AddClass(vec, {Value::Int32(3), Value::Int32(4)});
    const auto pos2 = g.AddClass(vec, {Value::Int32(5), Value::Int32(6)});
    // AddClass does not know that Vec is a value type, so the flag is set by hand, and it must be
    // set before the graph is written. std::get throws if the object is not a class.
    std::get<ClassObject>(g.objects[pos].body).nested = true;
    std::get<ClassObject>(g.objects[pos2].body).nested = true;
    // The tag member is declared as Object, so the number has to carry its own type in the stream.
    // It does not fit in 32 bits, so a value cut short would show.
    g.root = g.AddClass(cell, {Ref(pos), Ref(pos2), Value::Int64(1234567890123)});
    EXPECT_EQ(WriteOk(g), nrbf_test::CellStream());

    const Graph read = ReadOk(nrbf_test::CellStream());
    const ClassObject* root = read.ClassAt(read.root);
    ASSERT_NE(root, nullptr);
    const ClassObject* readPos2 = read.ClassAt(*read.FindMember(*root, "pos2"));
    ASSERT_NE(readPos2, nullptr);
    // The reader has to restore the flag too, or writing the graph again would treat the value as
    // a separate object.
    EXPECT_TRUE(readPos2->nested);
    EXPECT_EQ(read.FindMember(*readPos2, "y")->AsInt32(), 6);
    EXPECT_EQ(read.FindMember(*root, "tag")->AsInt64(), 1234567890123);
}

TEST(NrbfGolden, ArraysOfStringsObjectsAndListsMatchBinaryFormatter) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(kLibrary);
    ListBuilder lists(g);
    const LayoutIndex shapes =
        g.AddLayout({"Shapes",
                     lib,
                     {{"names", MemberType::StringArray()},
                      {"things", MemberType::ObjectArray()},
                      {"queues", MemberType::SystemClass(nrbf_test::kInt32List + "[,]")},
                      {"words", MemberType::SystemClass("System.String[,]")}}});
    const auto a = g.AddString("a");
    // The same string twice, a null and a new string. The call that adds "b" runs before AddArray,
    // as arguments are evaluated first, so its index exists when the array refers to it.
    const auto names = g.AddArray(ArrayObject::Single(
        MemberType::String(), {Ref(a), Ref(a), Value(), Ref(g.AddString("b"))}));
    // A mixed array: a number held directly, a string held by reference, then three nulls that
    // must be counted in its length of five.
    const auto things = g.AddArray(ArrayObject::Single(
        MemberType::Object(), {Value::Int32(7), Ref(g.AddString("t")), Value(), Value(), Value()}));
    const auto q1 = lists.MakeInt32List({{1}});
    const auto q2 = lists.MakeInt32List({});
    // The four slots of the 2 x 2 grid are given flat: q1 is at [0,0], q2 at [1,1], and the two
    // between them are null.
    const auto queues = g.AddArray(ArrayObject::Rectangular(lists.Int32ListType(), {2, 2},
                                                            {Ref(q1), Value(), Value(), Ref(q2)}));
    const auto words = g.AddArray(ArrayObject::Rectangular(
        MemberType::String(), {1, 2}, {Ref(g.AddString("x")), Ref(g.AddString("y"))}));
    g.root = g.AddClass(shapes, {Ref(names), Ref(things), Ref(queues), Ref(words)});
    EXPECT_EQ(WriteOk(g), nrbf_test::ShapesStream());

    const Graph read = ReadOk(nrbf_test::ShapesStream());
    const ClassObject* root = read.ClassAt(read.root);
    ASSERT_NE(root, nullptr);
    const ArrayObject* readThings = read.ArrayAt(*read.FindMember(*root, "things"));
    ASSERT_NE(readThings, nullptr);
    EXPECT_EQ(readThings->elements[0].AsInt32(), 7);
    EXPECT_EQ(*read.StringAt(readThings->elements[1]), "t");
    EXPECT_TRUE(readThings->elements[4].IsNull());
    const ArrayObject* readQueues = read.ArrayAt(*read.FindMember(*root, "queues"));
    ASSERT_NE(readQueues, nullptr);
    // The element type is the list's own name; the "[,]" belongs to the type of the member that
    // holds the array.
    EXPECT_EQ(readQueues->elementType.className, nrbf_test::kInt32List);
    EXPECT_EQ(*ReadInt32List(read, readQueues->elements[0]), (std::vector<int32_t>{1}));
    // Null and empty are kept apart: slot 1 holds no list at all, slot 3 holds a list without
    // items.
    EXPECT_TRUE(readQueues->elements[1].IsNull());
    EXPECT_TRUE(ReadInt32List(read, readQueues->elements[3])->empty());
}

}  // namespace
