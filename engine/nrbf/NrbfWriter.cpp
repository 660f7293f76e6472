/*
 * Serializes a Graph to MS-NRBF bytes, drawing ids in the pattern of .NET's BinaryFormatter.
 * WriteStream runs a StreamWriter once: the root gets an id, then a queue is worked through in
 * which writing one object appends the class and array objects it refers to for the first time.
 * Strings and nested value types held by an object go inside its record instead. Library records
 * are announced before the class or array record that names them begins. Objects, values, depth
 * and array lengths are held to the limits, and the first failure ends the run with a message
 * instead of bytes.
 */
#include "engine/nrbf/NrbfWriter.h"

#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/NrbfByteSink.h"
#include "engine/nrbf/NrbfUtf8.h"

namespace engine::nrbf {

namespace {

// Serves error texts only, not the stream. The switch has no default, so a binaryType cast from a
// number outside the enum ends at the final "?".
std::string Describe(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return "primitive " + std::to_string(static_cast<int>(type.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return "'" + type.className + "'";
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return "primitive array " + std::to_string(static_cast<int>(type.primitive));
    }
    return "?";
}

// Holds the state of one run: ids, output and counters are not reset, so an instance can write one
// stream. A bool method that returns false has already stored an error through Fail, and its
// caller must return at once, because half a record may be in out_. The graph is held by reference
// and must outlive the writer unchanged.
class StreamWriter {
public:
    StreamWriter(const Graph& graph, const Limits& limits)
        : graph_(graph),
          limits_(limits),
          ids_(graph.objects.size(), 0),
          libraryIds_(graph.libraries.size(), 0),
          metadataIds_(graph.layouts.size(), 0) {}

    Result<std::vector<uint8_t>> Write() {
        if (!WriteAll()) {
            // Dereferenced without a check, which holds as long as no step returns false without
            // having called Fail.
            return std::move(*error_);
        }
        return out_.Take();
    }

private:
    // The class record that later ClassWithId records of the same class name point at. The id is
    // negative when the object that introduced the class was nested; the layout is kept to compare
    // other layouts of that name with it.
    struct Metadata {
        int32_t id;
        LayoutIndex layout;
    };

    // Keeps the first message, the one nearest the cause, and returns false so that a check can
    // end in "return Fail(...)".
    bool Fail(std::string what) {
        if (!error_) {
            error_ = Error{std::move(what), 0};
        }
        return false;
    }

    bool WriteAll() {
        if (graph_.root >= graph_.objects.size()) {
            return Fail("root index " + std::to_string(graph_.root) + " names no object");
        }
        // The root draws the first number, so its id is 1. It also stays in previous_, so a first
        // member that points back at the root draws no number unless a library record came
        // between.
        int32_t rootId = 0;
        bool isNew = false;
        if (!Lookup(graph_.root, rootId, isNew)) {
            return false;
        }
        out_.Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        out_.Int32(rootId);
        // The rest of the MS-NRBF header: header id, major version 1, minor version 0.
        out_.Int32(-1);
        out_.Int32(1);
        out_.Int32(0);
        queue_.push_back(graph_.root);
        // Walked by index because WriteQueued appends to queue_ and can move its storage. The
        // order is breadth first: a root holding A and B, where A holds C, is written as root, A,
        // B, C.
        for (size_t next = 0; next < queue_.size(); ++next) {
            if (!WriteQueued(queue_[next])) {
                return false;
            }
        }
        out_.Byte(static_cast<uint8_t>(RecordType::MessageEnd));
        // Has to come after the last byte, since the final record also counts among the bytes that
        // follow an array length.
        return CheckLengths();
    }

    // The reader refuses an array length larger than the bytes after it, whatever the
    // elements take (an empty dimension makes them take none), unless it is the length of a
    // one-dimensional array of objects, whose nulls come in runs; only the whole stream tells.
    void WriteLength(int32_t length, bool needsBytes) {
        out_.Int32(length);
        if (needsBytes) {
            lengths_.push_back({out_.size(), length});
        }
    }
    bool CheckLengths() {
        const size_t size = out_.size();
        // Each entry pairs the stream size just after a length with the length itself. A length of
        // 100 ending at byte 40 of a 90-byte stream has 50 bytes after it and fails. The cast
        // loses nothing, as CheckShape has refused negative lengths by then.
        for (const auto& [end, length] : lengths_) {
            if (static_cast<size_t>(length) > size - end) {
                return Fail("array length " + std::to_string(length) + " is more than the " +
                            std::to_string(size - end) +
                            " bytes after it, more than a stream may claim to be read again");
            }
        }
        return true;
    }

    // One counter numbers objects, libraries and nested records. It refuses at the int32 maximum
    // so that the increment cannot overflow, and it stays positive so that WriteNested can negate
    // what it draws.
    bool NextId(int32_t& out) {
        if (nextId_ == std::numeric_limits<int32_t>::max()) {
            return Fail("more ids than a stream can number");
        }
        out = nextId_++;
        return true;
    }

    // BinaryFormatter's id lookup: every lookup draws a number, and a new object gets it.
    bool Lookup(ObjectIndex object, int32_t& id, bool& isNew) {
        // A repeat of the last object returns before a number is drawn; any other repeat draws one
        // and drops it. With 2 as the next number, looking up A, A, B, A, C gives A 2 and B 3,
        // uses up 4 on the return to A, and gives C 5. Leaving out the unused draw would shift the
        // ids that follow.
        isNew = false;
        if (previous_ == object) {
            id = ids_[object];
            return true;
        }
        int32_t drawn = 0;
        if (!NextId(drawn)) {
            return false;
        }
        previous_ = object;
        if (ids_[object] == 0) {
            ids_[object] = drawn;
            isNew = true;
        }
        id = ids_[object];
        return true;
    }

    // For objects that get a record of their own later. A lookup reports an object as new once, so
    // it enters the queue once, and a cycle ends in a reference rather than in another visit.
    bool Schedule(ObjectIndex object, int32_t& id) {
        bool isNew = false;
        if (!Lookup(object, id, isNew)) {
            return false;
        }
        if (isNew) {
            queue_.push_back(object);
        }
        return true;
    }

    // Appends the library record at once on first use and does nothing after that. Callers
    // therefore run it before the first byte of the record that will name the library.
    bool EnsureLibrary(std::optional<LibraryIndex> library) {
        if (!library) {
            return true;
        }
        if (*library >= graph_.libraries.size()) {
            return Fail("library index " + std::to_string(*library) + " names no library");
        }
        if (libraryIds_[*library] != 0) {
            return true;
        }
        int32_t id = 0;
        if (!NextId(id)) {
            return false;
        }
        // BinaryFormatter keys the library by a fresh string, so the next object lookup is
        // never the "same as before" one.
        previous_.reset();
        libraryIds_[*library] = id;
        out_.Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
        out_.Int32(id);
        out_.LengthPrefixedString(graph_.libraries[*library]);
        return true;
    }

    // Must pass before Lookup or Schedule sees the index, since those read ids_ without a bounds
    // check.
    bool CheckIndex(ObjectIndex object) {
        return object < graph_.objects.size() ||
               Fail("reference to object index " + std::to_string(object) +
                    ", which is not in the graph");
    }

    // A null result means the error is already recorded, so callers only have to return false.
    const ClassLayout* LayoutOf(ObjectIndex object, const ClassObject& value) {
        if (value.layout >= graph_.layouts.size()) {
            Fail("object " + std::to_string(object) + " has layout index " +
                 std::to_string(value.layout) + ", which is not in the graph");
            return nullptr;
        }
        return &graph_.layouts[value.layout];
    }

    // The library a member's value belongs to, which BinaryFormatter announces before the record
    // of the object holding the member.
    bool LibraryOfValue(const MemberType& type, const Value& value,
                        std::optional<LibraryIndex>& out) {
        // False means a broken index; true with an empty result means there is nothing to
        // announce, as for primitives, strings and classes of the system library.
        out.reset();
        if (value.IsNull()) {
            // A null has no class of its own, so the declared class supplies the library.
            if (type.binaryType == BinaryType::Class) {
                out = type.library;
            }
            return true;
        }
        if (!value.IsReference()) {
            return true;
        }
        if (!CheckIndex(value.reference())) {
            return false;
        }
        const auto& body = graph_.objects[value.reference()].body;
        if (const auto* object = std::get_if<ClassObject>(&body)) {
            const ClassLayout* layout = LayoutOf(value.reference(), *object);
            if (!layout) {
                return false;
            }
            out = layout->library;
        } else if (const auto* array = std::get_if<ArrayObject>(&body)) {
            // An array's record names a library only when its elements are declared as a Class.
            if (array->elementType.binaryType == BinaryType::Class) {
                out = array->elementType.library;
            }
        }
        return true;
    }

    bool WriteQueued(ObjectIndex object) {
        // Already set, because an object is looked up before it enters the queue.
        const int32_t id = ids_[object];
        const auto& body = graph_.objects[object].body;
        if (const auto* string = std::get_if<StringObject>(&body)) {
            return WriteString(id, string->value);
        }
        if (std::holds_alternative<ClassObject>(body)) {
            return WriteClass(object, id);
        }
        return WriteArray(object, id);
    }

    // The queue leads here only when the root itself is a string; other strings arrive through
    // WriteValueRecord at their first use.
    bool WriteString(int32_t id, const std::string& value) {
        if (!SpendObject()) {
            return false;
        }
        out_.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
        out_.Int32(id);
        out_.LengthPrefixedString(value);
        return true;
    }

    // What the reader counts against the same limits, counted as the records are written.
    bool SpendObject() {
        // A nested object is counted each time it is written out, so one held in two places counts
        // twice, while a reference counts nothing.
        if (objectCount_ >= limits_.maxObjects) {
            return Fail("more than " + std::to_string(limits_.maxObjects) +
                        " objects, more than a stream may hold to be read again");
        }
        ++objectCount_;
        return true;
    }
    bool SpendValues(size_t count) {
        // Compared by subtraction so that a huge count cannot wrap the sum; valueCount_ never
        // exceeds the limit, so the difference does not wrap either. With a limit of 100 and 90
        // spent, 10 more pass and 11 fail.
        if (count > limits_.maxValues - valueCount_) {
            return Fail("more than " + std::to_string(limits_.maxValues) +
                        " values, more than a stream may hold to be read again");
        }
        valueCount_ += count;
        return true;
    }
    // A record written inside the member or element that holds it.
    bool EnterInline() {
        // Each success needs a matching decrement by the caller. Queued objects start again at
        // depth 0, so a long chain of references is no problem; nested objects recurse through
        // WriteClass, and this check turns a nested cycle into an error instead of a stack
        // overflow.
        if (inlineDepth_ >= limits_.maxDepth) {
            return Fail("nested objects deeper than " + std::to_string(limits_.maxDepth) +
                        " (a nested object that contains itself?)");
        }
        ++inlineDepth_;
        return true;
    }

    // The steps run in a fixed order: check the object, count it, announce libraries, write the
    // header, then the values. The id is negative when the call comes from WriteNested.
    bool WriteClass(ObjectIndex object, int32_t id) {
        const auto& value = std::get<ClassObject>(graph_.objects[object].body);
        const ClassLayout* layout = LayoutOf(object, value);
        if (!layout) {
            return false;
        }
        // The loops below index both lists with the same i, so unequal sizes must stop here.
        if (value.members.size() != layout->members.size()) {
            return Fail("object " + std::to_string(object) + " of class '" + layout->name +
                        "' has " + std::to_string(value.members.size()) + " values for " +
                        std::to_string(layout->members.size()) + " members");
        }
        // Nulls count as values too, since the count is the number of members.
        if (!SpendObject() || !SpendValues(layout->members.size()) ||
            !EnsureLibrary(layout->library)) {
            return false;
        }
        // Announces the libraries for the whole object first, because once the header has begun,
        // no library record may fall between its fields.
        for (size_t i = 0; i < layout->members.size(); ++i) {
            const MemberType& type = layout->members[i].type;
            // Values declared primitive or String belong to no library. In an untyped layout the
            // declared type says nothing reliable about the value, so every member is looked at.
            if (layout->typed && (type.binaryType == BinaryType::Primitive ||
                                  type.binaryType == BinaryType::String)) {
                continue;
            }
            std::optional<LibraryIndex> library;
            if (!LibraryOfValue(type, value.members[i], library) || !EnsureLibrary(library)) {
                return false;
            }
            // The value may be of a class from a different library than the declared one, and
            // WriteTypeInfo needs the declared library's id. The value's library goes first, which
            // also settles which of the two gets the lower id.
            if (type.binaryType == BinaryType::Class && !EnsureLibrary(type.library)) {
                return false;
            }
        }
        if (!WriteClassHeader(id, value.layout, *layout)) {
            return false;
        }
        for (size_t i = 0; i < layout->members.size(); ++i) {
            const Member& member = layout->members[i];
            const Value& memberValue = value.members[i];
            if (layout->typed && member.type.binaryType == BinaryType::Primitive) {
                // A typed primitive goes out as bare bytes with no tag, so the reader takes its
                // width from the declaration. An Int64 in a member declared Int32 would put four
                // extra bytes in front of the next member.
                if (!memberValue.IsPrimitive() ||
                    memberValue.primitiveType() != member.type.primitive) {
                    return Fail("member '" + member.name + "' of class '" + layout->name +
                                "' is declared " + Describe(member.type) +
                                " but holds another kind of value");
                }
                if (!WritePrimitive(memberValue)) {
                    return false;
                }
            } else if (!WriteValueRecord(memberValue)) {
                return false;
            }
        }
        return true;
    }

    bool WriteClassHeader(int32_t id, LayoutIndex layoutIndex, const ClassLayout& layout) {
        // The records of one layout after its first: most of the profile.
        if (metadataIds_[layoutIndex] != 0) {
            out_.Byte(static_cast<uint8_t>(RecordType::ClassWithId));
            out_.Int32(id);
            out_.Int32(metadataIds_[layoutIndex]);
            return true;
        }
        // Two layouts with different indices can still describe the same class. The second then
        // points at the first one's record, and its id is stored so that the next object of that
        // layout takes the short path above.
        const auto known = metadata_.find(layout.name);
        if (known != metadata_.end() && (known->second.layout == layoutIndex ||
                                         graph_.layouts[known->second.layout] == layout)) {
            out_.Byte(static_cast<uint8_t>(RecordType::ClassWithId));
            out_.Int32(id);
            out_.Int32(known->second.id);
            metadataIds_[layoutIndex] = known->second.id;
            return true;
        }
        // The first layout of a name claims it. A different layout under the same name is not
        // remembered, so each of its objects carries the full class description.
        if (known == metadata_.end()) {
            metadata_.emplace(layout.name, Metadata{id, layoutIndex});
            metadataIds_[layoutIndex] = id;
        }
        const bool user = layout.library.has_value();
        RecordType type = RecordType::SystemClassWithMembers;
        if (layout.typed) {
            type = user ? RecordType::ClassWithMembersAndTypes
                        : RecordType::SystemClassWithMembersAndTypes;
        } else if (user) {
            type = RecordType::ClassWithMembers;
        }
        out_.Byte(static_cast<uint8_t>(type));
        out_.Int32(id);
        if (!Utf8Name(layout.name, "class name")) {
            return false;
        }
        out_.LengthPrefixedString(layout.name);
        out_.Int32(static_cast<int32_t>(layout.members.size()));
        for (const Member& member : layout.members) {
            if (!Utf8Name(member.name, "member name")) {
                return false;
            }
            out_.LengthPrefixedString(member.name);
        }
        if (layout.typed) {
            // Two passes, because the format puts the type bytes of all members first and then the
            // extra information in the same order.
            for (const Member& member : layout.members) {
                out_.Byte(static_cast<uint8_t>(member.type.binaryType));
            }
            for (const Member& member : layout.members) {
                if (!WriteTypeInfo(member.type)) {
                    return false;
                }
            }
        }
        if (user) {
            // WriteClass has announced this library already, so the id is not 0. It closes the
            // record header, after the members, for typed and untyped layouts alike.
            out_.Int32(libraryIds_[*layout.library]);
        }
        return true;
    }

    // The reader refuses a name that is not UTF-8, as .NET does.
    bool Utf8Name(std::string_view name, std::string_view what) {
        return IsValidUtf8(name) ||
               Fail(std::string(what) + " '" + std::string(name) + "' is not valid UTF-8");
    }

    // Writes what follows a type byte. A Class needs its name and library id, a SystemClass its
    // name, a primitive or primitive array one byte, and the remaining kinds nothing.
    bool WriteTypeInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsValuePrimitive(static_cast<uint8_t>(type.primitive))) {
                    return Fail("type " + Describe(type) + " is not a primitive of a value");
                }
                out_.Byte(static_cast<uint8_t>(type.primitive));
                return true;
            case BinaryType::SystemClass:
                if (!Utf8Name(type.className, "class type name")) {
                    return false;
                }
                out_.LengthPrefixedString(type.className);
                return true;
            case BinaryType::Class:
                // Announced before the record began; a library record cannot split this one.
                if (type.library >= libraryIds_.size() || libraryIds_[type.library] == 0) {
                    return Fail("class type '" + type.className + "' names library index " +
                                std::to_string(type.library) + ", which was not announced");
                }
                if (!Utf8Name(type.className, "class type name")) {
                    return false;
                }
                out_.LengthPrefixedString(type.className);
                out_.Int32(libraryIds_[type.library]);
                return true;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                return true;
        }
        return Fail("invalid member type " + std::to_string(static_cast<int>(type.binaryType)));
    }

    // A non-primitive member or element: a record of its own.
    bool WriteValueRecord(const Value& value) {
        if (value.IsNull()) {
            out_.Byte(static_cast<uint8_t>(RecordType::ObjectNull));
            return true;
        }
        // The reader cannot tell the type from the slot here, as with a number in an Object
        // member, so a record byte and a type byte go first. An Int32 takes 6 bytes this way
        // against 4 in a typed primitive member.
        if (value.IsPrimitive()) {
            out_.Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
            out_.Byte(static_cast<uint8_t>(value.primitiveType()));
            return WritePrimitive(value);
        }
        const ObjectIndex target = value.reference();
        if (!CheckIndex(target)) {
            return false;
        }
        const auto& body = graph_.objects[target].body;
        int32_t id = 0;
        // Looked up but not queued: the first use carries the text and later uses a reference to
        // its id, so strings shared in the graph stay shared in the stream.
        if (const auto* string = std::get_if<StringObject>(&body)) {
            bool isNew = false;
            if (!Lookup(target, id, isNew)) {
                return false;
            }
            if (!isNew) {
                WriteReference(id);
                return true;
            }
            if (!EnterInline()) {
                return false;
            }
            const bool written = WriteString(id, string->value);
            // Lowered whether or not the write succeeded, to keep the pair with EnterInline.
            --inlineDepth_;
            return written;
        }
        const auto* object = std::get_if<ClassObject>(&body);
        // Skips the lookup, so ids_ and previous_ stay untouched and each holder gets its own full
        // copy.
        if (object && object->nested) {
            return WriteNested(target);
        }
        // The reference goes out now and the object's record follows when the queue reaches it, so
        // ids often point forward in the stream.
        if (!Schedule(target, id)) {
            return false;
        }
        WriteReference(id);
        return true;
    }

    void WriteReference(int32_t id) {
        out_.Byte(static_cast<uint8_t>(RecordType::MemberReference));
        out_.Int32(id);
    }

    bool WriteNested(ObjectIndex object) {
        if (!EnterInline()) {
            return false;
        }
        int32_t drawn = 0;
        // Draws from the shared counter but writes the number negated: if 7 is drawn, the record
        // has id -7 and the next object gets 8. Later ClassWithId records may name -7 as their
        // class description.
        const bool written = NextId(drawn) && WriteClass(object, -drawn);
        --inlineDepth_;
        return written;
    }

    // Everything WriteArray relies on is settled here before it emits a byte: a known array type,
    // one length unless rectangular, one lower bound per dimension for the Offset types, and as
    // many elements as the lengths multiply to.
    bool CheckShape(ObjectIndex object, const ArrayObject& array) {
        const std::string what = "array object " + std::to_string(object);
        const bool rectangular = array.arrayType == BinaryArrayType::Rectangular ||
                                 array.arrayType == BinaryArrayType::RectangularOffset;
        if (array.lengths.empty() || (!rectangular && array.lengths.size() != 1) ||
            static_cast<uint8_t>(array.arrayType) >
                static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail(what + " has an invalid type or rank");
        }
        const size_t bounds = HasLowerBounds(array.arrayType) ? array.lengths.size() : 0;
        if (array.lowerBounds.size() != bounds) {
            return Fail(what + " has " + std::to_string(array.lowerBounds.size()) +
                        " lower bounds for " + std::to_string(bounds));
        }
        // Checked after each factor, so both operands stay below 2^31 and the 64-bit product
        // cannot overflow. Lengths of 65536 and 65536 give 2^32 and are refused; an empty
        // dimension gives 0.
        uint64_t count = 1;
        for (const int32_t length : array.lengths) {
            if (length < 0) {
                return Fail(what + " has a negative length");
            }
            count *= static_cast<uint64_t>(length);
            if (count > 0x7FFFFFFFu) {
                return Fail(what + " has more than 2^31 elements");
            }
        }
        // Tested ahead of the count because size() looks at the typed store alone for a primitive
        // array, and stray entries in elements would otherwise be reported as a wrong number of
        // elements.
        if (array.HoldsPrimitives() && !array.elements.empty()) {
            return Fail(what + " of " + Describe(array.elementType) +
                        " holds another kind of value");
        }
        if (count != array.size()) {
            return Fail(what + " has " + std::to_string(array.size()) +
                        " elements for lengths giving " + std::to_string(count));
        }
        return true;
    }

    // The library record goes out before the array record starts, since WriteTypeInfo can only
    // name a library that already has an id.
    bool WriteArray(ObjectIndex object, int32_t id) {
        const auto& array = std::get<ArrayObject>(graph_.objects[object].body);
        if (!CheckShape(object, array)) {
            return false;
        }
        const MemberType& element = array.elementType;
        if (!SpendObject() || !SpendValues(array.size())) {
            return false;
        }
        if (element.binaryType == BinaryType::Class && !EnsureLibrary(element.library)) {
            return false;
        }
        // Plain one-dimensional arrays of primitives, strings or objects have compact records that
        // imply the rank and element kind. The rest, such as a one-dimensional array of a class or
        // anything with lower bounds, needs BinaryArray, which spells them out.
        const bool single = array.arrayType == BinaryArrayType::Single;
        if (single && element.binaryType == BinaryType::Primitive) {
            if (!IsValuePrimitive(static_cast<uint8_t>(element.primitive))) {
                return Fail("array object " + std::to_string(object) + " has element type " +
                            Describe(element));
            }
            out_.Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            out_.Int32(id);
            WriteLength(array.lengths[0], true);
            out_.Byte(static_cast<uint8_t>(element.primitive));
        } else if (single && (element.binaryType == BinaryType::String ||
                              element.binaryType == BinaryType::Object)) {
            out_.Byte(static_cast<uint8_t>(element.binaryType == BinaryType::String
                                               ? RecordType::ArraySingleString
                                               : RecordType::ArraySingleObject));
            out_.Int32(id);
            // A thousand nulls after this length take five bytes, so the length is not held to the
            // bytes that follow.
            WriteLength(array.lengths[0], false);
        } else {
            out_.Byte(static_cast<uint8_t>(RecordType::BinaryArray));
            out_.Int32(id);
            out_.Byte(static_cast<uint8_t>(array.arrayType));
            out_.Int32(static_cast<int32_t>(array.lengths.size()));
            for (const int32_t length : array.lengths) {
                WriteLength(length, LengthNeedsBytes(array.arrayType, element.binaryType));
            }
            for (const int32_t bound : array.lowerBounds) {
                out_.Int32(bound);
            }
            out_.Byte(static_cast<uint8_t>(element.binaryType));
            if (!WriteTypeInfo(element)) {
                return false;
            }
        }
        return WriteElements(object, array);
    }

    bool WriteElements(ObjectIndex object, const ArrayObject& array) {
        if (array.HoldsPrimitives()) {
            return WritePrimitiveElements(object, array);
        }
        // BinaryFormatter delays nulls into runs only in one-dimensional arrays.
        const bool runs = array.arrayType == BinaryArrayType::Single ||
                          array.arrayType == BinaryArrayType::SingleOffset;
        // Nulls wait here until a non-null element or the end flushes them. The elements null,
        // null, A, null become a run of 2, A's record and a single null. In arrays of more
        // dimensions each null gets its own record.
        uint32_t nulls = 0;
        for (const Value& element : array.elements) {
            if (element.IsNull() && runs) {
                ++nulls;
                continue;
            }
            WriteNulls(nulls);
            nulls = 0;
            if (!WriteValueRecord(element)) {
                return false;
            }
        }
        WriteNulls(nulls);
        return true;
    }

    // Fixed-size elements are already as the wire has them, and go out in one copy.
    bool WritePrimitiveElements(ObjectIndex object, const ArrayObject& array) {
        const PrimitiveElements& elements = array.primitives;
        const PrimitiveType type = array.elementType.primitive;
        // Comes before the type comparison, so an empty store passes whatever type it carries.
        if (elements.empty()) {
            return true;
        }
        if (elements.type() != type) {
            return Fail("array object " + std::to_string(object) + " of " +
                        Describe(array.elementType) + " holds another kind of value");
        }
        // Types without a fixed size, such as Char and Decimal, differ in length from one element
        // to the next and are encoded one by one below.
        if (FixedSize(type) > 0) {
            out_.Append(elements.bytes());
            return true;
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!WritePrimitive(elements.At(i))) {
                return false;
            }
        }
        return true;
    }

    // Picks the shortest record: one byte for a single null, two for 2 to 255, five from 256 on.
    // The int32 cast holds because CheckShape keeps the element count below 2^31.
    void WriteNulls(uint32_t count) {
        if (count == 0) {
            return;
        }
        if (count == 1) {
            out_.Byte(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (count < 256) {
            out_.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            out_.Byte(static_cast<uint8_t>(count));
        } else {
            out_.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            out_.Int32(static_cast<int32_t>(count));
        }
    }

    // Writes the bare value without a tag; the caller has either declared the type or written its
    // type byte.
    bool WritePrimitive(const Value& value) {
        const PrimitiveType type = value.primitiveType();
        if (type == PrimitiveType::Char) {
            return WriteChar(value.bits());
        }
        if (type == PrimitiveType::Decimal) {
            // The bits of a Decimal are an index into the graph's texts, not the number itself.
            const std::string* text = graph_.DecimalText(value);
            if (!text) {
                return Fail("Decimal value names text " + std::to_string(value.bits()) +
                            ", which is not in the graph");
            }
            out_.LengthPrefixedString(*text);
            return true;
        }
        const size_t size = FixedSize(type);
        if (size == 0) {
            return Fail("value of primitive type " + std::to_string(static_cast<int>(type)) +
                        ", which has no value");
        }
        // Emits just the low bytes of the stored bits. Int16 -2 is kept as 0xFFFE, and its two
        // bytes go out as FE FF.
        out_.Unsigned(value.bits(), size);
        return true;
    }

    // Encodes by range, with no special case for surrogates, since a .NET Char can be half of a
    // pair. 0x20AC becomes E2 82 AC, and the lone unit 0xD800 becomes ED A0 80.
    bool WriteChar(uint64_t cp) {
        if (cp < 0x80) {
            out_.Byte(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
            out_.Byte(static_cast<uint8_t>(0xC0 | (cp >> 6)));
            out_.Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out_.Byte(static_cast<uint8_t>(0xE0 | (cp >> 12)));
            out_.Byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            out_.Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp <= 0x10FFFF) {
            out_.Byte(static_cast<uint8_t>(0xF0 | (cp >> 18)));
            out_.Byte(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
            out_.Byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            out_.Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            return Fail("Char value " + std::to_string(cp) + " is beyond Unicode");
        }
        return true;
    }

    const Graph& graph_;
    Limits limits_;
    ByteSink out_;
    std::optional<Error> error_;
    // By object index; 0 means no id yet, which works because numbering starts at 1. Nested
    // objects held by others get no entry.
    std::vector<int32_t> ids_;
    // By library index; 0 until the library record is written.
    std::vector<int32_t> libraryIds_;
    std::vector<ObjectIndex> queue_;
    std::vector<std::pair<size_t, int32_t>> lengths_;  // the end of each array length written
    // By class name, the first layout written under it.
    std::unordered_map<std::string, Metadata> metadata_;
    std::vector<int32_t> metadataIds_;  // by layout: the id of its class record, 0 before it
    // The object looked up last, empty at the start and after a library record.
    std::optional<ObjectIndex> previous_;
    int32_t nextId_ = 1;
    // How many strings or nested objects are open inside the current queued object.
    int inlineDepth_ = 0;
    size_t objectCount_ = 0;
    size_t valueCount_ = 0;
};

}  // namespace

// Builds a fresh writer for each call, so ids start at 1 again and nothing carries over from an
// earlier stream.
Result<std::vector<uint8_t>> WriteStream(const Graph& graph, const Limits& limits) {
    return StreamWriter(graph, limits).Write();
}

}  // namespace engine::nrbf
