/*
 * Tests the data command by running it inside the test process on files in a temporary folder and
 * checking its exit code, its two output texts and the files it writes. Level files are taken to
 * JSON and back and compared byte for byte, broken inputs are matched with their error lines, and
 * dumps are parsed again and checked member by member. The inputs come from the writers of the
 * level, queue and analytics files, or from object graphs built by hand where such a writer would
 * not make the shape needed. The last test calls the two JSON printers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AnalyticsProfileFile.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"
#include "tests/level/LevelSamples.h"
#include "tools/DataCommand.h"
#include "tools/LevelJson.h"
#include "tools/NrbfJson.h"

namespace {

using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::Value;
using level_test::SoundLevel;
using level_test::WriteOk;
using nlohmann::json;

struct Ran {
    int exit = 0;
    std::string out;
    std::string err;
};

// Gives each test its own temporary folder and runs the command with string streams in the place
// of the two output channels, so what goes to stdout and what goes to stderr can be checked apart.
class DataCommandTest : public ::testing::Test {
protected:
    Ran Run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int exit = DataCommand::Run(args, out, err);
        return {exit, out.str(), err.str()};
    }

    std::string Path(const std::string& name) const { return (folder.path() / name).string(); }

    // Returns the path so that a call can stand straight in an argument list. The stream is a
    // temporary that closes at the end of its statement, so the bytes are in the file before the
    // command reads it. Writing a name again replaces the file.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // A file that can't be opened gives an empty vector, not a failure, so a missing output shows
    // up when the caller compares or parses the bytes.
    std::vector<uint8_t> Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // level -> JSON -> level; the JSON text is kept for a look.
    std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& level, std::string* jsonText) {
        // Both conversions must succeed without a word on stderr, so a level used here may not
        // give rise to warnings. The file names are fixed, and a second round trip in one test
        // overwrites the files of the first. A null jsonText means the caller does not want the
        // text.
        const Ran toJson = Run({"level-to-json", Write("in.bytes", level)});
        EXPECT_EQ(toJson.exit, 0) << toJson.err;
        EXPECT_EQ(toJson.err, "");
        if (jsonText) {
            *jsonText = toJson.out;
        }
        const Ran fromJson =
            Run({"level-from-json", Write("level.json", toJson.out), Path("out.bytes")});
        EXPECT_EQ(fromJson.exit, 0) << fromJson.err;
        EXPECT_EQ(fromJson.out + fromJson.err, "");
        return Read(Path("out.bytes"));
    }

    engine::TempDataFolder folder;
};

// A valid level with many members moved off their plain values, so that one lost or swapped on the
// way shows in a comparison. The creator queues cover three states: a list with items, an empty
// list and, in the cells left alone, no list at all.
LevelDefinition BusyLevel() {
    LevelDefinition level = SoundLevel(9);
    level.isTile(0, 0) = false;
    level.chipId(4, 4) = 307;
    level.chipId(5, 1) = 813;
    level.jellyBlobLevel(2, 2) = 402;
    level.creatorQueue(0, 1) = std::vector<int32_t>{1, 801, 502};
    // Two separate cells get an empty list because the dump test needs a pair of them to see their
    // shared _items array.
    level.creatorQueue(0, 2) = std::vector<int32_t>{};
    level.creatorQueue(0, 3) = std::vector<int32_t>{};
    level.objective2 = {1009, 12};
    // 0.1f has no exact binary form and widens to about 0.10000000149 as a double. The tests
    // expect plain 0.1 in the output, so the printers must write the short decimal that stands for
    // the float.
    level.bushPropability = 0.1f;
    level.mushroomsPropability = 0.3f;
    level.thiefsPropability = 1.0f;
    level.generateThiefs = true;
    level.thiefsParams = {2, 5};
    level.haveMonster = true;
    level.monsterParams = {3, 6, 7, 20, 4, 2, 11};
    return level;
}

// A level file whose grass is a Boolean[2147483647, 0], which our writer will not write: its
// grass written as [1, 0] and the 1 made 2147483647 in the bytes.
std::vector<uint8_t> EmptyGridLevel() {
    auto graph = engine::nrbf::ReadStream(WriteOk(SoundLevel()));
    EXPECT_TRUE(graph.ok());
    auto& root = std::get<engine::nrbf::ClassObject>(graph->objects[graph->root].body);
    const auto grass = graph->layouts[root.layout].IndexOf("grass").value();
    // The root's grass member is pointed at a new array, and its place is looked up by name in the
    // class layout because members are stored by position.
    root.members[grass] = Value::Reference(graph->AddArray(engine::nrbf::ArrayObject::Rectangular(
        MemberType::Primitive(engine::nrbf::PrimitiveType::Boolean), {1, 0}, {})));
    std::vector<uint8_t> bytes = engine::nrbf::WriteStream(*graph).value();
    // rank 2, lengths 1 and 0, Primitive Boolean
    const std::vector<uint8_t> shape = {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const auto at = std::search(bytes.begin(), bytes.end(), shape.begin(), shape.end());
    EXPECT_NE(at, bytes.end());
    // The match starts at the four bytes of the rank, so the first length is at[4] to at[7].
    // Lengths are little-endian, and FF FF FF 7F reads as 2147483647; the second length stays 0.
    std::fill(at + 4, at + 8, 0xFF);
    at[7] = 0x7F;
    return bytes;
}

TEST_F(DataCommandTest, LevelFileComesBackByteForByteThroughItsJsonForm) {
    std::string text;
    const std::vector<uint8_t> plain = WriteOk(BusyLevel());
    EXPECT_EQ(RoundTrip(plain, &text), plain);
    const json form = json::parse(text);
    // List layouts and the library are noted in the JSON only where they differ from what the
    // writer would produce by itself, so a plain level must show neither key.
    EXPECT_FALSE(form.contains("_lists")) << "lists laid out as our writer does need no note";
    EXPECT_FALSE(form.contains("_library"));
    EXPECT_EQ(form["chipId"][4][4], 307);
    EXPECT_EQ(form["creatorQueue"][0][1], json({1, 801, 502}));
    EXPECT_TRUE(form["creatorQueue"][0][4].is_null());
    // This looks at the raw text because parsing would hide how the number was printed. The comma
    // right after 0.1 rules out further digits.
    EXPECT_NE(text.find("\"bushPropability\": 0.1,"), std::string::npos) << text;
    // Nine values for a board of 9, the first false because BusyLevel takes the tile at (0,0)
    // away. Parsed JSON would not show whether the row stands on one line.
    EXPECT_NE(text.find("    [false, true, true, true, true, true, true, true, true],\n"),
              std::string::npos)
        << "a grid row on one line:\n"
        << text;

    // A file with list capacities, version counters and a library name that the writer would not
    // choose. They are not part of the level itself, so without the two extra keys the bytes could
    // not come back the same.
    LevelFile odd{BusyLevel(), LevelFile::ListLayout{8, 9}, {}, "Older, Version=0.0.0.0"};
    // The layouts are added with (0,3) before (0,1), while the expected JSON array has (0,1)
    // first; arrays compare in order, so the order of the cells is checked too. The list at (0,3)
    // is empty and still keeps its capacity of 4.
    odd.creatorQueueLayouts[{0, 3}] = {4, 6};
    odd.creatorQueueLayouts[{0, 1}] = {3, 3};
    const std::vector<uint8_t> oddBytes = WriteOk(odd);
    EXPECT_EQ(RoundTrip(oddBytes, &text), oddBytes);
    const json oddForm = json::parse(text);
    EXPECT_EQ(oddForm["_lists"],
              json::parse(R"({"creatorQueue": [{"cell": [0, 1], "capacity": 3, "version": 3},
                                               {"cell": [0, 3], "capacity": 4, "version": 6}],
                              "availableChips": {"capacity": 8, "version": 9}})"));
    EXPECT_EQ(oddForm["_library"], "Older, Version=0.0.0.0");
}

TEST_F(DataCommandTest, JsonFormMayLeaveOutWhatANewLevelHasAndCarryComments) {
    const std::string text = R"({
        // the smallest level worth playing
        "boardDim": 8,
        "isTile": [[true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true],
                   [true, true, true, true, true, true, true, true]],
        "availableChips": [1, 2, 3],
        "objective1": [1001, 500], "moves": 10, "star3": 900,
        "_lists": {"availableChips": {"capacity": 4, "version": 3}}
    })";
    const Ran ran = Run({"level-from-json", Write("small.json", text), Path("small.bytes")});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    const auto read = LevelFile::Read(Read(Path("small.bytes")));
    ASSERT_TRUE(read.ok()) << read.error().message;
    // The members missing from the JSON must equal those of a freshly made level of size 8, so the
    // expected level is built from one and given just the values the text names.
    LevelDefinition expected(8);
    expected.isTile.Fill(true);
    expected.availableChips = {1, 2, 3};
    expected.objective1 = {1001, 500};
    expected.moves = 10;
    expected.star3 = 900;
    EXPECT_EQ(read->level, expected);
    // Adding three items to an empty list grows it to 4 slots and counts 3 changes, which is the
    // capacity and version the text gives. A layout equal to that default is not reported as a
    // special one.
    EXPECT_FALSE(read->availableChipsLayout.has_value()) << "the layout Add gives anyway";
}

TEST_F(DataCommandTest, BadInputGetsOneLineOnStderrAndANonZeroExit) {
    const std::string level = Write("level.bytes", WriteOk(SoundLevel()));
    // The text begins with a zero byte, so its length of 9 is given: two control bytes and the
    // seven letters. Without it the string would end at once and the file would be empty.
    const std::string garbage = Write("garbage.bytes", std::string("\x00\x01garbage", 9));
    // A well-formed stream that holds a bare list of integers. It gets past the stream reader and
    // must be turned down by the level reader, which keeps "not a stream" and "not a level" apart.
    Graph list;
    engine::nrbf::ListBuilder lists(list);
    list.root = lists.MakeInt32List({{1, 2}});
    const std::string notALevel = Write("list.bytes", *engine::nrbf::WriteStream(list));

    const json sound = json::parse(Run({"level-to-json", level}).out);
    // Copies the JSON of a sound level, changes one thing and writes it out, so the error can come
    // only from that change. The files are written while the table below is built, before any case
    // runs, so each variant needs a file name of its own.
    const auto variant = [&](const std::string& name, auto change) {
        json form = sound;
        change(form);
        return Write(name, form.dump());
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit;
        std::string message;
    };
    // Exit code 2 stands for a wrong command line, 1 for a command that was understood but failed
    // on its files. The messages are fragments to be found in the error line, not whole lines.
    const std::vector<Case> cases = {
        {"no command", {}, 2, "no command given"},
        {"unknown command", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {"dump without a file", {"dump"}, 2, "wrong number of arguments for dump"},
        {"from-json without output", {"level-from-json", level}, 2, "wrong number"},
        {"missing file", {"dump", Path("nowhere.bytes")}, 1, "nowhere.bytes: can't be read"},
        {"not a stream", {"dump", garbage}, 1, "garbage.bytes: not an MS-NRBF stream"},
        {"not a level", {"level-to-json", notALevel}, 1, "list.bytes: not a level file"},
        {"a level is no JSON", {"level-from-json", level, Path("o")}, 1, "level.bytes: not JSON"},
        {"unknown member",
         {"level-from-json", variant("a.json", [](json& f) { f["movez"] = 3; }), Path("o")},
         1,
         "a.json: unknown member \"movez\""},
        {"ragged grid",
         {"level-from-json", variant("b.json", [](json& f) { f["grass"][3].push_back(true); }),
          Path("o")},
         1,
         "grass row 3 is not an array of 8 cells like row 0"},
        {"wrong type",
         {"level-from-json", variant("c.json", [](json& f) { f["chipId"][1][2] = "red"; }),
          Path("o")},
         1,
         "chipId[1,2] is not a whole number within Int32"},
        {"number beyond Int32",
         {"level-from-json", variant("d.json", [](json& f) { f["moves"] = 4294967296; }),
          Path("o")},
         1,
         "moves is not a whole number"},
        {"float beyond Single",
         {"level-from-json", variant("e.json", [](json& f) { f["bushPropability"] = 1e300; }),
          Path("o")},
         1,
         "bushPropability is not a float"},
        {"capacity below the count",
         {"level-from-json",
          variant("f.json",
                  [](json& f) {
                      // The sound level has 4 available chips, so room for 2 could not hold them.
                      f["_lists"] = {{"availableChips", {{"capacity", 2}}}};
                  }),
          Path("o")},
         1,
         "_lists.availableChips.capacity 2 is below the 4 items"},
        {"layout of a cell without a list",
         {"level-from-json",
          variant("g.json",
                  [](json& f) {
                      // The cell (5,5) has no list in the sound level, and a layout can describe
                      // only a list that exists.
                      f["_lists"] = json::parse(R"({"creatorQueue": [{"cell": [5, 5]}]})");
                  }),
          Path("o")},
         1,
         "_lists.creatorQueue [5,5]: the cell has no list"},
        {"unplayable level",
         {"level-from-json", variant("h.json", [](json& f) { f["chipId"][6][0] = 999; }),
          Path("o")},
         1,
         "h.json: not a playable level: chipId[6,0] is 999, not a chip kind"},
        {"no boardDim",
         {"level-from-json", variant("i.json", [](json& f) { f.erase("boardDim"); }), Path("o")},
         1,
         "boardDim is missing"},
        {"huge boardDim",
         {"level-from-json", variant("j.json", [](json& f) { f["boardDim"] = 2000000000; }),
          Path("o")},
         1,
         "boardDim is 2000000000, outside 8..16"},
        {"an array of 2147483647 x 0",
         {"dump", Write("empty-dimension.bytes", nrbf_test::EmptyDimensionStream())},
         1,
         "empty-dimension.bytes: not an MS-NRBF stream: array length 2147483647 exceeds"},
        {"the same as a level",
         {"level-to-json", Write("empty-dimension.bytes", nrbf_test::EmptyDimensionStream())},
         1,
         "not a level file: array length 2147483647 exceeds"},
        {"a level with a grid of 2147483647 x 0",
         {"level-to-json", Write("empty-grid.bytes", EmptyGridLevel())},
         1,
         "empty-grid.bytes: not a level file: array length 2147483647 exceeds"},
        {"a list's room past what a level file can hold",
         {"level-from-json",
          variant("l.json",
                  [](json& f) {
                      // One list alone goes past the limit of 4194304 values, so the error can
                      // name that list's capacity.
                      f["_lists"] = {{"availableChips", {{"capacity", 5000000}}}};
                  }),
          Path("o")},
         1,
         "_lists.availableChips.capacity 5000000 is more than a level file can hold (4194304 "
         "values)"},
        {"lists' room together past it",
         {"level-from-json",
          variant("m.json",
                  [](json& f) {
                      // Each capacity of 3000000 is under the limit, but together they make
                      // 6000000, so the refusal comes from writing the file and names no single
                      // list. The cell is given an empty list first, since a layout for a cell
                      // without one would be refused for that reason instead.
                      f["creatorQueue"][0][1] = json::array();
                      f["_lists"] = {{"availableChips", {{"capacity", 3000000}}},
                                     {"creatorQueue", {{{"cell", {0, 1}}, {"capacity", 3000000}}}}};
                  }),
          Path("o")},
         1,
         "m.json: can't be written as a level file: more than 4194304 values"},
        {"output folder missing",
         {"level-from-json", variant("k.json", [](json&) {}), Path("no/such/dir/out.bytes")},
         1,
         "out.bytes: can't be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = Run(c.args);
        EXPECT_EQ(ran.exit, c.exit);
        // A failed command leaves stdout empty, so a script that takes its output never gets half
        // a result.
        EXPECT_EQ(ran.out, "");
        // One newline means one line, even where the message passes on an error from a deeper
        // reader.
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix of the line.
        EXPECT_EQ(ran.err.rfind("quillmere-data: ", 0), 0u) << ran.err;
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    }
    // The failing conversions that name "o" as their output share it, so one look after the loop
    // shows that none of them left a file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("o")));

    const Ran help = Run({"help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("quillmere-data level-from-json JSON OUT"), std::string::npos);
}

TEST_F(DataCommandTest, LevelToJsonWarnsAboutWhatItCannotKeepOrTheBoardCannotUse) {
    LevelDefinition unplayable = SoundLevel();
    // A level the file format can hold but the board can't use. Going to JSON this is a warning
    // with exit code 0, so that such a file can still be looked at, while level-from-json refuses
    // an unplayable level.
    unplayable.star3 = 0;
    std::vector<uint8_t> bytes = WriteOk(unplayable);
    bytes.insert(bytes.end(), {0x0B, 0x00, 0x00});  // the tail of an older, longer file
    const Ran ran = Run({"level-to-json", Write("old.bytes", bytes)});
    EXPECT_EQ(ran.exit, 0) << ran.err;
    // The whole of stdout must parse as JSON, which holds only if the warnings go to stderr.
    EXPECT_EQ(json::parse(ran.out)["star3"], 0);
    EXPECT_NE(ran.err.find("quillmere-data: warning: " + Path("old.bytes") + ": star3 is 0"),
              std::string::npos)
        << ran.err;
    EXPECT_NE(ran.err.find("the 3 bytes after the stream's end are not kept"), std::string::npos)
        << ran.err;
}

TEST_F(DataCommandTest, DumpPrintsAnyStreamWithItsReferencesResolved) {
    LevelDefinition level = BusyLevel();
    const Ran ran = Run({"dump", Write("level.bytes", WriteOk(level))});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    const json root = json::parse(ran.out)["root"];
    EXPECT_EQ(root["$class"], "LevelDefinition");
    EXPECT_EQ(root["$library"], LevelFile::kGameLibrary);
    EXPECT_EQ(root["boardDim"], 9);
    EXPECT_EQ(root["isTile"]["$array"], "Boolean[9,9]");
    EXPECT_EQ(root["isTile"]["elements"][0][0], false);
    EXPECT_EQ(root["bushPropability"], 0.1);
    const json& queue = root["creatorQueue"]["elements"][0];
    // A list is dumped as it is stored: its _items array has the full capacity of 4, so a spare 0
    // follows the three items, and _size tells how many of them count.
    EXPECT_EQ(queue[1]["_items"]["elements"], json({1, 801, 502, 0}));
    EXPECT_EQ(queue[1]["_size"], 3);
    // Two empty lists share one empty _items array: printed once, then referred to.
    const json& shared = queue[2]["_items"];
    EXPECT_EQ(shared["elements"], json::array());
    // The comparison takes in the whole object, so the second list's _items must be a bare
    // reference with no copy of the elements beside it.
    EXPECT_EQ(queue[3]["_items"], json({{"$ref", shared["$id"]}}));
}

TEST_F(DataCommandTest, DumpShowsTheStateFilesOfTheSyncAndTheAnalytics) {
    TransactionsQueue queue;
    // The timestamp is far beyond the range of Int32, so the dump has to carry 64-bit numbers
    // without loss.
    queue.timestamp = 1'709'899'200'123;
    queue.levels = {4, 9};
    queue.DaylyRewardStateEvent(3, 1, 638'400'000'000'000'000, 0);
    // Both members now hold the same snapshot. It must be written as one object, printed in full
    // under the first member and as a reference to its $id under the second.
    queue.daylyRewardStateInRequest = queue.daylyRewardState;
    const auto queueBytes = TransactionsQueueFile::Write(queue, {});
    ASSERT_TRUE(queueBytes.ok()) << queueBytes.error().message;
    const Ran queueRan = Run({"dump", Write("transactions1.dat", queueBytes.value())});
    ASSERT_EQ(queueRan.exit, 0) << queueRan.err;
    const json root = json::parse(queueRan.out)["root"];
    EXPECT_EQ(root["$class"], "TransactionsQueue");
    EXPECT_EQ(root["timestamp"], 1'709'899'200'123);
    // Two levels lie in an array with room for 4, so two zeros follow them.
    EXPECT_EQ(root["levels"]["_items"]["elements"], json({4, 9, 0, 0}));
    EXPECT_EQ(root["daylyRewardState"]["day"], 3);
    EXPECT_EQ(root["daylyRewardStateInRequest"], json({{"$ref", root["daylyRewardState"]["$id"]}}))
        << "one snapshot, held twice";
    EXPECT_EQ(root["missionState"], nullptr);

    // A single true among the three flags and a number after them: a member read from the wrong
    // place would change one of the values checked below.
    const auto analyticsBytes = AnalyticsProfileFile::Write({false, true, false, 2});
    ASSERT_TRUE(analyticsBytes.ok()) << analyticsBytes.error().message;
    const Ran analyticsRan = Run({"dump", Write("analyticsProfile1.dat", analyticsBytes.value())});
    ASSERT_EQ(analyticsRan.exit, 0) << analyticsRan.err;
    const json analytics = json::parse(analyticsRan.out)["root"];
    EXPECT_EQ(analytics["$class"], "AnalyticsProfile");
    EXPECT_EQ(analytics["first10MinutesReported"], true);
    EXPECT_EQ(analytics["experiment"], 2);
}

TEST_F(DataCommandTest, DumpEndsCyclesAndLongChainsWithoutRunningAway) {
    // A chain of 200 nodes whose last node points back at the first.
    Graph graph;
    const auto library = graph.AddLibrary("Test");
    const auto node =
        graph.AddLayout({"Node",
                         library,
                         {{"value", MemberType::Primitive(engine::nrbf::PrimitiveType::Int32)},
                          {"next", MemberType::Class("Node", library)},
                          {"tag", MemberType::Object()}}});
    std::vector<engine::nrbf::ObjectIndex> nodes;
    for (int i = 0; i < 200; ++i) {
        // The next member starts as null because the following node does not exist yet; the second
        // loop fills it in once all the indices are known.
        nodes.push_back(graph.AddClass(node, {Value::Int32(i), Value(), Value::Int64(i)}));
    }
    for (int i = 0; i < 200; ++i) {
        // Node 0 points at 1 and so on, and (199 + 1) % 200 is 0, which closes the ring.
        std::get<engine::nrbf::ClassObject>(graph.objects[nodes[i]].body).members[1] =
            Value::Reference(nodes[(i + 1) % 200]);
    }
    graph.root = nodes[0];
    const auto bytes = engine::nrbf::WriteStream(graph);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;

    const Ran ran = Run({"dump", Write("chain.bytes", *bytes)});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    const json dump = json::parse(ran.out);
    // The dump nests only so far and puts the rest of a long chain under "deeper", so 200 nodes
    // must produce that key.
    ASSERT_TRUE(dump.contains("deeper"));
    // The tag is declared as a plain object, so its declaration does not tell its type. The dump
    // therefore wraps the value with the name of its primitive, where the declared Int32 member is
    // printed as a bare number.
    EXPECT_EQ(dump["root"]["tag"], json({{"$primitive", "Int64"}, {"value", 0}}));
    // Every node is printed in full exactly once, in place or under "deeper"; the way back to
    // the first node is a reference.
    std::vector<int> seen;
    // Starts from the root and the pieces under "deeper" and follows next wherever the node is
    // nested in place. A list of pending nodes does this without recursion.
    std::vector<json> pending = {dump["root"]};
    for (const json& deeper : dump["deeper"]) {
        pending.push_back(deeper);
    }
    json backToFirst;
    while (!pending.empty()) {
        json n = pending.back();
        pending.pop_back();
        seen.push_back(n["value"].get<int>());
        // A reference ends this piece of the chain: either the next node is printed elsewhere and
        // already pending, or this is node 199 pointing back at the start. Only the latter is
        // kept, for the check at the end.
        if (n["next"].contains("$ref")) {
            if (n["value"] == 199) {
                backToFirst = n["next"];
            }
        } else {
            pending.push_back(n["next"]);
        }
    }
    std::sort(seen.begin(), seen.end());
    // With 200 values and no two neighbours equal after sorting, no node was left out in favour of
    // one printed twice.
    ASSERT_EQ(seen.size(), 200u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(backToFirst, json({{"$ref", dump["root"]["$id"]}}));
}

}  // namespace

namespace {

// Nesting an array with a dimension of 0 prints the other dimensions' lengths in empty rows:
// two billion of them for an int[2147483647, 0]. Both printers print it flat, as [].
TEST_F(DataCommandTest, PrintersPrintAnEmptyDimensionFlat) {
    // The graph is built in memory and given to the printer directly, because the dump command
    // turns a stream with such a length down while reading and would never reach the printing.
    Graph graph;
    graph.root = graph.AddArray(engine::nrbf::ArrayObject::Rectangular(
        MemberType::Primitive(engine::nrbf::PrimitiveType::Int32), {2147483647, 0}, {}));
    const json dumped = NrbfJson::Dump(graph);
    // The lengths are still told in the type text, so printing the elements as [] does not hide
    // the shape.
    EXPECT_EQ(dumped["root"]["$array"], "Int32[2147483647,0]");
    EXPECT_EQ(dumped["root"]["elements"], json::array());

    LevelFile file{SoundLevel(), std::nullopt, {}, {}};
    // One grid has rows without columns and the other columns without rows, so both orders of the
    // empty dimension are printed. Neither takes up memory for cells, as the product of the
    // lengths is 0.
    file.level.grass = Array2D<bool>(2147483647, 0);
    file.level.creatorQueue = Array2D<std::optional<std::vector<int32_t>>>(0, 2147483647);
    const json form = LevelJson::ToJson(file);
    EXPECT_EQ(form["grass"], json::array());
    EXPECT_EQ(form["creatorQueue"], json::array());
}

}  // namespace
