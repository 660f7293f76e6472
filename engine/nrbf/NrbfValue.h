#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/nrbf/NrbfPrimitiveElements.h"
#include "engine/nrbf/NrbfRecords.h"

// The object graph of one MS-NRBF stream, as the reader produces it and the writer consumes it.
// Objects refer to each other by index into Graph::objects, never by pointer or by copy, so
// shared and cyclic graphs (one `_items` array behind several lists, an object referring back
// to its owner) are represented exactly once.
namespace engine::nrbf {

using ObjectIndex = uint32_t;
using LayoutIndex = uint32_t;
using LibraryIndex = uint32_t;

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// A .NET DateTime as stored: ticks in the low 62 bits, kind in the top 2. Kept whole so that a
// file read and written again is byte for byte the same.
struct DateTimeBits {
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

    uint64_t raw = 0;

    static DateTimeBits From(int64_t ticks, DateTimeKind kind) {
        return {(static_cast<uint64_t>(ticks) & kTicksMask) |
                (uint64_t{static_cast<uint8_t>(kind)} << 62)};
    }
    int64_t ticks() const { return static_cast<int64_t>(raw & kTicksMask); }
    DateTimeKind kind() const { return static_cast<DateTimeKind>(raw >> 62); }
    bool operator==(const DateTimeBits&) const = default;
};

enum class ValueKind : uint8_t { Null, Primitive, Reference };

// One member value or array element: null, a primitive, or a reference to an object of the
// graph (strings are objects too, so two members can share one string or not). Primitives keep
// their wire bits (little-endian, zero-extended), which keeps odd encodings such as a Boolean
// byte of 2 or a NaN payload intact through a round trip.
class Value {
public:
    Value() = default;

    static Value Primitive(PrimitiveType type, uint64_t bits) {
        return Value(ValueKind::Primitive, type, bits, 0);
    }
    static Value Reference(ObjectIndex object) {
        return Value(ValueKind::Reference, PrimitiveType::Null, 0, object);
    }
    static Value Boolean(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(uint8_t v) { return Primitive(PrimitiveType::Byte, v); }
    static Value SByte(int8_t v) {
        return Primitive(PrimitiveType::SByte, static_cast<uint8_t>(v));
    }
    static Value Int16(int16_t v) {
        return Primitive(PrimitiveType::Int16, static_cast<uint16_t>(v));
    }
    static Value UInt16(uint16_t v) { return Primitive(PrimitiveType::UInt16, v); }
    static Value Int32(int32_t v) {
        return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(v));
    }
    static Value UInt32(uint32_t v) { return Primitive(PrimitiveType::UInt32, v); }
    static Value Int64(int64_t v) {
        return Primitive(PrimitiveType::Int64, static_cast<uint64_t>(v));
    }
    static Value UInt64(uint64_t v) { return Primitive(PrimitiveType::UInt64, v); }
    static Value Single(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return Primitive(PrimitiveType::Single, bits);
    }
    static Value Double(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return Primitive(PrimitiveType::Double, bits);
    }
    // A UTF-16 code unit or a code point; written as its UTF-8 sequence.
    static Value Char(char32_t v) { return Primitive(PrimitiveType::Char, v); }
    static Value TimeSpan(int64_t ticks) {
        return Primitive(PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks));
    }
    static Value DateTime(DateTimeBits v) { return Primitive(PrimitiveType::DateTime, v.raw); }
    // Decimals travel as text; the text lives in Graph::decimalTexts (see Graph::AddDecimal).
    static Value Decimal(uint32_t textIndex) {
        return Primitive(PrimitiveType::Decimal, textIndex);
    }

    ValueKind kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    bool IsPrimitive() const { return kind_ == ValueKind::Primitive; }
    bool IsReference() const { return kind_ == ValueKind::Reference; }
    PrimitiveType primitiveType() const { return type_; }
    uint64_t bits() const { return bits_; }
    ObjectIndex reference() const { return reference_; }

    // Each answers only for a primitive of exactly that type, so a binding notices a member
    // whose type changed instead of reading it as something else.
    std::optional<bool> AsBoolean() const {
        return Is(PrimitiveType::Boolean) ? std::optional<bool>(bits_ != 0) : std::nullopt;
    }
    std::optional<uint8_t> AsByte() const { return As<uint8_t>(PrimitiveType::Byte); }
    std::optional<int8_t> AsSByte() const { return As<int8_t, uint8_t>(PrimitiveType::SByte); }
    std::optional<int16_t> AsInt16() const { return As<int16_t, uint16_t>(PrimitiveType::Int16); }
    std::optional<uint16_t> AsUInt16() const { return As<uint16_t>(PrimitiveType::UInt16); }
    std::optional<int32_t> AsInt32() const { return As<int32_t, uint32_t>(PrimitiveType::Int32); }
    std::optional<uint32_t> AsUInt32() const { return As<uint32_t>(PrimitiveType::UInt32); }
    std::optional<int64_t> AsInt64() const { return As<int64_t>(PrimitiveType::Int64); }
    std::optional<uint64_t> AsUInt64() const { return As<uint64_t>(PrimitiveType::UInt64); }
    std::optional<char32_t> AsChar() const { return As<char32_t>(PrimitiveType::Char); }
    std::optional<int64_t> AsTimeSpan() const { return As<int64_t>(PrimitiveType::TimeSpan); }
    std::optional<DateTimeBits> AsDateTime() const {
        return Is(PrimitiveType::DateTime) ? std::optional<DateTimeBits>(DateTimeBits{bits_})
                                           : std::nullopt;
    }
    std::optional<float> AsSingle() const {
        if (!Is(PrimitiveType::Single)) {
            return std::nullopt;
        }
        const auto bits = static_cast<uint32_t>(bits_);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::optional<double> AsDouble() const {
        if (!Is(PrimitiveType::Double)) {
            return std::nullopt;
        }
        double v = 0;
        std::memcpy(&v, &bits_, sizeof v);
        return v;
    }

    bool operator==(const Value&) const = default;

private:
    Value(ValueKind kind, PrimitiveType type, uint64_t bits, ObjectIndex reference)
        : bits_(bits), reference_(reference), kind_(kind), type_(type) {}

    bool Is(PrimitiveType type) const { return kind_ == ValueKind::Primitive && type_ == type; }
    template <typename T, typename Wire = T>
    std::optional<T> As(PrimitiveType type) const {
        return Is(type) ? std::optional<T>(static_cast<T>(static_cast<Wire>(bits_))) : std::nullopt;
    }

    uint64_t bits_ = 0;
    ObjectIndex reference_ = 0;
    ValueKind kind_ = ValueKind::Null;
    PrimitiveType type_ = PrimitiveType::Null;
};

// The declared type of a member or of an array's elements, with the extra information the
// format carries for it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    LibraryIndex library = 0;                       // Class

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, 0}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
    }
    static MemberType Class(std::string name, LibraryIndex library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), library};
    }
    static MemberType ObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Null, {}, 0};
    }
    static MemberType StringArray() {
        return {BinaryType::StringArray, PrimitiveType::Null, {}, 0};
    }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, 0};
    }

    bool operator==(const MemberType&) const = default;
};

struct Member {
    std::string name;
    MemberType type;
    bool operator==(const Member&) const = default;
};

// A class as the stream describes it: its name, its library and its members in declaration
// order. Objects of one class share one layout, which the writer turns into ClassWithId records.
struct ClassLayout {
    std::string name;
    std::optional<LibraryIndex> library;  // none: a class of the system library
    std::vector<Member> members;
    // False for layouts read from ClassWithMembers records, which carry no member types: every
    // member value is then a record of its own.
    bool typed = true;

    std::optional<size_t> IndexOf(std::string_view member) const;
    bool operator==(const ClassLayout&) const = default;
};

struct StringObject {
    std::string value;
};

struct ClassObject {
    LayoutIndex layout = 0;
    std::vector<Value> members;  // in the order of the layout's members
    // A .NET value type: written inside the record that holds it instead of being referenced.
    bool nested = false;
};

// Elements are in row order: the last index varies fastest. An array of a primitive element
// type keeps them typed in `primitives` (`elements` stays empty); every other array keeps one
// value per element in `elements`.
struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // one per dimension for the Offset array types, else empty
    MemberType elementType;
    std::vector<Value> elements;
    PrimitiveElements primitives;

    // The values are stored typed when the element type is primitive and every value is of
    // that type; otherwise they stay values, which the writer refuses for a primitive array.
    static ArrayObject Single(MemberType element, std::vector<Value> elements);
    static ArrayObject Rectangular(MemberType element, std::vector<int32_t> lengths,
                                   std::vector<Value> elements);
    static ArrayObject Single(PrimitiveElements elements);
    static ArrayObject Rectangular(std::vector<int32_t> lengths, PrimitiveElements elements);

    bool HoldsPrimitives() const { return elementType.binaryType == BinaryType::Primitive; }
    size_t size() const { return HoldsPrimitives() ? primitives.size() : elements.size(); }
    Value ElementAt(size_t index) const {
        return HoldsPrimitives() ? primitives.At(index) : elements[index];
    }
    // Replaces the elements, stored as Single and Rectangular store them.
    void Assign(std::vector<Value> values);
};

struct Object {
    std::variant<StringObject, ClassObject, ArrayObject> body;
    // The id the object had in the stream it was read from (0 for built objects). The writer
    // numbers objects afresh.
    int32_t streamId = 0;
};

struct Graph {
    std::vector<std::string> libraries;
    std::vector<ClassLayout> layouts;
    std::vector<Object> objects;
    std::vector<std::string> decimalTexts;
    ObjectIndex root = 0;

    // Reuses the entry of an equal name: one library record per library.
    LibraryIndex AddLibrary(std::string name);
    LayoutIndex AddLayout(ClassLayout layout);
    ObjectIndex AddString(std::string value);
    ObjectIndex AddClass(LayoutIndex layout, std::vector<Value> members);
    ObjectIndex AddArray(ArrayObject array);
    Value AddDecimal(std::string text);

    // Each is nullptr when the index or value is not a reference to that kind of object.
    const std::string* StringAt(ObjectIndex index) const;
    const ClassObject* ClassAt(ObjectIndex index) const;
    const ArrayObject* ArrayAt(ObjectIndex index) const;
    const std::string* StringAt(const Value& value) const;
    const ClassObject* ClassAt(const Value& value) const;
    const ArrayObject* ArrayAt(const Value& value) const;
    const std::string* DecimalText(const Value& value) const;

    const ClassLayout& LayoutOf(const ClassObject& object) const { return layouts[object.layout]; }
    // The member of that name; nullptr when the class has no such member.
    const Value* FindMember(const ClassObject& object, std::string_view name) const;
};

std::vector<Value> Int32Values(std::span<const int32_t> values);
std::vector<Value> BooleanValues(const std::vector<bool>& values);
// Nullopt when any value is not of that primitive type.
std::optional<std::vector<int32_t>> AsInt32s(std::span<const Value> values);
std::optional<std::vector<bool>> AsBooleans(std::span<const Value> values);
// The elements of an array of Int32 or Boolean; nullopt for an array of anything else.
std::optional<std::vector<int32_t>> AsInt32s(const ArrayObject& array);
std::optional<std::vector<bool>> AsBooleans(const ArrayObject& array);

}  // namespace engine::nrbf
