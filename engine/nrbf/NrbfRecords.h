#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The codes of the published MS-NRBF format (.NET Remoting Binary Format), as they appear
// on the wire. Every stored file of the game is a stream of these records.
namespace engine::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or an array element is typed in a class or array record.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The records that define an object (a class instance, a string or an array) and so may stand
// between objects or inline as a member or element.
constexpr bool IsObjectRecord(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// The primitive types a member or element value can have. Null and String are codes of the
// method-call records only and never carry a value of their own here.
constexpr bool IsValuePrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Bytes a value takes on the wire; 0 for Char (one UTF-8 sequence) and Decimal (a string).
constexpr size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

constexpr bool HasLowerBounds(BinaryArrayType type) {
    return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
           type == BinaryArrayType::RectangularOffset;
}

// Whether each length of an array must fit in the bytes after it, as the reader requires and
// the writer ensures. Every element of a primitive array and of a multi-dimensional or jagged
// one takes a byte at least, so a longer length is a damaged or hostile file (a dimension of 0
// lets any other claim two billion for nothing). Only a one-dimensional array of objects or
// strings may stand for more elements than it has bytes, because BinaryFormatter writes its
// nulls in runs (the room a List keeps past its count, say); the values it spends bound it.
constexpr bool LengthNeedsBytes(BinaryArrayType arrayType, BinaryType element) {
    const bool single =
        arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::SingleOffset;
    return !single || element == BinaryType::Primitive;
}

// The record's name for messages; empty for a code the format does not define.
std::string_view RecordName(uint8_t code);

}  // namespace engine::nrbf
