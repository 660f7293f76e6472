/*
 * Pins the byte stream that LevelFile reads and writes. GoldenLevel and GoldenStream describe the
 * same level, once as a structure and once as records put together by hand, so the writer and the
 * reader are each held against bytes that LevelFile did not produce. The other tests round-trip a
 * level with extra list details, or turn a written level into a Graph, alter it, write it again
 * and read the result. A change to GoldenLevel usually needs a matching change in GoldenStream,
 * where many values are repeated as literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "level/LevelFile.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"
#include "tests/level/LevelSamples.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using level_test::WriteOk;

using nrbf_test::kInt32List;

// The shared record builder with the two arrays a level is made of.
class Bytes : public nrbf_test::Bytes {
public:
    // BinaryArray, rectangular 8 x 8, of a primitive type.
    Bytes& Grid8(int32_t id, uint8_t primitive) {
        // Record type, id, rectangular kind, rank 2, the two lengths, then the kind and code of
        // the element type. A rectangular array carries no lower bounds. The caller must write the
        // 64 cells straight after this.
        U8(0x07).I32(id).U8(0x02).I32(2).I32(8).I32(8).U8(0x00).U8(primitive);
        return *this;
    }
    // ArraySinglePrimitive of Int32.
    Bytes& Ints(int32_t id, std::initializer_list<int32_t> values) {
        // The element count comes before the type code, and the values follow without any tag of
        // their own.
        U8(0x0F).I32(id).I32(static_cast<int32_t>(values.size())).U8(0x08);
        for (const int32_t v : values) {
            I32(v);
        }
        return *this;
    }
};

// The level of the golden stream: a hole, a bomb of the hedgehog, a gold tile, a fruit catcher,
// grass, a green tile, one creator queue of two chips and one empty queue.
LevelDefinition GoldenLevel() {
    LevelDefinition level = level_test::SoundLevel();
    // A hole needs both changes: the cell stops being a tile and its chip becomes 0.
    level.isTile(0, 0) = false;
    level.chipId(0, 0) = 0;
    level.chipId(4, 4) = 307;
    level.fruitsCatcher(7, 3) = true;
    level.grass(5, 5) = true;
    level.greenTile(6, 6) = true;
    level.gooLevel(2, 2) = 1;
    level.creatorQueue(0, 1) = std::vector<int32_t>{1, 801};
    // An empty list, as opposed to the null cells around it; the stream and the reader must keep
    // the two apart.
    level.creatorQueue(0, 2) = std::vector<int32_t>{};
    level.objective2 = {3, 20};
    level.shortFinisher = true;
    level.bushPropability = 0.25f;
    level.thiefsPropability = 0.5f;
    level.thiefsParams = {2, 5};
    return level;
}

// Builds the stream in the order the writer must use: header, library, the level's class record
// with names, types and values, then the referenced objects. Ids are given in the order references
// are met: 3 to 21 from the level itself, 22 and 23 from creatorQueue, and 24 to 26 from the
// lists.
std::vector<uint8_t> GoldenStream() {
    // Only the grids are copied from the level; scalars, lists and parameters are written out
    // below by hand.
    const LevelDefinition level = GoldenLevel();
    Bytes b;
    b.Header();                                                   // root 1
    b.U8(0x0C).I32(2).Str(std::string(LevelFile::kGameLibrary));  // library 2
    b.U8(0x05).I32(1).Str("LevelDefinition").I32(33);
    // The type codes, the extra type information and the values below follow this same order.
    // Moving a name means moving its entry in all three.
    for (const char* name : {"boardDim",
                             "isTile",
                             "chipCreator",
                             "fruitsCatcher",
                             "grass",
                             "monsterTile",
                             "greenTile",
                             "chipId",
                             "gooLevel",
                             "boxLevel",
                             "stoneLevel",
                             "chainLevel",
                             "jellyBlobLevel",
                             "creatorQueue",
                             "availableChips",
                             "objective1",
                             "objective2",
                             "objective3",
                             "moves",
                             "star1",
                             "star2",
                             "star3",
                             "shortFinisher",
                             "generateFruits",
                             "generateBush",
                             "generateMushrooms",
                             "generateThiefs",
                             "haveMonster",
                             "bushPropability",
                             "mushroomsPropability",
                             "thiefsPropability",
                             "thiefsParams",
                             "monsterParams"}) {
        b.Str(name);
    }
    // Binary types: Primitive 0, SystemClass 3, PrimitiveArray 7.
    b.U8(0);
    for (int i = 0; i < 13; ++i) {
        b.U8(3);  // twelve grids, creatorQueue
    }
    b.U8(3);              // availableChips
    b.U8(7).U8(7).U8(7);  // objectives
    // Thirteen primitives: moves, three stars, six flags and three chances.
    for (int i = 0; i < 13; ++i) {
        b.U8(0);  // moves, stars, flags, chances
    }
    b.U8(7).U8(7);
    // Their extra type information: Int32 8, Boolean 1, Single 11, or the system class name.
    b.U8(8);
    // One name for each Boolean grid, isTile to greenTile; the next loop does the same for the
    // Int32 grids, chipId to jellyBlobLevel.
    for (int i = 0; i < 6; ++i) {
        b.Str("System.Boolean[,]");
    }
    for (int i = 0; i < 6; ++i) {
        b.Str("System.Int32[,]");
    }
    b.Str(kInt32List + "[,]").Str(kInt32List);
    b.U8(8).U8(8).U8(8);
    // Moves and the three stars; the line before covers the three objectives.
    b.U8(8).U8(8).U8(8).U8(8);
    for (int i = 0; i < 6; ++i) {
        b.U8(1);
    }
    b.U8(11).U8(11).U8(11);
    b.U8(8).U8(8);
    // Must equal the id given to the library record near the top.
    b.I32(2);  // library
    // Member values: every array is referenced and written after the object, ids 3 to 21.
    b.I32(8);
    // Ids 3 to 14 are the twelve grids, 15 is creatorQueue, 16 availableChips and 17 to 19 the
    // objectives.
    for (int id = 3; id <= 19; ++id) {
        b.Ref(id);
    }
    b.I32(25).I32(1000).I32(2000).I32(3000);
    // Of the six flags only shortFinisher, the first, is set.
    b.U8(1).U8(0).U8(0).U8(0).U8(0).U8(0);
    b.F32(0.25f).F32(0.0f).F32(0.5f);
    b.Ref(20).Ref(21);

    // Listed in member order, because the running id has to match the references written above:
    // these six take 3 to 8 and the Int32 grids 9 to 14.
    const Array2D<bool>* bools[] = {&level.isTile, &level.chipCreator, &level.fruitsCatcher,
                                    &level.grass,  &level.monsterTile, &level.greenTile};
    int32_t id = 3;
    for (const auto* grid : bools) {
        b.Grid8(id++, 1);
        for (const bool cell : grid->cells()) {
            b.U8(cell ? 1 : 0);
        }
    }
    const Array2D<int32_t>* ints[] = {&level.chipId,     &level.gooLevel,   &level.boxLevel,
                                      &level.stoneLevel, &level.chainLevel, &level.jellyBlobLevel};
    for (const auto* grid : ints) {
        b.Grid8(id++, 8);
        for (const int32_t cell : grid->cells()) {
            b.I32(cell);
        }
    }
    // creatorQueue, id 15: one record per cell, null cells one ObjectNull each; the two lists
    // are queued as 22 and 23.
    b.U8(0x07).I32(15).U8(0x02).I32(2).I32(8).I32(8).U8(0x03).Str(kInt32List);
    // Cell [0,0] is null, [0,1] and [0,2] are the two queues. The loop adds 61 nulls, which makes
    // 64 cells in all.
    b.U8(0x0A).Ref(22).Ref(23);
    for (int i = 3; i < 64; ++i) {
        b.U8(0x0A);
    }
    // availableChips, id 16: the first list gives the list class its members and types.
    b.U8(0x04).I32(16).Str(kInt32List).I32(3).Str("_items").Str("_size").Str("_version");
    // Three binary types, a primitive array and two primitives, then the Int32 code for each of
    // them.
    b.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
    // The values of _items, _size and _version: array 24, four chips in use, version 4.
    b.Ref(24).I32(4).I32(4);
    b.Ints(17, {1001, 3000}).Ints(18, {3, 20}).Ints(19, {0, 0});
    b.Ints(20, {2, 5}).Ints(21, {0, 0, 0, 0, 0, 0, 0});
    // The queues reuse the list class of record 16.
    b.U8(0x01).I32(22).I32(16).Ref(25).I32(2).I32(2);
    b.U8(0x01).I32(23).I32(16).Ref(26).I32(0).I32(0);
    // The backing arrays come last because each is first referenced from inside a list record.
    b.Ints(24, {1, 2, 3, 4});
    // Only the first two entries belong to the queue, since its _size is 2; the zeros are unused
    // capacity.
    b.Ints(25, {1, 801, 0, 0});  // capacity 4
    b.Ints(26, {});
    b.U8(0x0B);
    return b.bytes;
}

// Reports a failed read with its message and then returns an empty LevelFile, so the calling test
// goes on to fail in its own comparisons instead of taking a value that is not there.
LevelFile ReadOk(const std::vector<uint8_t>& bytes) {
    auto file = LevelFile::Read(bytes);
    EXPECT_TRUE(file.ok()) << file.error().message;
    return file.ok() ? std::move(file).value() : LevelFile{};
}

// Gives tests a valid stream in editable form, by writing the level and parsing the bytes back.
Graph GraphOf(const LevelDefinition& level) {
    auto graph = engine::nrbf::ReadStream(WriteOk(level));
    EXPECT_TRUE(graph.ok()) << graph.error().message;
    return graph.ok() ? std::move(graph).value() : Graph{};
}

ClassObject& RootOf(Graph& graph) {
    return std::get<ClassObject>(graph.objects[graph.root].body);
}

// Finds the position of the name in the class layout and uses it in the object's values, which run
// parallel to it. The name has to exist, as the result of the lookup is dereferenced untested. The
// returned reference allows a member to be replaced in place.
Value& MemberOf(Graph& graph, std::string_view name) {
    ClassObject& root = RootOf(graph);
    return root.members[*graph.LayoutOf(root).IndexOf(name)];
}

std::vector<uint8_t> Written(const Graph& graph) {
    auto bytes = engine::nrbf::WriteStream(graph);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

TEST(LevelFile, WritesTheGoldenStreamAndReadsItBack) {
    const std::vector<uint8_t> golden = GoldenStream();
    const std::vector<uint8_t> written = WriteOk(GoldenLevel());
    // Finds the offset for the failure message; passing both ends keeps it within bounds when the
    // lengths differ.
    const auto differ = std::mismatch(written.begin(), written.end(), golden.begin(), golden.end());
    EXPECT_EQ(written, golden) << "first difference at byte " << (differ.first - written.begin());

    // Reads the hand-built bytes rather than the written ones, so that matching mistakes in writer
    // and reader cannot cancel out.
    const LevelFile read = ReadOk(golden);
    ASSERT_EQ(read.level, GoldenLevel());
    EXPECT_TRUE(read.library.empty()) << "the game's own library";
    // The lists in the stream have the capacity and version the writer picks by itself, such as 4
    // and 4 for the four chips, so there is no layout to remember.
    EXPECT_FALSE(read.availableChipsLayout.has_value());
    EXPECT_TRUE(read.creatorQueueLayouts.empty());
    ASSERT_TRUE(read.level.creatorQueue(0, 2).has_value()) << "an empty list is not a null cell";
    EXPECT_FALSE(read.level.creatorQueue(0, 3).has_value());
}

TEST(LevelFile, KeepsListLayoutsAndLibraryThroughARoundTrip) {
    // Four chips in a list of capacity 8 at version 11, and a library other than the game's own.
    // None of this can be worked out from the level, so it has to travel beside it.
    LevelFile file{GoldenLevel(), LevelFile::ListLayout{8, 11}, {}, "Older, Version=0.0.0.0"};
    file.creatorQueueLayouts[{0, 2}] = {4, 3};  // emptied by Clear: capacity stays
    const std::vector<uint8_t> bytes = WriteOk(file);
    const LevelFile read = ReadOk(bytes);
    EXPECT_EQ(read, file);
    // Compares bytes as well, which also catches a difference that equality of the two structures
    // would not show.
    EXPECT_EQ(WriteOk(read), bytes);

    // A board other than 8 x 8 shows that the grid lengths come from the level.
    const LevelFile boardOf16{level_test::SoundLevel(16), std::nullopt, {}, {}};
    EXPECT_EQ(ReadOk(WriteOk(boardOf16)), boardOf16);
}

// Other writers may order members otherwise, add members of their own, share one array
// between members, or type nothing; members are found by name and references followed.
TEST(LevelFile, ReadsMembersByNameWhateverTheirOrderAndSharing) {
    Graph graph = GraphOf(GoldenLevel());
    ClassObject& root = RootOf(graph);
    auto& layout = graph.layouts[root.layout];
    // Names with types and values sit in two parallel vectors, so both are reversed; reversing one
    // alone would pair names with the wrong values. The added member likewise goes into both.
    std::reverse(layout.members.begin(), layout.members.end());
    std::reverse(root.members.begin(), root.members.end());
    layout.members.push_back({"editorNote", MemberType::String()});
    root.members.push_back(Value::Reference(graph.AddString("from the old editor")));
    MemberOf(graph, "greenTile") = MemberOf(graph, "isTile");  // one array behind both

    LevelDefinition expected = GoldenLevel();
    // Both members now lead to the isTile array, so greenTile takes over its contents, including
    // the false at the hole in [0,0].
    expected.greenTile = expected.isTile;
    EXPECT_EQ(ReadOk(Written(graph)).level, expected);
}

// Each row damages one thing in an otherwise valid graph, and the error must contain the quoted
// text, which for a faulty member includes its name.
TEST(LevelFile, RefusesWhatIsNotALevelRecordNamingTheMember) {
    struct Case {
        const char* name;
        std::function<void(Graph&)> damage;
        const char* message;
    };
    const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
    const std::vector<Case> cases = {
        {"another class", [](Graph& g) { g.layouts[RootOf(g).layout].name = "Profile"; },
         "holds a 'Profile', not a LevelDefinition"},
        {"a member missing",
         [](Graph& g) { g.layouts[RootOf(g).layout].members[18].name = "movesLeft"; },
         "moves is missing"},
        {"an Int32 as Single",
         [](Graph& g) {
             // Index 21 is star3, counting from 0 in the order the members are written. Type and
             // value change together so that the record agrees with itself and only the expected
             // type is wrong.
             g.layouts[RootOf(g).layout].members[21].type =
                 MemberType::Primitive(PrimitiveType::Single);
             MemberOf(g, "star3") = Value::Single(3.0f);
         },
         "star3 is not an Int32"},
        {"a Boolean as Int32",
         [&](Graph& g) {
             // Index 27 is haveMonster; here too the value is replaced along with the declared
             // type.
             g.layouts[RootOf(g).layout].members[27].type = int32;
             MemberOf(g, "haveMonster") = Value::Int32(1);
         },
         "haveMonster is not a Boolean"},
        {"a grid of rank 1",
         [&](Graph& g) {
             // The elements are still Int32, so the rank is what gets refused.
             MemberOf(g, "chipId") = Value::Reference(
                 g.AddArray(ArrayObject::Single(int32, engine::nrbf::Int32Values({{1, 2}}))));
         },
         "chipId is not an array of rank 2"},
        {"a grid of Int32 where Boolean",
         [](Graph& g) { MemberOf(g, "grass") = MemberOf(g, "gooLevel"); },
         "grass holds values other than Boolean"},
        {"a null grid", [](Graph& g) { MemberOf(g, "boxLevel") = Value(); }, "boxLevel is null"},
        {"an objective of three entries",
         [&](Graph& g) {
             MemberOf(g, "objective1") = Value::Reference(
                 g.AddArray(ArrayObject::Single(int32, engine::nrbf::Int32Values({{1, 2, 3}}))));
         },
         "objective1 has 3 entries, not 2"},
        {"availableChips null", [](Graph& g) { MemberOf(g, "availableChips") = Value(); },
         "availableChips list: is null"},
        {"a queue cell that is not a list",
         [](Graph& g) {
             auto& queues =
                 std::get<ArrayObject>(g.objects[MemberOf(g, "creatorQueue").reference()].body);
             // Element 1 of the flattened grid is row 0, column 1, hence [0,1] in the message. The
             // cell now refers to an Int32 array where a list object is expected.
             queues.elements[1] = MemberOf(g, "objective1");
         },
         "creatorQueue[0,1] list: is not a reference to a class object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graph for each row keeps the damage of one row out of the next.
        Graph graph = GraphOf(GoldenLevel());
        c.damage(graph);
        // Written reports a graph that cannot be written, so such a failure is not mistaken for a
        // refusal by the reader.
        const auto read = LevelFile::Read(Written(graph));
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
    }

    const std::vector<uint8_t> golden = GoldenStream();
    // No bytes at all, five bytes of plain text, and a valid stream cut off after 300 bytes. These
    // must fail with an error; its wording is not checked.
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'L', 'e', 'v', 'e', 'l'},
          std::vector<uint8_t>(golden.begin(), golden.begin() + 300)}) {
        EXPECT_FALSE(LevelFile::Read(bytes).ok());
    }
}

}  // namespace
