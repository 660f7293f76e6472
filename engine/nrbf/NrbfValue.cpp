/*
 * Builds and queries the object graph. The Add functions append to the graph and return positions,
 * which values and objects use in place of pointers. The lookups check such a position before
 * following it and answer null when it does not fit. An array keeps its contents either as packed
 * primitives or as a list of values, and the conversions at the end read whichever store applies.
 */
#include "engine/nrbf/NrbfValue.h"

#include <utility>

namespace engine::nrbf {

std::optional<size_t> ClassLayout::IndexOf(std::string_view member) const {
    // Classes have a few dozen members at most; a scan beats building an index per layout.
    for (size_t i = 0; i < members.size(); ++i) {
        // The match is exact, case included, and the first one wins if a name occurs twice.
        if (members[i].name == member) {
            return i;
        }
    }
    return std::nullopt;
}

ArrayObject ArrayObject::Single(MemberType element, std::vector<Value> elements) {
    ArrayObject array;
    array.arrayType = BinaryArrayType::Single;
    // Counted before the elements are moved away below; three elements give lengths of {3}.
    array.lengths = {static_cast<int32_t>(elements.size())};
    array.elementType = std::move(element);
    // Assign picks the store by elementType, so the type has to be set before this call.
    array.Assign(std::move(elements));
    return array;
}

// The lengths are taken as given and not compared with the elements: for {2, 3} the caller
// supplies six.
ArrayObject ArrayObject::Rectangular(MemberType element, std::vector<int32_t> lengths,
                                     std::vector<Value> elements) {
    ArrayObject array;
    array.arrayType = BinaryArrayType::Rectangular;
    array.lengths = std::move(lengths);
    array.elementType = std::move(element);
    array.Assign(std::move(elements));
    return array;
}

ArrayObject ArrayObject::Single(PrimitiveElements elements) {
    ArrayObject array;
    array.arrayType = BinaryArrayType::Single;
    array.lengths = {static_cast<int32_t>(elements.size())};
    // The type comes from the packed elements themselves, so the two cannot disagree; it is read
    // before they are moved.
    array.elementType = MemberType::Primitive(elements.type());
    array.primitives = std::move(elements);
    return array;
}

ArrayObject ArrayObject::Rectangular(std::vector<int32_t> lengths, PrimitiveElements elements) {
    ArrayObject array;
    array.arrayType = BinaryArrayType::Rectangular;
    array.lengths = std::move(lengths);
    array.elementType = MemberType::Primitive(elements.type());
    array.primitives = std::move(elements);
    return array;
}

// Clears both stores first, so nothing of an earlier content survives, then fills one. Values of a
// primitive array that FromValues cannot pack stay in `elements` as they came.
void ArrayObject::Assign(std::vector<Value> values) {
    elements.clear();
    primitives = PrimitiveElements(elementType.primitive);
    if (HoldsPrimitives()) {
        if (auto typed = PrimitiveElements::FromValues(elementType.primitive, values)) {
            primitives = std::move(*typed);
            return;
        }
    }
    elements = std::move(values);
}

// Each name is stored once: with "A" and "B" present, adding "B" again returns 1 and appends
// nothing.
LibraryIndex Graph::AddLibrary(std::string name) {
    for (size_t i = 0; i < libraries.size(); ++i) {
        if (libraries[i] == name) {
            return static_cast<LibraryIndex>(i);
        }
    }
    libraries.push_back(std::move(name));
    return static_cast<LibraryIndex>(libraries.size() - 1);
}

// Unlike libraries, layouts are not compared: adding an equal one twice gives two indexes.
LayoutIndex Graph::AddLayout(ClassLayout layout) {
    layouts.push_back(std::move(layout));
    return static_cast<LayoutIndex>(layouts.size() - 1);
}

// Equal strings become separate objects; to share one, reuse its index.
ObjectIndex Graph::AddString(std::string value) {
    objects.push_back({StringObject{std::move(value)}});
    return static_cast<ObjectIndex>(objects.size() - 1);
}

// Values go by position: members[i] belongs to member i of the layout, which FindMember relies on.
ObjectIndex Graph::AddClass(LayoutIndex layout, std::vector<Value> members) {
    objects.push_back({ClassObject{layout, std::move(members), false}});
    return static_cast<ObjectIndex>(objects.size() - 1);
}

ObjectIndex Graph::AddArray(ArrayObject array) {
    objects.push_back({std::move(array)});
    return static_cast<ObjectIndex>(objects.size() - 1);
}

// The value carries only the position of its text, 0 for the first, so it means something only
// together with this graph.
Value Graph::AddDecimal(std::string text) {
    decimalTexts.push_back(std::move(text));
    return Value::Decimal(static_cast<uint32_t>(decimalTexts.size() - 1));
}

// The pointer leads into `objects`, so don't keep it while adding more objects.
const std::string* Graph::StringAt(ObjectIndex index) const {
    if (index >= objects.size()) {
        return nullptr;
    }
    const auto* string = std::get_if<StringObject>(&objects[index].body);
    return string ? &string->value : nullptr;
}

// An index out of range and an object of another kind both give null.
const ClassObject* Graph::ClassAt(ObjectIndex index) const {
    return index < objects.size() ? std::get_if<ClassObject>(&objects[index].body) : nullptr;
}

const ArrayObject* Graph::ArrayAt(ObjectIndex index) const {
    return index < objects.size() ? std::get_if<ArrayObject>(&objects[index].body) : nullptr;
}

const std::string* Graph::StringAt(const Value& value) const {
    return value.IsReference() ? StringAt(value.reference()) : nullptr;
}

const ClassObject* Graph::ClassAt(const Value& value) const {
    return value.IsReference() ? ClassAt(value.reference()) : nullptr;
}

const ArrayObject* Graph::ArrayAt(const Value& value) const {
    return value.IsReference() ? ArrayAt(value.reference()) : nullptr;
}

const std::string* Graph::DecimalText(const Value& value) const {
    // Order matters: the bits count as a text position only once the value is known to be a
    // decimal. An Int32 must not pick out a text by its number.
    if (!value.IsPrimitive() || value.primitiveType() != PrimitiveType::Decimal ||
        value.bits() >= decimalTexts.size()) {
        return nullptr;
    }
    return &decimalTexts[value.bits()];
}

const Value* Graph::FindMember(const ClassObject& object, std::string_view name) const {
    if (object.layout >= layouts.size()) {
        return nullptr;
    }
    const auto index = layouts[object.layout].IndexOf(name);
    // The object may hold fewer values than its layout has members, so the position is checked
    // against both.
    if (!index || *index >= object.members.size()) {
        return nullptr;
    }
    return &object.members[*index];
}

std::vector<Value> Int32Values(std::span<const int32_t> values) {
    std::vector<Value> out;
    out.reserve(values.size());
    for (const int32_t v : values) {
        out.push_back(Value::Int32(v));
    }
    return out;
}

std::vector<Value> BooleanValues(const std::vector<bool>& values) {
    std::vector<Value> out;
    out.reserve(values.size());
    for (const bool v : values) {
        out.push_back(Value::Boolean(v));
    }
    return out;
}

// All or nothing: one value that AsInt32 cannot answer for discards the rest. An empty input gives
// an empty vector, not nullopt.
std::optional<std::vector<int32_t>> AsInt32s(std::span<const Value> values) {
    std::vector<int32_t> out;
    out.reserve(values.size());
    for (const Value& v : values) {
        const auto i = v.AsInt32();
        if (!i) {
            return std::nullopt;
        }
        out.push_back(*i);
    }
    return out;
}

std::optional<std::vector<bool>> AsBooleans(std::span<const Value> values) {
    std::vector<bool> out;
    out.reserve(values.size());
    for (const Value& v : values) {
        const auto b = v.AsBoolean();
        if (!b) {
            return std::nullopt;
        }
        out.push_back(*b);
    }
    return out;
}

}  // namespace engine::nrbf

namespace engine::nrbf {

std::optional<std::vector<int32_t>> AsInt32s(const ArrayObject& array) {
    if (!array.HoldsPrimitives()) {
        return AsInt32s(array.elements);
    }
    // Anything in `elements` here means the values were not packed, so the answer is nullopt
    // instead of the content of a store that does not hold them.
    return array.elements.empty() ? array.primitives.Int32s() : std::nullopt;
}

std::optional<std::vector<bool>> AsBooleans(const ArrayObject& array) {
    if (!array.HoldsPrimitives()) {
        return AsBooleans(array.elements);
    }
    return array.elements.empty() ? array.primitives.Booleans() : std::nullopt;
}

}  // namespace engine::nrbf
