#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Byte streams assembled by hand, record by record, from the published MS-NRBF format: what
// .NET's BinaryFormatter writes for a few small object graphs. Record codes are spelled as
// numbers on purpose, so that a wrong code in the codec cannot hide behind the same constant.
namespace nrbf_test {

inline const std::string kLibrary =
    "Quillmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kInt32List =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline const std::string kItemList = "System.Collections.Generic.List`1[[Item, " + kLibrary + "]]";

// 2024-01-01 00:00 as a local-kind DateTime: ticks with the kind bits 10 on top.
inline constexpr uint64_t kLocalNewYear = 0x88DC0A5C9900C000ull;
inline constexpr int64_t kOneHour = 36'000'000'000;

class Bytes {
public:
    Bytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Bytes& Raw(std::initializer_list<uint8_t> vs) {
        bytes.insert(bytes.end(), vs);
        return *this;
    }
    Bytes& U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    Bytes& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return Raw({static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                    static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)});
    }
    Bytes& F32(float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return I32(static_cast<int32_t>(u));
    }
    // Length-prefixed string: 7 bits of the length per byte, high bit set on all but the last.
    Bytes& Str(std::string_view s) {
        size_t n = s.size();
        do {
            const auto low = static_cast<uint8_t>(n & 0x7F);
            n >>= 7;
            bytes.push_back(n ? static_cast<uint8_t>(low | 0x80) : low);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // SerializedStreamHeader with header id -1 and version 1.0.
    Bytes& Header(int32_t root = 1) { return U8(0x00).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id = 2) { return U8(0x0C).I32(id).Str(kLibrary); }
    // MemberReference
    Bytes& Ref(int32_t id) { return U8(0x09).I32(id); }
    Bytes& ListMembers() { return I32(3).Str("_items").Str("_size").Str("_version"); }
    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

// class Sample { int count = 42; string name = "hi"; bool[] flags = {true, false, true};
//                int[,] grid = {{1, 2, 3}, {4, 5, 6}}; List<int> list = {7, 9}; }
inline std::vector<uint8_t> SampleStream() {
    Bytes b;
    b.Header();
    b.Library();  // before the first class of the library
    // ClassWithMembersAndTypes id 1 "Sample", its library id at the end
    b.U8(0x05).I32(1).Str("Sample").I32(5);
    b.Str("count").Str("name").Str("flags").Str("grid").Str("list");
    b.Raw({0x00, 0x01, 0x07, 0x03, 0x03});  // Primitive, String, PrimitiveArray, 2 × SystemClass
    b.U8(0x08);                             // count: Int32
    b.U8(0x01);                             // flags: Boolean[]
    b.Str("System.Int32[,]");               // grid: a system class, not a primitive array
    b.Str(kInt32List);                      // list
    b.I32(2);
    b.I32(42);                    // count
    b.U8(0x06).I32(3).Str("hi");  // name: BinaryObjectString where first met, id 3
    b.U8(0x09).I32(4);            // flags: MemberReference, the array follows later
    b.U8(0x09).I32(5);            // grid
    b.U8(0x09).I32(6);            // list
    // ArraySinglePrimitive id 4: 3 Booleans
    b.U8(0x0F).I32(4).I32(3).U8(0x01).Raw({1, 0, 1});
    // BinaryArray id 5: Rectangular, rank 2, lengths 2 and 3, Primitive Int32, row by row
    b.U8(0x07).I32(5).U8(0x02).I32(2).I32(2).I32(3).U8(0x00).U8(0x08);
    b.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6);
    // SystemClassWithMembersAndTypes id 6: the List<int>
    b.U8(0x04).I32(6).Str(kInt32List).ListMembers();
    b.Raw({0x07, 0x00, 0x00}).Raw({0x08, 0x08, 0x08});  // Int32[], Int32, Int32
    b.U8(0x09).I32(7).I32(2).I32(2);                    // _items → 7, _size 2, _version 2
    // ArraySinglePrimitive id 7: _items at capacity 4
    b.U8(0x0F).I32(7).I32(4).U8(0x08).I32(7).I32(9).I32(0).I32(0);
    b.U8(0x0B);  // MessageEnd
    return b.bytes;
}

// List<Item> { new Item { label = s, value = 5 }, new Item { label = s, value = 7 } }, both
// items holding the same string instance s = "shared".
inline std::vector<uint8_t> ItemListStream() {
    Bytes b;
    b.Header();
    b.Library();  // the root is a system class, but its _items member names a class of ours
    // SystemClassWithMembersAndTypes id 1: List<Item>
    b.U8(0x04).I32(1).Str(kItemList).ListMembers();
    b.Raw({0x04, 0x00, 0x00}).Str("Item[]").I32(2).Raw({0x08, 0x08});  // Item[] in library 2
    b.U8(0x09).I32(3).I32(2).I32(2);
    // BinaryArray id 3: Single, rank 1, length 4, Class Item in library 2
    b.U8(0x07).I32(3).U8(0x00).I32(1).I32(4).U8(0x04).Str("Item").I32(2);
    b.U8(0x09).I32(4).U8(0x09).I32(5);  // the two items
    b.Raw({0x0D, 0x02});                // ObjectNullMultiple256: the 2 unused slots
    // ClassWithMembersAndTypes id 4: Item
    b.U8(0x05).I32(4).Str("Item").I32(2).Str("label").Str("value").Raw({0x01, 0x00}).U8(0x08);
    b.I32(2);
    b.U8(0x06).I32(6).Str("shared").I32(5);
    // ClassWithId id 5: the second Item reuses the first one's metadata
    b.U8(0x01).I32(5).I32(4);
    b.U8(0x09).I32(6).I32(7);  // the same string object, referenced
    b.U8(0x0B);
    return b.bytes;
}

// class Holder { DateTime stamp; TimeSpan played; float ratio; Stats[] stats; List<int> a, b; }
// with stats = {s1, null, s2} and a, b two new empty lists, which share List<int>'s one empty
// array.
inline std::vector<uint8_t> HolderStream() {
    Bytes b;
    b.Header();
    b.Library();
    // ClassWithMembersAndTypes id 1: Holder
    b.U8(0x05).I32(1).Str("Holder").I32(6);
    b.Str("stamp").Str("played").Str("ratio").Str("stats").Str("a").Str("b");
    b.Raw({0x00, 0x00, 0x00, 0x04, 0x03, 0x03});
    b.Raw({0x0D, 0x0C, 0x0B});  // DateTime, TimeSpan, Single
    b.Str("Stats[]").I32(2).Str(kInt32List).Str(kInt32List);
    b.I32(2);
    b.U64(kLocalNewYear).U64(kOneHour).Raw({0x00, 0x00, 0x00, 0x3F});  // 0.5f
    b.U8(0x09).I32(3).U8(0x09).I32(4).U8(0x09).I32(5);
    // BinaryArray id 3: Single, rank 1, length 3, Class Stats
    b.U8(0x07).I32(3).U8(0x00).I32(1).I32(3).U8(0x04).Str("Stats").I32(2);
    b.U8(0x09).I32(6).U8(0x0A).U8(0x09).I32(7);  // s1, ObjectNull, s2
    // SystemClassWithMembersAndTypes id 4: a
    b.U8(0x04).I32(4).Str(kInt32List).ListMembers().Raw({0x07, 0x00, 0x00, 0x08, 0x08, 0x08});
    b.U8(0x09).I32(8).I32(0).I32(0);
    // ClassWithId id 5: b, whose _items is the same array; looked up right after a's, so the
    // lookup draws no id
    b.U8(0x01).I32(5).I32(4);
    b.U8(0x09).I32(8).I32(0).I32(0);
    // ClassWithMembersAndTypes id 6: Stats
    b.U8(0x05).I32(6).Str("Stats").I32(2).Str("passed").Str("stars").Raw({0x00, 0x00, 0x01, 0x08});
    b.I32(2);
    b.U8(0x01).I32(3);
    // ClassWithId id 7
    b.U8(0x01).I32(7).I32(6);
    b.U8(0x00).I32(0);
    // ArraySinglePrimitive id 8: the empty Int32 array
    b.U8(0x0F).I32(8).I32(0).U8(0x08);
    b.U8(0x0B);
    return b.bytes;
}

// class Cell { Vec pos = {3, 4}; Vec pos2 = {5, 6}; object tag = 1234567890123L; } where Vec is
// a struct: value types are written inside the record that holds them, with negative ids.
inline std::vector<uint8_t> CellStream() {
    Bytes b;
    b.Header();
    b.Library();
    b.U8(0x05).I32(1).Str("Cell").I32(3).Str("pos").Str("pos2").Str("tag");
    b.Raw({0x04, 0x04, 0x02}).Str("Vec").I32(2).Str("Vec").I32(2);
    b.I32(2);
    // pos: ClassWithMembersAndTypes id -3, nested
    b.U8(0x05).I32(-3).Str("Vec").I32(2).Str("x").Str("y").Raw({0x00, 0x00, 0x08, 0x08}).I32(2);
    b.I32(3).I32(4);
    // pos2: ClassWithId id -4 with the metadata of -3
    b.U8(0x01).I32(-4).I32(-3);
    b.I32(5).I32(6);
    // tag: MemberPrimitiveTyped Int64
    b.Raw({0x08, 0x09}).U64(1234567890123ull);
    b.U8(0x0B);
    return b.bytes;
}

// class Shapes { string[] names = {s, s, null, "b"}; object[] things = {7, "t", null, null, null};
//                List<int>[,] queues = {{q1, null}, {null, q2}}; string[,] words = {{"x", "y"}}; }
// with s = "a", q1 = {1} and q2 a new empty list.
inline std::vector<uint8_t> ShapesStream() {
    Bytes b;
    b.Header();
    b.Library();
    b.U8(0x05).I32(1).Str("Shapes").I32(4).Str("names").Str("things").Str("queues").Str("words");
    b.Raw({0x06, 0x05, 0x03, 0x03});  // StringArray, ObjectArray, SystemClass, SystemClass
    b.Str(kInt32List + "[,]").Str("System.String[,]");
    b.I32(2);
    b.U8(0x09).I32(3).U8(0x09).I32(4).U8(0x09).I32(5).U8(0x09).I32(6);
    // ArraySingleString id 3
    b.U8(0x11).I32(3).I32(4);
    b.U8(0x06).I32(7).Str("a");
    b.U8(0x09).I32(7);  // the same string looked up right after itself: no id drawn
    b.U8(0x0A);         // a run of one null is an ObjectNull
    b.U8(0x06).I32(8).Str("b");
    // ArraySingleObject id 4
    b.U8(0x10).I32(4).I32(5);
    b.Raw({0x08, 0x08}).I32(7);  // boxed Int32: MemberPrimitiveTyped
    b.U8(0x06).I32(9).Str("t");
    b.Raw({0x0D, 0x03});  // ObjectNullMultiple256: three nulls
    // BinaryArray id 5: Rectangular, rank 2, 2 × 2, SystemClass List<int>
    b.U8(0x07).I32(5).U8(0x02).I32(2).I32(2).I32(2).U8(0x03).Str(kInt32List);
    b.U8(0x09).I32(10).U8(0x0A).U8(0x0A).U8(0x09).I32(11);  // nulls one by one outside 1-D arrays
    // BinaryArray id 6: Rectangular, rank 2, 1 × 2, String
    b.U8(0x07).I32(6).U8(0x02).I32(2).I32(1).I32(2).U8(0x01);
    b.U8(0x06).I32(12).Str("x").U8(0x06).I32(13).Str("y");
    // SystemClassWithMembersAndTypes id 10: q1
    b.U8(0x04).I32(10).Str(kInt32List).ListMembers().Raw({0x07, 0x00, 0x00, 0x08, 0x08, 0x08});
    b.U8(0x09).I32(14).I32(1).I32(1);
    // ClassWithId id 11: q2
    b.U8(0x01).I32(11).I32(10);
    b.U8(0x09).I32(15).I32(0).I32(0);
    b.U8(0x0F).I32(14).I32(4).U8(0x08).I32(1).I32(0).I32(0).I32(0);
    b.U8(0x0F).I32(15).I32(0).U8(0x08);
    b.U8(0x0B);
    return b.bytes;
}

struct NamedStream {
    const char* name;
    std::vector<uint8_t> bytes;
};

// 38 bytes that claim an int[2147483647, 0]: no element, so no size check on the elements
// alone can refuse it, and a printer that walks the first dimension runs out of memory.
inline std::vector<uint8_t> EmptyDimensionStream() {
    Bytes b;
    b.Header();
    // BinaryArray id 1, Rectangular, rank 2, lengths 2147483647 and 0, Primitive Int32
    b.U8(0x07).I32(1).U8(0x02).I32(2).I32(0x7FFFFFFF).I32(0).U8(0x00).U8(0x08);
    b.U8(0x0B);
    return b.bytes;
}

inline std::vector<NamedStream> AllStreams() {
    return {{"Sample", SampleStream()},
            {"ItemList", ItemListStream()},
            {"Holder", HolderStream()},
            {"Cell", CellStream()},
            {"Shapes", ShapesStream()}};
}

}  // namespace nrbf_test
