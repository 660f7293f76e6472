/*
 * Feeds hand-assembled byte streams to ReadStream and checks the graph or the error that comes
 * back. Valid streams are checked member by member and, in most cases, written again with
 * WriteStream to compare bytes, which catches details the getters do not show. Malformed streams
 * come as table rows holding a message fragment and, for many, the byte offset where the fault
 * must be reported. Two broader tests cut every valid stream at each length and change its bytes
 * one at a time, so a stream added to EveryValidStream gets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;

// Marks a row whose error offset is not compared. It is the largest size_t, which no real offset
// in these small streams can reach.
constexpr size_t kAnyOffset = static_cast<size_t>(-1);

// Two Nodes that refer to each other, and to one array defined before both of them: an order
// BinaryFormatter never writes, but the format allows.
std::vector<uint8_t> CycleStream() {
    // The header names id 1 as root although the array with id 5 comes first, so a reader that
    // took the first object as the root would fail.
    Bytes b;
    b.Header();
    b.Library();
    b.U8(0x0F).I32(5).I32(2).U8(0x08).I32(10).I32(20);  // ArraySinglePrimitive id 5
    // Node id 1: next → 3 (forward), values → 5 (backward)
    b.U8(0x05).I32(1).Str("Node").I32(2).Str("next").Str("values");
    // The first member is a class, so its type carries a name and a library id; the second is a
    // primitive array and carries just the element type. The last number is the library of Node
    // itself.
    b.Raw({0x04, 0x07}).Str("Node").I32(2).U8(0x08).I32(2);
    b.U8(0x09).I32(3).U8(0x09).I32(5);
    // Node id 3: next → 1, the root again
    b.U8(0x01).I32(3).I32(1);
    // Values of the second Node follow the member order of the first one's metadata: next, then
    // values.
    b.U8(0x09).I32(1).U8(0x09).I32(5);
    b.U8(0x0B);
    return b.bytes;
}

// Every primitive type once, boxed in an object[], plus a string long enough for a two-byte
// length prefix.
std::vector<uint8_t> PrimitivesStream() {
    Bytes b;
    b.Header();
    // The 18 elements are 17 boxed primitives and the string at the end. The length must change
    // together with the rows below.
    b.U8(0x10).I32(1).I32(18);                       // ArraySingleObject id 1
    b.Raw({0x08, 0x01, 0x01});                       // Boolean true
    b.Raw({0x08, 0x01, 0x02});                       // Boolean stored as 2: still true, and kept
    b.Raw({0x08, 0x02, 0xFF});                       // Byte
    b.Raw({0x08, 0x03, 0xC3, 0xA9});                 // Char U+00E9
    b.Raw({0x08, 0x03, 0xE2, 0x82, 0xAC});           // Char U+20AC
    b.Raw({0x08, 0x05}).Str("12.50");                // Decimal, as text
    b.Raw({0x08, 0x06}).U64(0x3FF8000000000000ull);  // Double 1.5
    b.Raw({0x08, 0x07, 0xFE, 0xFF});                 // Int16 -2
    b.Raw({0x08, 0x08}).I32(-1);                     // Int32
    b.Raw({0x08, 0x09}).U64(0x0102030405060708ull);  // Int64
    b.Raw({0x08, 0x0A, 0xFD});                       // SByte -3
    b.Raw({0x08, 0x0B, 0x00, 0x00, 0x00, 0x40});     // Single 2.0
    b.Raw({0x08, 0x0C}).U64(~0ull);                  // TimeSpan -1 tick
    // The top two bits hold the kind and the other 62 the ticks, so 0x4000000000000001 is kind 1
    // (UTC) with 1 tick.
    b.Raw({0x08, 0x0D}).U64(0x4000000000000001ull);  // DateTime, 1 tick, UTC
    b.Raw({0x08, 0x0E, 0x34, 0x12});                 // UInt16
    b.Raw({0x08, 0x0F, 0x78, 0x56, 0x34, 0x12});     // UInt32
    b.Raw({0x08, 0x10}).U64(~0ull);                  // UInt64
    // The length 200 does not fit in 7 bits: the low bits are 72, stored as 0xC8 with the high bit
    // set, and the next byte 1 adds 128.
    b.U8(0x06).I32(2).Raw({0xC8, 0x01});             // BinaryObjectString, 200 bytes
    b.bytes.insert(b.bytes.end(), 200, 'q');
    b.U8(0x0B);
    return b.bytes;
}

// ClassWithMembers and SystemClassWithMembers: no member types, every value is a record.
std::vector<uint8_t> UntypedStream() {
    Bytes b;
    b.Header();
    b.Library();
    // After the member names comes only the library id. With no types listed, each value must say
    // what it is, so the integer below starts with 0x08 and its primitive type.
    b.U8(0x03).I32(1).Str("Loose").I32(3).Str("n").Str("s").Str("t").I32(2);
    b.Raw({0x08, 0x08}).I32(5);
    b.U8(0x06).I32(3).Str("z");
    b.U8(0x09).I32(4);
    // A system class record has no library id. It follows the reference to id 4, so that reference
    // points forward.
    b.U8(0x02).I32(4).Str("System.Thing").I32(1).Str("v");
    b.Raw({0x08, 0x01, 0x01});
    b.U8(0x0B);
    return b.bytes;
}

// The truncation and mutation tests go through this list. A stream placed here must be valid as a
// whole and end with its MessageEnd, because the truncation test expects each shorter prefix to
// fail.
std::vector<nrbf_test::NamedStream> EveryValidStream() {
    auto streams = nrbf_test::AllStreams();
    streams.push_back({"Cycle", CycleStream()});
    streams.push_back({"Primitives", PrimitivesStream()});
    streams.push_back({"Untyped", UntypedStream()});
    return streams;
}

TEST(NrbfReader, ResolvesReferencesForwardBackwardAndAroundCycles) {
    const auto read = ReadStream(CycleStream());
    ASSERT_TRUE(read.ok()) << read.error().message;
    const Graph& g = *read;
    const ClassObject* root = g.ClassAt(g.root);
    ASSERT_NE(root, nullptr);
    const Value next = *g.FindMember(*root, "next");
    const ClassObject* other = g.ClassAt(next);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(g.FindMember(*other, "next")->reference(), g.root);
    // Comparing the two values compares references, so this proves that both Nodes share one array
    // and not two arrays with equal contents.
    EXPECT_EQ(*g.FindMember(*root, "values"), *g.FindMember(*other, "values"));
    EXPECT_EQ(AsInt32s(*g.ArrayAt(*g.FindMember(*root, "values"))), (std::vector<int32_t>{10, 20}));

    // The writer follows the cycle once: the rewritten stream reads back to the same shape.
    const auto written = WriteStream(g);
    // The bytes are not compared here, only the shape, since the input puts the shared array ahead
    // of the root.
    ASSERT_TRUE(written.ok()) << written.error().message;
    const auto reread = ReadStream(*written);
    ASSERT_TRUE(reread.ok()) << reread.error().message;
    const ClassObject* rereadRoot = reread->ClassAt(reread->root);
    const ClassObject* rereadOther = reread->ClassAt(*reread->FindMember(*rereadRoot, "next"));
    ASSERT_NE(rereadOther, nullptr);
    EXPECT_EQ(reread->FindMember(*rereadOther, "next")->reference(), reread->root);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeAndKeepsItsBits) {
    const auto read = ReadStream(PrimitivesStream());
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto& e = read->ArrayAt(read->root)->elements;
    ASSERT_EQ(e.size(), 18u);
    EXPECT_EQ(e[0].AsBoolean(), true);
    EXPECT_EQ(e[1].AsBoolean(), true);
    EXPECT_EQ(e[2].AsByte(), 0xFF);
    EXPECT_EQ(e[3].AsChar(), U'\u00E9');
    EXPECT_EQ(e[4].AsChar(), U'\u20AC');
    EXPECT_EQ(*read->DecimalText(e[5]), "12.50");
    EXPECT_EQ(e[6].AsDouble(), 1.5);
    EXPECT_EQ(e[7].AsInt16(), -2);
    EXPECT_EQ(e[8].AsInt32(), -1);
    EXPECT_EQ(e[8].AsInt64(), std::nullopt) << "typed getters do not convert";
    EXPECT_EQ(e[9].AsInt64(), 0x0102030405060708);
    EXPECT_EQ(e[10].AsSByte(), -3);
    EXPECT_EQ(e[11].AsSingle(), 2.0f);
    EXPECT_EQ(e[12].AsTimeSpan(), -1);
    EXPECT_EQ(e[13].AsDateTime()->kind(), DateTimeKind::Utc);
    EXPECT_EQ(e[13].AsDateTime()->ticks(), 1);
    EXPECT_EQ(e[14].AsUInt16(), 0x1234);
    EXPECT_EQ(e[15].AsUInt32(), 0x12345678u);
    EXPECT_EQ(e[16].AsUInt64(), ~0ull);
    EXPECT_EQ(*read->StringAt(e[17]), std::string(200, 'q'));

    const auto written = WriteStream(*read);
    ASSERT_TRUE(written.ok()) << written.error().message;
    // Comparing bytes covers what the getters hide: the Boolean stored as 2 reads as true like the
    // one stored as 1, but must be written as 2 again.
    EXPECT_EQ(*written, PrimitivesStream());
}

TEST(NrbfReader, ReadsClassRecordsWithoutMemberTypes) {
    const auto read = ReadStream(UntypedStream());
    ASSERT_TRUE(read.ok()) << read.error().message;
    const ClassObject* root = read->ClassAt(read->root);
    ASSERT_NE(root, nullptr);
    // The layout has to remember that it came without member types, or the writer could not choose
    // the same record codes for the comparison at the end.
    EXPECT_FALSE(read->LayoutOf(*root).typed);
    EXPECT_EQ(read->FindMember(*root, "n")->AsInt32(), 5);
    EXPECT_EQ(*read->StringAt(*read->FindMember(*root, "s")), "z");
    const ClassObject* thing = read->ClassAt(*read->FindMember(*root, "t"));
    ASSERT_NE(thing, nullptr);
    EXPECT_FALSE(read->LayoutOf(*thing).library.has_value());
    EXPECT_EQ(read->FindMember(*thing, "v")->AsBoolean(), true);
    const auto written = WriteStream(*read);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(*written, UntypedStream());
}

TEST(NrbfReader, StopsAtTheMessageEndAndIgnoresAnOlderTail) {
    for (const auto& stream : nrbf_test::AllStreams()) {
        SCOPED_TRACE(stream.name);
        // What an in-place rewrite of a longer file leaves behind: the rest of the old stream.
        std::vector<uint8_t> file = stream.bytes;
        const auto longer = nrbf_test::SampleStream();
        // The header is 17 bytes long, so starting at byte 10 drops the tail in the middle of one.
        // It cannot be read as a second stream, and a reader that went on past the MessageEnd
        // would meet nonsense.
        file.insert(file.end(), longer.begin() + 10, longer.end());
        file.insert(file.end(), {0xFF, 0x63, 0x00});
        const auto read = ReadStream(file);
        ASSERT_TRUE(read.ok()) << read.error().message;
        // The output equals the stream without its tail, so the leftover bytes do not reach the
        // graph.
        EXPECT_EQ(*WriteStream(*read), stream.bytes);
    }
}

// One stream that must be refused: a name for the trace, the expected offset, a fragment of the
// message and the limits to read it with. Rows that leave out the limits use the defaults.
struct Malformed {
    std::string name;
    std::vector<uint8_t> bytes;
    size_t offset;
    std::string message;
    ReaderLimits limits = {};
};

// A class record "P" of one member of type `memberType` in library 2; its values follow.
Bytes OneMemberClass(uint8_t memberType) {
    Bytes b;
    b.Header().Library();
    b.U8(0x05).I32(1).Str("P").I32(1).Str("m").U8(memberType);
    // A primitive member type needs one more byte to say which primitive it is; 0x08 is Int32.
    if (memberType == 0x00) {
        b.U8(0x08);
    }
    // The library id closes the class metadata, so the size of the returned stream is the offset
    // where the member's value starts. Rows use that as the expected position.
    return b.I32(2);
}

// Most rows take b.size() just before the faulty bytes, which gives the expected offset without
// counting by hand. They then close with 0x0B, so that a missing end is not what gets reported.
std::vector<Malformed> MalformedStreams() {
    std::vector<Malformed> rows;
    rows.push_back({"empty input", {}, 0, "stream ends inside the stream header"});
    rows.push_back({"no header", {0x0B}, 0, "does not start with a SerializedStreamHeader"});
    {
        Bytes b;
        // The major version stands after the record code, the root id and the header id: 1 + 4 + 4
        // = 9, the expected offset.
        b.U8(0x00).I32(1).I32(-1).I32(2).I32(0).U8(0x0B);
        rows.push_back({"version 2.0", b.bytes, 9, "unsupported format version 2.0"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        b.U8(0x63).U8(0x0B);
        rows.push_back({"unknown record type", b.bytes, at, "unknown record type 99"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        b.U8(0x15).U8(0x0B);
        rows.push_back({"method call", b.bytes, at, "MethodCall is not supported"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        b.U8(0x0A).U8(0x0B);
        rows.push_back({"null between objects", b.bytes, at, "ObjectNull record not allowed"});
    }
    {
        Bytes b;
        b.Header().U8(0x06).I32(1).Str("a");
        const size_t at = b.size();
        b.U8(0x06).I32(1).Str("b").U8(0x0B);
        rows.push_back({"duplicate object id", b.bytes, at, "duplicate object id 1"});
    }
    {
        Bytes b;
        b.Header().Library();
        const size_t at = b.size();
        b.Library().U8(0x06).I32(1).Str("a").U8(0x0B);
        rows.push_back({"duplicate library id", b.bytes, at, "duplicate library id 2"});
    }
    {
        Bytes b = OneMemberClass(0x01);
        const size_t at = b.size();
        // An id may be defined after it is used, so this fault is certain only once the whole
        // stream has been read. The error must still point back at the reference record.
        b.U8(0x09).I32(9).U8(0x0B);
        rows.push_back({"unresolved reference", b.bytes, at, "reference to object id 9"});
    }
    {
        Bytes b;
        // Offset 1 is the root id inside the header, right after the record code, and not the
        // place where the stream ends.
        b.Header(5).U8(0x06).I32(1).Str("a").U8(0x0B);
        rows.push_back({"root never defined", b.bytes, 1, "root id 5"});
    }
    {
        auto bytes = nrbf_test::SampleStream();
        bytes.pop_back();
        rows.push_back({"no message end", bytes, bytes.size(), "ends before its MessageEnd"});
    }
    {
        Bytes b;
        b.Header().U8(0x06).I32(1);
        const size_t at = b.size();
        // Four bytes of 0xFF give 28 set bits and the 0x07 adds three more, which makes 2^31 - 1 =
        // 2147483647. The encoding is valid, so only the comparison with the bytes left can refuse
        // it.
        b.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Str("short").U8(0x0B);
        rows.push_back({"huge string length", b.bytes, at, "length 2147483647 of a string"});
    }
    {
        Bytes b;
        b.Header().U8(0x06).I32(1);
        const size_t at = b.size();
        // The fifth byte still has its high bit set and so asks for a sixth, while a length has at
        // most five.
        b.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).U8(0x0B);
        rows.push_back({"six-byte length", b.bytes, at, "malformed length"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        // The record code and the id take 5 bytes, so the offset at + 5 is the length field
        // itself.
        b.U8(0x0F).I32(1).I32(0x7FFFFFFF).U8(0x08).I32(0).U8(0x0B);
        rows.push_back(
            {"huge primitive array", b.bytes, at + 5, "array length 2147483647 exceeds"});
    }
    {
        // Each length is within the bytes left (the old tail after the end counts), the
        // elements are not.
        Bytes b;
        b.Header();
        const size_t at = b.size();
        b.U8(0x0F).I32(1).I32(1000).U8(0x08).I32(0).U8(0x0B);
        // The padding makes the count 1000 pass as a number of bytes, but 1000 Int32 values need
        // 4000. The check has to multiply by the element size.
        b.bytes.resize(b.size() + 1000);
        rows.push_back({"primitive array past the bytes", b.bytes, at, "1000 elements exceeds"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        // 2048 * 2048 * 2048 is 2^33, which wraps to 0 in 32 bits, so the product must be checked
        // in a wider type or before each step. The padding below keeps each single length within
        // the bytes left.
        b.U8(0x07).I32(1).U8(0x02).I32(3).I32(2048).I32(2048).I32(2048).Raw({0x00, 0x08});
        b.U8(0x0B);
        b.bytes.resize(b.size() + 2048);
        rows.push_back({"rectangular size overflow", b.bytes, at, "more than 2^31 elements"});
    }
    {
        Bytes b;
        b.Header().U8(0x10).I32(1);
        const size_t at = b.size();
        b.I32(-1).U8(0x0B);
        rows.push_back({"negative array length", b.bytes, at, "negative array length -1"});
    }
    {
        Bytes b;
        b.Header().Library().U8(0x05).I32(1).Str("P");
        const size_t at = b.size();
        b.I32(0x40000000).U8(0x0B);
        rows.push_back({"huge member count", b.bytes, at, "member count 1073741824 exceeds"});
    }
    {
        Bytes b;
        b.Header().U8(0x10).I32(1).I32(2);
        const size_t at = b.size();
        // The run is larger than the array's two slots. It must be refused before 1000 nulls are
        // stored.
        b.U8(0x0E).I32(1000).U8(0x0B);
        rows.push_back({"null run overruns array", b.bytes, at, "run of 1000 nulls overruns"});
    }
    {
        Bytes b = OneMemberClass(0x02);
        const size_t at = b.size();
        // A null run stands for several array elements, while a member takes exactly one value, so
        // even a class whose member may be null cannot use it.
        b.Raw({0x0D, 0x02}).U8(0x0B);
        rows.push_back({"null run as a member", b.bytes, at,
                        "ObjectNullMultiple256 record not allowed as a class member"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        b.U8(0x01).I32(1).I32(7).U8(0x0B);
        rows.push_back({"unknown metadata id", b.bytes, at, "metadata id 7"});
    }
    {
        Bytes b;
        b.Header();
        const size_t at = b.size();
        // The class has no members, so the library id is the only fault. The offset expected is
        // the start of the record and not the id field.
        b.U8(0x05).I32(1).Str("P").I32(0).I32(9).U8(0x0B);
        rows.push_back({"undefined library", b.bytes, at, "library id 9"});
    }
    {
        Bytes b;
        b.Header().U8(0x0F).I32(1).I32(1);
        const size_t at = b.size();
        // The offset is that of the type byte, after the array's id and length.
        b.U8(0x04).I32(0).U8(0x0B);
        rows.push_back({"invalid primitive type", b.bytes, at, "invalid primitive type 4"});
    }
    {
        Bytes b;
        b.Header().Library().U8(0x05).I32(1).Str("P").I32(1).Str("m");
        const size_t at = b.size();
        b.U8(0x08).I32(2).U8(0x0B);
        rows.push_back({"invalid member type", b.bytes, at, "invalid member type 8"});
    }
    {
        Bytes b;
        b.Header().U8(0x10).I32(1).I32(1).Raw({0x08, 0x03});
        const size_t at = b.size();
        b.Raw({0xC0, 0x80}).U8(0x0B);  // overlong NUL
        rows.push_back({"overlong UTF-8 Char", b.bytes, at, "invalid UTF-8 Char"});
    }
    {
        Bytes b;
        b.Header().U8(0x07).I32(1).U8(0x02);
        const size_t at = b.size();
        b.I32(0).Raw({0x00, 0x08}).U8(0x0B);
        rows.push_back({"rank 0", b.bytes, at, "invalid array rank 0"});
    }
    {
        // Each value of `next` is a nested ClassWithId whose own `next` nests the next one.
        Bytes b = OneMemberClass(0x02);
        size_t at = 0;
        for (int depth = 1; depth <= 100; ++depth) {
            if (depth == 65) {
                at = b.size();
            }
            // Each record takes metadata from the root class, id 1, and uses its own negative id,
            // so none of them is a duplicate. The 64 records below the root are accepted and the
            // 65th is refused, at its first byte.
            b.U8(0x01).I32(-depth).I32(1);
        }
        b.U8(0x0A).U8(0x0B);
        rows.push_back({"nesting bomb", b.bytes, at, "records nested deeper than 64"});
    }
    // Each of these two rows lowers one limit and keeps the default for the other, so the message
    // shows which limit stopped the reader. Their offsets are left open.
    rows.push_back({"object cap", nrbf_test::SampleStream(), kAnyOffset, "more than 3 objects",
                    ReaderLimits{3, ReaderLimits{}.maxValues, 64}});
    rows.push_back({"value cap", nrbf_test::SampleStream(), kAnyOffset, "more than 8 values",
                    ReaderLimits{ReaderLimits{}.maxObjects, 8, 64}});
    return rows;
}

TEST(NrbfReader, RejectsMalformedStreamsSayingWhatAndWhere) {
    for (const auto& row : MalformedStreams()) {
        SCOPED_TRACE(row.name);
        const auto read = ReadStream(row.bytes, row.limits);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(row.message), std::string::npos)
            << read.error().message;
        if (row.offset != kAnyOffset) {
            EXPECT_EQ(read.error().offset, row.offset) << read.error().message;
        }
        // The text must name the same position as the offset field, since a person may see only
        // the message. This holds for rows with an open offset too.
        EXPECT_NE(read.error().message.find(" at byte " + std::to_string(read.error().offset)),
                  std::string::npos)
            << read.error().message;
    }
}

TEST(NrbfReader, RejectsEveryTruncation) {
    for (const auto& stream : EveryValidStream()) {
        SCOPED_TRACE(stream.name);
        for (size_t length = 0; length < stream.bytes.size(); ++length) {
            // A copy of the exact size makes the vector end where the prefix ends. The loop stops
            // one short of the full length, which is the valid stream.
            const std::vector<uint8_t> prefix(stream.bytes.begin(), stream.bytes.begin() + length);
            const auto read = ReadStream(prefix);
            ASSERT_FALSE(read.ok()) << "prefix of " << length << " bytes was accepted";
            // An error cannot lie past the data it was given; an offset equal to the length means
            // the reader ran out of bytes.
            EXPECT_LE(read.error().offset, length) << read.error().message;
        }
    }
}

// Whatever a damaged file holds, the reader answers, and whatever it accepts the writer turns
// into a stream that reads back and writes to the same bytes again.
TEST(NrbfReader, SurvivesEveryByteMutated) {
    for (const auto& stream : EveryValidStream()) {
        SCOPED_TRACE(stream.name);
        for (size_t at = 0; at < stream.bytes.size(); ++at) {
            const uint8_t original = stream.bytes[at];
            // The four changes flip the lowest bit, flip the highest bit, clear the byte and fill
            // it. They turn codes into their neighbours, change signs and length prefixes, and
            // produce zero and extreme values.
            for (const uint8_t mutated : {uint8_t(original ^ 0x01), uint8_t(original ^ 0x80),
                                          uint8_t(0x00), uint8_t(0xFF)}) {
                if (mutated == original) {
                    continue;
                }
                std::vector<uint8_t> bytes = stream.bytes;
                bytes[at] = mutated;
                const auto read = ReadStream(bytes);
                if (!read.ok()) {
                    // A refusal is a fine answer for a damaged stream. What counts is that the
                    // reader returns at all.
                    continue;
                }
                const auto written = WriteStream(*read);
                if (!written.ok()) {
                    continue;
                }
                const auto reread = ReadStream(*written);
                ASSERT_TRUE(reread.ok()) << "byte " << at << ": " << reread.error().message;
                const auto rewritten = WriteStream(*reread);
                ASSERT_TRUE(rewritten.ok()) << "byte " << at << ": " << rewritten.error().message;
                // The mutated input is not the yardstick, as the writer may number or order things
                // in its own way. Its first output is, and a second pass must not change it.
                EXPECT_EQ(*rewritten, *written) << "byte " << at;
            }
        }
    }
}

}  // namespace

// A length is refused when the bytes left could not hold that many elements: an empty
// dimension makes any other one cost nothing to claim. One-dimensional arrays of objects and
// strings are the exception, since BinaryFormatter writes their nulls in runs (a billion in
// five bytes); the values limit bounds those.
TEST(NrbfReader, RefusesAnyLengthBeyondTheBytesLeftWhateverTheShape) {
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* refusal;  // nullptr: read
    };
    // Builds a BinaryArray of the given array type with one length per dimension. The types with
    // offsets also need one lower bound per dimension after the lengths, and bounds adds those as
    // zeros. The element type and null run at the end are the same for each call.
    const auto binaryArray = [](uint8_t type, std::vector<int32_t> lengths, bool bounds) {
        Bytes b;
        b.Header().U8(0x07).I32(1).U8(type).I32(static_cast<int32_t>(lengths.size()));
        for (const int32_t length : lengths) {
            b.I32(length);
        }
        for (size_t i = 0; bounds && i < lengths.size(); ++i) {
            b.I32(0);
        }
        return b.U8(0x02).U8(0x0E).I32(1000).U8(0x0B).bytes;  // Object elements, 1000 nulls
    };
    std::vector<Row> rows;
    rows.push_back({"int[2147483647, 0] in 38 bytes", nrbf_test::EmptyDimensionStream(),
                    "array length 2147483647 exceeds"});
    // Pins the size that the row's name states: 17 bytes of header, 20 of array record and the
    // MessageEnd.
    ASSERT_EQ(rows.back().bytes.size(), 38u);
    rows.push_back({"int[]", Bytes().Header().U8(0x0F).I32(1).I32(1000).U8(0x08).U8(0x0B).bytes,
                    "array length 1000 exceeds"});
    rows.push_back({"jagged", binaryArray(0x01, {1000}, false), "array length 1000 exceeds"});
    // The product of 0, 1000 and 5 is 0, so a check on the total would let this through. The 1000
    // has to be refused by itself, even though it comes after the zero.
    rows.push_back({"rectangular with a dimension 0", binaryArray(0x02, {0, 1000, 5}, false),
                    "array length 1000 exceeds"});
    rows.push_back({"rectangular with offsets and a dimension 0",
                    binaryArray(0x05, {1000, 0}, true), "array length 1000 exceeds"});
    rows.push_back({"object[] of a null run",
                    Bytes().Header().U8(0x10).I32(1).I32(1000).U8(0x0E).I32(1000).U8(0x0B).bytes,
                    nullptr});
    rows.push_back({"string[] of a null run",
                    Bytes().Header().U8(0x11).I32(1).I32(1000).U8(0x0E).I32(1000).U8(0x0B).bytes,
                    nullptr});
    // An offset alone does not end the exception for one-dimensional arrays: the run of 1000 nulls
    // fills the array exactly.
    rows.push_back({"object[] with an offset", binaryArray(0x03, {1000}, true), nullptr});
    Bytes empty;
    // An empty dimension is allowed when the other length is modest: 3 is less than the 7 bytes
    // that follow it.
    empty.Header().U8(0x07).I32(1).U8(0x02).I32(2).I32(3).I32(0).U8(0x00).U8(0x08).U8(0x0B);
    rows.push_back({"int[3, 0]", empty.bytes, nullptr});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = ReadStream(row.bytes);
        if (!row.refusal) {
            ASSERT_TRUE(read.ok()) << read.error().message;
            // What the reader takes, the writer writes as it was.
            EXPECT_EQ(WriteStream(*read).value(), row.bytes);
            continue;
        }
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(row.refusal), std::string::npos)
            << read.error().message;
    }
}

// .NET decodes a name before it looks for the member or class: one that is not UTF-8 makes
// the file unreadable, not a member of another name that an older layout would lack.
TEST(NrbfReader, RefusesClassAndMemberNamesThatAreNotUtf8) {
    // Makes a class with one class-typed member, so a name can be spoiled in any of three places
    // while the rest of the stream stays valid. The member's value is null, so the class it names
    // need not be defined.
    const auto oneMember = [](std::string_view className, std::string_view member,
                              std::string_view memberClass) {
        Bytes b;
        b.Header().Library();
        b.U8(0x05).I32(1).Str(className).I32(1).Str(member).U8(0x04).Str(memberClass).I32(2);
        return b.I32(2).U8(0x0A).U8(0x0B).bytes;  // library 2, then the member: null
    };
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The literals are split after an escape because a hex escape takes in all hex digits that
    // follow, and the e or b would become part of it. 0xEC and 0xCC start sequences of several
    // bytes, but the letter after them does not continue one. 0xC0 0xAF is a slash in two bytes
    // where one is enough.
    const std::vector<Row> rows = {
        {"member name",
         oneMember("P",
                   "\xEC"
                   "evelStats",
                   "S"),
         "a member name is not valid"},
        {"class name",
         oneMember("\xCC"
                   "evelStats",
                   "m", "S"),
         "a class name is not valid"},
        {"class of a member", oneMember("P", "m", "S\xFF"), "a class type name is not valid"},
        {"overlong slash",
         oneMember("P",
                   "a\xC0\xAF"
                   "b",
                   "S"),
         "a member name is not valid"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = ReadStream(row.bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(row.message), std::string::npos)
            << read.error().message;
    }
    // Names beyond ASCII are fine as long as they are valid UTF-8, so the check must not turn into
    // an ASCII check. The lookup then finds the member by the same spelling.
    const auto accented = ReadStream(oneMember("Réglage", "größe", "Zähler"));
    ASSERT_TRUE(accented.ok()) << accented.error().message;
    EXPECT_NE(accented->FindMember(*accented->ClassAt(accented->root), "größe"), nullptr);
}
