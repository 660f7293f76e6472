/*
 * Prints a decoded NRBF graph as JSON, starting at its root. Dumper follows references recursively
 * and writes an object in full the first time; later references become {"$ref": id}, which also
 * ends cycles. Short strings are the exception and are repeated in place. Objects nested too deep
 * are queued and printed after the root in "deeper", so recursion stays bounded however long a
 * chain of references is.
 */
#include "tools/NrbfJson.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "tools/JsonFloat.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::BinaryType;
using engine::nrbf::ClassObject;
using engine::nrbf::DateTimeKind;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectIndex;
using engine::nrbf::PrimitiveType;
using engine::nrbf::StringObject;
using engine::nrbf::Value;
using nlohmann::ordered_json;

// Objects nest at most this deep in place; deeper ones go to "deeper".
constexpr int kMaxDepth = 48;
// .NET arrays have at most 32 dimensions; a stream claiming more is printed flat.
constexpr size_t kMaxNestedRank = 32;
// Strings up to this size are printed in full wherever they are referenced.
constexpr size_t kShortString = 256;

// The switch has no default, so a value outside the enumerators falls through to the last line and
// is still shown: 99 gives "Primitive99".
std::string PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "Primitive" + std::to_string(static_cast<int>(type));
}

// Names the declared type, not the type of the value found there. Dumper uses it for the element
// type in "$array".
std::string TypeName(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return PrimitiveName(type.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return type.className;
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return PrimitiveName(type.primitive) + "[]";
    }
    return "Type" + std::to_string(static_cast<int>(type.binaryType));
}

std::string KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified:
            return "Unspecified";
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
        case DateTimeKind::LocalAmbiguousDst:
            return "LocalAmbiguousDst";
    }
    return "Kind" + std::to_string(static_cast<int>(kind));
}

// A code point as UTF-8; the printer replaces what is not valid UTF-8.
std::string Utf8(char32_t c) {
    std::string out;
    // The value picks one to four bytes, six bits in each byte after the first. U+20AC takes
    // three: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, which is E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Holds the state of one dump. `printed_` has a flag per object index, set when the object is
// printed or queued, and `deferred_` holds the queued ones. The graph is borrowed and has to
// outlive the dumper.
class Dumper {
public:
    explicit Dumper(const Graph& graph) : graph_(graph), printed_(graph.objects.size(), false) {}

    ordered_json Run() {
        ordered_json out;
        out["root"] = Object(graph_.root, 0);
        ordered_json deeper = ordered_json::array();
        // Full may queue more objects while this runs. The loop still ends, because an object is
        // flagged when it is queued and so enters the queue at most once. Each one starts again at
        // depth 0 with the whole nesting allowance.
        while (!deferred_.empty()) {
            const ObjectIndex next = deferred_.front();
            deferred_.pop_front();
            // Full is called directly: Object would find the flag set and return only another
            // "$ref".
            deeper.push_back(Full(next, 0));
        }
        if (!deeper.empty()) {
            out["deeper"] = std::move(deeper);
        }
        return out;
    }

private:
    ordered_json Object(ObjectIndex index, int depth) {
        // A reference that leads to no object is shown with its index, as there is no stream id to
        // print.
        if (index >= graph_.objects.size()) {
            return {{"$missing", index}};
        }
        const int32_t id = graph_.objects[index].streamId;
        if (const auto* string = std::get_if<StringObject>(&graph_.objects[index].body)) {
            // Short strings carry no "$id" and are not flagged, so each reference shows the text
            // itself. Longer ones are printed once and then referred to by id.
            if (string->value.size() <= kShortString) {
                return string->value;
            }
            if (printed_[index]) {
                return {{"$ref", id}};
            }
            printed_[index] = true;
            return {{"$id", id}, {"$string", string->value}};
        }
        // Tested before the depth, so an object already printed or queued is not queued again.
        if (printed_[index]) {
            return {{"$ref", id}};
        }
        if (depth >= kMaxDepth) {
            // Flagged now and not when it is printed, so that a later reference from a shallower
            // place also gives "$ref" and the object does not appear twice.
            printed_[index] = true;
            deferred_.push_back(index);
            return {{"$ref", id}};
        }
        return Full(index, depth);
    }

    ordered_json Full(ObjectIndex index, int depth) {
        // Set before the members are visited: an object that refers back to itself then meets the
        // flag in Object and the recursion ends.
        printed_[index] = true;
        const auto& object = graph_.objects[index];
        if (const auto* array = std::get_if<ArrayObject>(&object.body)) {
            return Array(*array, object.streamId, depth);
        }
        // std::get throws for any other alternative. Strings do not get here, since Object returns
        // for them before it calls Full or queues an index.
        return Class(std::get<ClassObject>(object.body), object.streamId, depth);
    }

    ordered_json Class(const ClassObject& object, int32_t id, int depth) {
        ordered_json out;
        const auto& layout = graph_.layouts.at(object.layout);
        out["$class"] = layout.name;
        // The library line is left out when the layout names none or its index is out of range.
        if (layout.library && *layout.library < graph_.libraries.size()) {
            out["$library"] = graph_.libraries[*layout.library];
        }
        out["$id"] = id;
        // Stops at the shorter of the two lists, so names and values are read only in pairs.
        for (size_t i = 0; i < layout.members.size() && i < object.members.size(); ++i) {
            const auto& member = layout.members[i];
            // Without type information in the layout no declared type is passed, and ValueJson
            // then names the type next to each primitive.
            out[member.name] =
                ValueJson(object.members[i], layout.typed ? &member.type : nullptr, depth + 1);
        }
        return out;
    }

    ordered_json Array(const ArrayObject& array, int32_t id, int depth) {
        ordered_json out;
        // Lengths 2 and 3 of Int32 give the text "Int32[2,3]" and a `count` of 6. A negative
        // length is shown as it is but counts as 0.
        std::string shape = TypeName(array.elementType) + "[";
        size_t count = 1;
        for (size_t i = 0; i < array.lengths.size(); ++i) {
            shape += (i > 0 ? "," : "") + std::to_string(array.lengths[i]);
            count *= static_cast<size_t>(std::max(array.lengths[i], 0));
        }
        out["$array"] = shape + "]";
        out["$id"] = id;
        bool offset = false;
        for (const int32_t bound : array.lowerBounds) {
            offset = offset || bound != 0;
        }
        // Bounds are printed only when at least one differs from zero.
        if (offset) {
            out["lowerBounds"] = array.lowerBounds;
        }
        size_t next = 0;
        // An array with an empty dimension is printed flat, as []: nesting it would print the
        // other dimensions' lengths in empty rows, two billion of them in a 38-byte file.
        if (count == array.size() && count > 0 && array.lengths.size() > 1 &&
            array.lengths.size() <= kMaxNestedRank) {
            // Nested takes one element for each combination of indexes and does not check `next`,
            // so the product of the lengths has to equal the stored size. Otherwise the elements
            // are listed flat.
            out["elements"] = Nested(array, 0, next, depth);
        } else {
            out["elements"] = ordered_json::array();
            for (size_t i = 0; i < array.size(); ++i) {
                out["elements"].push_back(
                    ValueJson(array.ElementAt(i), &array.elementType, depth + 1));
            }
        }
        return out;
    }

    // One level of nesting per dimension; `next` walks the elements in row order.
    ordered_json Nested(const ArrayObject& array, size_t dimension, size_t& next, int depth) {
        ordered_json out = ordered_json::array();
        // Since `next` is shared by reference, the second row continues where the first stopped: a
        // 2 x 3 array takes elements 0 to 2 and then 3 to 5. Dimensions leave `depth` unchanged;
        // kMaxNestedRank bounds their recursion.
        for (int32_t i = 0; i < array.lengths[dimension]; ++i) {
            if (dimension + 1 < array.lengths.size()) {
                out.push_back(Nested(array, dimension + 1, next, depth));
            } else {
                out.push_back(ValueJson(array.ElementAt(next++), &array.elementType, depth + 1));
            }
        }
        return out;
    }

    ordered_json ValueJson(const Value& value, const MemberType* declared, int depth) {
        if (value.IsNull()) {
            return nullptr;
        }
        if (value.IsReference()) {
            return Object(value.reference(), depth);
        }
        ordered_json primitive = Primitive(value);
        // Where the place is declared primitive, the bare value is enough. In an Object place or
        // one without a declared type the value alone would not show its type, so an Int32 of 5
        // becomes {"$primitive": "Int32", "value": 5}.
        if (declared && declared->binaryType == BinaryType::Primitive) {
            return primitive;
        }
        return {{"$primitive", PrimitiveName(value.primitiveType())},
                {"value", std::move(primitive)}};
    }

    ordered_json Primitive(const Value& value) {
        // The value arrives as 64 raw bits, and the signed cases narrow it to their own width
        // first to recover the sign: 0xFF as SByte is -1.
        const uint64_t bits = value.bits();
        switch (value.primitiveType()) {
            case PrimitiveType::Boolean:
                return bits != 0;
            case PrimitiveType::SByte:
                return static_cast<int8_t>(bits);
            case PrimitiveType::Int16:
                return static_cast<int16_t>(bits);
            case PrimitiveType::Int32:
                return static_cast<int32_t>(bits);
            case PrimitiveType::Int64:
                return static_cast<int64_t>(bits);
            case PrimitiveType::Single:
                return JsonFloat::ToJson(*value.AsSingle());
            case PrimitiveType::Double: {
                const double d = *value.AsDouble();
                // JSON has no number for the other values, and the JSON library would write them
                // as null, so they become the same three texts that JsonFloat uses.
                if (std::isfinite(d)) {
                    return d;
                }
                return std::isnan(d) ? "NaN" : (d > 0 ? "Infinity" : "-Infinity");
            }
            case PrimitiveType::Char:
                return Utf8(static_cast<char32_t>(bits));
            case PrimitiveType::TimeSpan:
                return {{"TimeSpan", static_cast<int64_t>(bits)}};
            case PrimitiveType::DateTime: {
                const auto stamp = *value.AsDateTime();
                return {{"DateTime", stamp.ticks()}, {"kind", KindName(stamp.kind())}};
            }
            case PrimitiveType::Decimal: {
                const std::string* text = graph_.DecimalText(value);
                // A decimal is kept as text, since a JSON number read as a double could lose
                // digits. Null stands for one without text.
                return {{"Decimal", text ? ordered_json(*text) : ordered_json(nullptr)}};
            }
            default:
                // The unsigned types end here and need no cast, because the raw bits already are
                // their value.
                return bits;
        }
    }

    const Graph& graph_;
    std::vector<bool> printed_;
    std::deque<ObjectIndex> deferred_;
};

}  // namespace

nlohmann::ordered_json NrbfJson::Dump(const Graph& graph) {
    // A new Dumper for each call, so no flags or queued objects carry over from an earlier dump.
    return Dumper(graph).Run();
}
