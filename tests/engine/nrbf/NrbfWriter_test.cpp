/*
 * Checks what WriteStream makes of a Graph: the exact bytes for models that can be written, and
 * the error text for those that cannot. Each case fills a Graph by hand, adding strings, layouts
 * and objects before naming the root, since objects refer to each other by the index their Add
 * call gave. The expected bytes are put together record by record with Bytes. The last test also
 * feeds written streams to ReadStream, so that writer and reader are held to the same Limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfMemberTypes.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;

Value Ref(ObjectIndex index) {
    return Value::Reference(index);
}

// The class record takes id 1 and its library id 2, so string ids begin at 3. Members a to e then
// come out as 3, 3, 4, 3 and 6, though only three strings are written.
TEST(NrbfWriter, NumbersStringsAsBinaryFormattersIdGeneratorDoes) {
    Graph g;
    const LibraryIndex lib = g.AddLibrary(nrbf_test::kLibrary);
    std::vector<Member> members;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        members.push_back({name, MemberType::String()});
    }
    const LayoutIndex layout = g.AddLayout({"R", lib, members});
    const auto x = g.AddString("x");
    const auto y = g.AddString("y");
    // AddString must give equal text an index of its own here; were it to merge the two, member e
    // would be written as a back reference to id 3.
    const auto w = g.AddString("x");
    g.root = g.AddClass(layout, {Ref(x), Ref(x), Ref(y), Ref(x), Ref(w)});

    Bytes b;
    b.Header().Library();
    b.U8(0x05).I32(1).Str("R").I32(5).Str("a").Str("b").Str("c").Str("d").Str("e");
    b.Raw({0x01, 0x01, 0x01, 0x01, 0x01}).I32(2);
    b.U8(0x06).I32(3).Str("x");  // a
    b.U8(0x09).I32(3);           // b: the object looked up just before draws no id
    b.U8(0x06).I32(4).Str("y");  // c
    b.U8(0x09).I32(3);           // d: a repeated lookup draws id 5 and leaves it unused
    b.U8(0x06).I32(6).Str("x");  // e: an equal text in another object is not shared
    b.U8(0x0B);
    const auto written = WriteStream(g);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(*written, b.bytes);
}

TEST(NrbfWriter, RunsNullsOnlyInOneDimensionalArrays) {
    struct Case {
        uint32_t nulls;
        std::vector<uint8_t> run;
    };
    // One null is a record of its own, 2 to 255 take a one-byte count, and from 256 on the count
    // is four bytes, low byte first: 300 is 0x012C, hence 2C 01 00 00.
    const std::vector<Case> cases = {
        {1, {0x0A}},
        {2, {0x0D, 0x02}},
        {255, {0x0D, 0xFF}},
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
        {300, {0x0E, 0x2C, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        Graph single;
        single.root =
            single.AddArray(ArrayObject::Single(MemberType::Object(), std::vector<Value>(c.nulls)));
        Bytes expected;
        expected.Header().U8(0x10).I32(1).I32(static_cast<int32_t>(c.nulls));
        expected.bytes.insert(expected.bytes.end(), c.run.begin(), c.run.end());
        expected.U8(0x0B);
        EXPECT_EQ(*WriteStream(single), expected.bytes);

        Graph grid;
        // The same nulls as one row of a two-dimensional array: the content is equal, so the loss
        // of the run comes from the array's shape alone.
        grid.root = grid.AddArray(ArrayObject::Rectangular(
            MemberType::Object(), {1, static_cast<int32_t>(c.nulls)}, std::vector<Value>(c.nulls)));
        Bytes oneByOne;
        oneByOne.Header().U8(0x07).I32(1).U8(0x02).I32(2).I32(1);
        oneByOne.I32(static_cast<int32_t>(c.nulls)).U8(0x02);
        oneByOne.bytes.insert(oneByOne.bytes.end(), c.nulls, 0x0A);
        oneByOne.U8(0x0B);
        EXPECT_EQ(*WriteStream(grid), oneByOne.bytes);
    }
}

TEST(NrbfWriter, RefusesInconsistentModels) {
    struct Case {
        std::string name;
        std::function<void(Graph&)> build;
        std::string message;
    };
    const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
    const std::vector<Case> cases = {
        {"no root", [](Graph&) {}, "root index 0 names no object"},
        {"missing member value",
         [&](Graph& g) {
             g.root = g.AddClass(g.AddLayout({"P", std::nullopt, {{"a", int32}, {"b", int32}}}),
                                 {Value::Int32(1)});
         },
         "has 1 values for 2 members"},
        {"value of another type",
         [&](Graph& g) {
             g.root = g.AddClass(g.AddLayout({"P", std::nullopt, {{"a", int32}}}),
                                 {Value::Boolean(true)});
         },
         "member 'a' of class 'P' is declared primitive 8"},
        {"reference out of the graph",
         [](Graph& g) {
             g.root = g.AddArray(ArrayObject::Single(MemberType::Object(), {Ref(99)}));
         },
         "reference to object index 99"},
        {"elements not matching the lengths",
         [&](Graph& g) {
             g.root = g.AddArray(ArrayObject::Rectangular(int32, {2, 2}, Int32Values({{1, 2, 3}})));
         },
         "has 3 elements for lengths giving 4"},
        {"null in a primitive array",
         [&](Graph& g) { g.root = g.AddArray(ArrayObject::Single(int32, {Value()})); },
         "holds another kind of value"},
        {"nested object holding itself",
         [](Graph& g) {
             const auto layout = g.AddLayout({"S", std::nullopt, {{"self", MemberType::Object()}}});
             // The object needs an index before it can refer to itself, so it is added without
             // values and its body is then replaced. Marked as nested, it would be written inside
             // itself without end; the depth limit of 64 is what stops the writer.
             const auto s = g.AddClass(layout, {});
             std::get<ClassObject>(g.objects[s].body) = {layout, {Ref(s)}, true};
             g.root = g.AddArray(ArrayObject::Single(MemberType::Object(), {Ref(s)}));
         },
         "nested objects deeper than 64"},
        {"library not in the graph",
         [](Graph& g) {
             g.root = g.AddClass(g.AddLayout({"P", LibraryIndex{5}, {}}), {});
         },
         "library index 5 names no library"},
        {"layout not in the graph", [](Graph& g) { g.root = g.AddClass(LayoutIndex{7}, {}); },
         "layout index 7"},
        {"member name not UTF-8",
         [&](Graph& g) {
             // The literal is split because a hex escape takes in every hex digit that follows,
             // and the first e of evelStats is one. The expected message is split for the same
             // reason.
             g.root = g.AddClass(g.AddLayout({"P",
                                              std::nullopt,
                                              {{"\xEC"
                                                "evelStats",
                                                int32}}}),
                                 {Value::Int32(1)});
         },
         "member name '\xEC"
         "evelStats' is not valid UTF-8"},
        {"Char beyond Unicode",
         [](Graph& g) {
             // 0x10FFFF is the last code point, so this is the first value past it.
             g.root =
                 g.AddArray(ArrayObject::Single(MemberType::Object(), {Value::Char(0x110000)}));
         },
         "beyond Unicode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g;
        c.build(g);
        const auto written = WriteStream(g);
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().message.find(c.message), std::string::npos)
            << written.error().message;
    }
}

}  // namespace

namespace {

// The writer and the reader keep to one set of limits, so a stream written is one the reader
// takes; each case is written at the edge of its limit and one past it.
TEST(NrbfWriter, RefusesWhatTheReaderWouldRefuse) {
    // The array counts as an object too, so strings(9) makes 10 objects holding 9 values, which
    // sits exactly on both limits used below.
    const auto strings = [](size_t count) {
        Graph g;
        std::vector<Value> elements;
        for (size_t i = 0; i < count; ++i) {
            elements.push_back(Ref(g.AddString("s" + std::to_string(i))));
        }
        g.root = g.AddArray(ArrayObject::Single(MemberType::String(), std::move(elements)));
        return g;
    };
    // Each nested object holds the next one, the last a string: `depth` records inline.
    const auto nested = [](int depth) {
        Graph g;
        const auto layout = g.AddLayout({"S", std::nullopt, {{"next", MemberType::Object()}}});
        Value next = Ref(g.AddString("deepest"));
        // Built from the innermost outwards, since each AddClass needs the index of the object it
        // holds. The string is the first level, so nested(5) wraps four class objects round it.
        for (int i = 1; i < depth; ++i) {
            next = Ref(g.AddClass(layout, {next}));
            // The depth limit is about nested objects, so without this flag the chain would not
            // reach it.
            std::get<ClassObject>(g.objects[next.reference()].body).nested = true;
        }
        g.root = g.AddArray(ArrayObject::Single(MemberType::Object(), {next}));
        return g;
    };
    const Limits defaults;
    struct Case {
        const char* name;
        Graph within;
        Graph past;
        Limits limits;
        const char* message;
    };
    Case cases[] = {
        {"objects", strings(9), strings(10), {10, defaults.maxValues, 64}, "more than 10 objects"},
        {"values", strings(9), strings(10), {defaults.maxObjects, 9, 64}, "more than 9 values"},
        {"depth",
         nested(5),
         nested(6),
         {defaults.maxObjects, defaults.maxValues, 5},
         "nested objects deeper than 5"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = WriteStream(c.within, c.limits);
        ASSERT_TRUE(written.ok()) << written.error().message;
        EXPECT_TRUE(ReadStream(*written, c.limits).ok());
        const auto refused = WriteStream(c.past, c.limits);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().message.find(c.message), std::string::npos)
            << refused.error().message;
        // The graph past the limit is sound in itself: it can be written under the default limits,
        // and the reader, held to the tight ones, then turns the stream away. So the writer's
        // refusal above matches the reader's.
        const auto unlimited = WriteStream(c.past);
        ASSERT_TRUE(unlimited.ok());
        EXPECT_FALSE(ReadStream(*unlimited, c.limits).ok());
    }

    Graph empty;
    // The zero makes the product of the lengths 0, so the empty element list agrees with it. The
    // refusal must therefore come from looking at a length on its own, not at the total.
    empty.root = empty.AddArray(ArrayObject::Rectangular(Int32Type(), {2147483647, 0}, {}));
    const auto bomb = WriteStream(empty);
    ASSERT_FALSE(bomb.ok());
    EXPECT_NE(bomb.error().message.find("array length 2147483647 is more than the"),
              std::string::npos)
        << bomb.error().message;
}

}  // namespace
