#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfByteCursor.h"
#include "engine/nrbf/NrbfObjectIds.h"

namespace engine::nrbf {

namespace {

// Rank limit of .NET arrays.
constexpr int32_t kMaxRank = 32;

// A MemberReference waiting for the end of the stream: the value at `slot` of object `owner`.
struct PendingReference {
    ObjectIndex owner;
    uint32_t slot;
    int32_t id;
    size_t offset;
};

// A library id used by a class or array record, resolved once every library record is known.
struct PendingLibrary {
    enum class Where : uint8_t { LayoutLibrary, LayoutMember, ArrayElement } where;
    uint32_t index;   // layout or object
    uint32_t member;  // LayoutMember only
    int32_t id;
    size_t offset;
};

std::string At(size_t offset) {
    return " at byte " + std::to_string(offset);
}

class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, const ReaderLimits& limits)
        : in_(bytes), limits_(limits), objectsById_(bytes.size() + 16) {
        // No object record is shorter than 6 bytes, so this spares nearly all regrowth; the
        // pages of the reserve that stay unused are never touched.
        graph_.objects.reserve(std::min(limits.maxObjects, bytes.size() / 8));
    }

    Result<Graph> Read() {
        if (!ReadHeader() || !ReadRecordsToEnd() || !Resolve()) {
            return std::move(*error_);
        }
        return std::move(graph_);
    }

private:
    bool Fail(std::string what, size_t offset) {
        if (!error_) {
            error_ = Error{what + At(offset), offset};
        }
        return false;
    }
    bool Truncated(std::string_view what) {
        return Fail("stream ends inside " + std::string(what), in_.offset());
    }

    bool ReadInt32(int32_t& out, std::string_view what) {
        return in_.ReadInt32(out) || Truncated(what);
    }
    bool ReadByte(uint8_t& out, std::string_view what) {
        return in_.ReadByte(out) || Truncated(what);
    }

    bool ReadString(std::string& out, std::string_view what) {
        const size_t at = in_.offset();
        uint32_t length = 0;
        if (!in_.Read7BitLength(length)) {
            return Fail("truncated or malformed length of " + std::string(what), at);
        }
        if (length > in_.remaining()) {
            return Fail("length " + std::to_string(length) + " of " + std::string(what) +
                            " exceeds the " + std::to_string(in_.remaining()) + " bytes left",
                        at);
        }
        return in_.ReadBytes(length, out);
    }

    // A count read from the stream, checked before anything is allocated for it.
    bool ReadCount(int32_t& out, std::string_view what, size_t minBytesEach) {
        const size_t at = in_.offset();
        if (!ReadInt32(out, what)) {
            return false;
        }
        if (out < 0) {
            return Fail("negative " + std::string(what) + " " + std::to_string(out), at);
        }
        if (static_cast<uint64_t>(out) * minBytesEach > in_.remaining()) {
            return Fail(std::string(what) + " " + std::to_string(out) + " exceeds the " +
                            std::to_string(in_.remaining()) + " bytes left",
                        at);
        }
        return true;
    }

    bool SpendValues(uint64_t count, size_t at) {
        if (count > limits_.maxValues - valueCount_) {
            return Fail("more than " + std::to_string(limits_.maxValues) + " values", at);
        }
        valueCount_ += static_cast<size_t>(count);
        return true;
    }

    bool ReadHeader() {
        uint8_t type = 0;
        if (!ReadByte(type, "the stream header")) {
            return false;
        }
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail("stream does not start with a SerializedStreamHeader", 0);
        }
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!ReadInt32(rootId_, "the stream header") || !ReadInt32(headerId, "the stream header") ||
            !ReadInt32(major, "the stream header") || !ReadInt32(minor, "the stream header")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return Fail(
                "unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                9);
        }
        return true;
    }

    bool ReadRecordsToEnd() {
        for (;;) {
            const size_t at = in_.offset();
            uint8_t code = 0;
            if (!in_.ReadByte(code)) {
                return Fail("stream ends before its MessageEnd record", at);
            }
            const auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::MessageEnd:
                    return true;
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary(at)) {
                        return false;
                    }
                    break;
                default: {
                    if (!IsObjectRecord(type)) {
                        return FailUnexpected(code, at, "between objects");
                    }
                    ObjectIndex index = 0;
                    if (!ReadObjectRecord(type, at, false, index)) {
                        return false;
                    }
                    break;
                }
            }
        }
    }

    bool FailUnexpected(uint8_t code, size_t at, std::string_view where) {
        const std::string name(RecordName(code));
        if (name.empty()) {
            return Fail("unknown record type " + std::to_string(code), at);
        }
        if (code == static_cast<uint8_t>(RecordType::MethodCall) ||
            code == static_cast<uint8_t>(RecordType::MethodReturn)) {
            return Fail("remoting record " + name + " is not supported", at);
        }
        return Fail(name + " record not allowed " + std::string(where), at);
    }

    bool ReadLibrary(size_t at) {
        int32_t id = 0;
        std::string name;
        if (!ReadInt32(id, "a BinaryLibrary record") || !ReadString(name, "a library name")) {
            return false;
        }
        if (!librariesById_.emplace(id, static_cast<LibraryIndex>(graph_.libraries.size()))
                 .second) {
            return Fail("duplicate library id " + std::to_string(id), at);
        }
        graph_.libraries.push_back(std::move(name));
        return true;
    }

    template <typename Body>
    bool AddObject(Body&& body, int32_t id, size_t at, ObjectIndex& out) {
        if (graph_.objects.size() >= limits_.maxObjects) {
            return Fail("more than " + std::to_string(limits_.maxObjects) + " objects", at);
        }
        out = static_cast<ObjectIndex>(graph_.objects.size());
        if (!objectsById_.Add(id, out)) {
            return Fail("duplicate object id " + std::to_string(id), at);
        }
        graph_.objects.push_back({std::forward<Body>(body), id});
        return true;
    }

    bool ReadObjectRecord(RecordType type, size_t at, bool nested, ObjectIndex& out) {
        switch (type) {
            case RecordType::BinaryObjectString: {
                int32_t id = 0;
                std::string value;
                return ReadInt32(id, "a BinaryObjectString record") &&
                       ReadString(value, "a string object") &&
                       AddObject(StringObject{std::move(value)}, id, at, out);
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadArrayRecord(type, at, out);
            default:
                return ReadClassRecord(type, at, nested, out);
        }
    }

    bool ReadClassRecord(RecordType type, size_t at, bool nested, ObjectIndex& out) {
        int32_t id = 0;
        LayoutIndex layout = 0;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!ReadInt32(id, "a ClassWithId record") ||
                !ReadInt32(metadataId, "a ClassWithId record")) {
                return false;
            }
            const auto found = objectsById_.Find(metadataId);
            const ClassObject* model = found ? graph_.ClassAt(*found) : nullptr;
            if (!model) {
                return Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                                ", which is not an earlier class record",
                            at);
            }
            layout = model->layout;
        } else if (!ReadLayout(type, at, id, layout)) {
            return false;
        }
        if (!AddObject(ClassObject{layout, {}, nested}, id, at, out)) {
            return false;
        }
        const size_t memberCount = graph_.layouts[layout].members.size();
        if (!SpendValues(memberCount, at)) {
            return false;
        }
        std::vector<Value> values(memberCount);
        for (size_t i = 0; i < memberCount; ++i) {
            // Looked up each time: reading a nested record may add layouts and move this one.
            const MemberType& member = graph_.layouts[layout].members[i].type;
            const BinaryType binaryType = member.binaryType;
            const PrimitiveType primitive = member.primitive;
            const bool ok = binaryType == BinaryType::Primitive
                                ? ReadPrimitive(primitive, values[i])
                                : ReadValueRecord(out, static_cast<uint32_t>(i), false, values[i]);
            if (!ok) {
                return false;
            }
        }
        std::get<ClassObject>(graph_.objects[out].body).members = std::move(values);
        return true;
    }

    bool ReadLayout(RecordType type, size_t at, int32_t& id, LayoutIndex& out) {
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool user =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        ClassLayout layout;
        layout.typed = typed;
        int32_t count = 0;
        if (!ReadInt32(id, "a class record") || !ReadString(layout.name, "a class name") ||
            !ReadCount(count, "member count", typed ? 2 : 1)) {
            return false;
        }
        layout.members.resize(static_cast<size_t>(count));
        for (Member& member : layout.members) {
            if (!ReadString(member.name, "a member name")) {
                return false;
            }
        }
        out = static_cast<LayoutIndex>(graph_.layouts.size());
        if (typed) {
            for (Member& member : layout.members) {
                const size_t typeAt = in_.offset();
                uint8_t code = 0;
                if (!ReadByte(code, "member types")) {
                    return false;
                }
                if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    return Fail("invalid member type " + std::to_string(code), typeAt);
                }
                member.type.binaryType = static_cast<BinaryType>(code);
            }
            for (uint32_t i = 0; i < layout.members.size(); ++i) {
                int32_t libraryId = 0;
                if (!ReadTypeInfo(layout.members[i].type, libraryId)) {
                    return false;
                }
                if (layout.members[i].type.binaryType == BinaryType::Class) {
                    pendingLibraries_.push_back(
                        {PendingLibrary::Where::LayoutMember, out, i, libraryId, at});
                }
            }
        }
        if (user) {
            int32_t libraryId = 0;
            if (!ReadInt32(libraryId, "a class record")) {
                return false;
            }
            layout.library = 0;
            pendingLibraries_.push_back(
                {PendingLibrary::Where::LayoutLibrary, out, 0, libraryId, at});
        }
        graph_.layouts.push_back(std::move(layout));
        return true;
    }

    // The extra information that follows a BinaryType: a primitive code, a class name, or a
    // class name and a library id.
    bool ReadTypeInfo(MemberType& type, int32_t& libraryId) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                const size_t at = in_.offset();
                uint8_t code = 0;
                if (!ReadByte(code, "type information")) {
                    return false;
                }
                if (!IsValuePrimitive(code)) {
                    return Fail("invalid primitive type " + std::to_string(code), at);
                }
                type.primitive = static_cast<PrimitiveType>(code);
                return true;
            }
            case BinaryType::SystemClass:
                return ReadString(type.className, "a class type name");
            case BinaryType::Class:
                return ReadString(type.className, "a class type name") &&
                       ReadInt32(libraryId, "type information");
            default:
                return true;
        }
    }

    bool ReadArrayRecord(RecordType type, size_t at, ObjectIndex& out) {
        ArrayObject array;
        int32_t id = 0;
        if (!ReadInt32(id, "an array record")) {
            return false;
        }
        int32_t libraryId = 0;
        if (type == RecordType::BinaryArray) {
            if (!ReadBinaryArrayShape(array, libraryId)) {
                return false;
            }
        } else {
            int32_t length = 0;
            if (!ReadCount(length, "array length", 0)) {
                return false;
            }
            array.lengths = {length};
            if (type == RecordType::ArraySinglePrimitive) {
                array.elementType.binaryType = BinaryType::Primitive;
                if (!ReadTypeInfo(array.elementType, libraryId)) {
                    return false;
                }
            } else {
                array.elementType.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        uint64_t count = 1;
        for (const int32_t length : array.lengths) {
            count *= static_cast<uint64_t>(length);
            if (count > 0x7FFFFFFFu) {
                return Fail("array of more than 2^31 elements", at);
            }
        }
        const bool primitive = array.elementType.binaryType == BinaryType::Primitive;
        if (primitive &&
            count * std::max<size_t>(1, FixedSize(array.elementType.primitive)) > in_.remaining()) {
            return Fail("array of " + std::to_string(count) + " elements exceeds the " +
                            std::to_string(in_.remaining()) + " bytes left",
                        at);
        }
        if (!SpendValues(count, at)) {
            return false;
        }
        const bool classElements = array.elementType.binaryType == BinaryType::Class;
        const MemberType elementType = array.elementType;
        if (!AddObject(std::move(array), id, at, out)) {
            return false;
        }
        if (classElements) {
            pendingLibraries_.push_back(
                {PendingLibrary::Where::ArrayElement, out, 0, libraryId, at});
        }
        std::vector<Value> elements;
        if (primitive) {
            elements.resize(count);
            for (Value& element : elements) {
                if (!ReadPrimitive(elementType.primitive, element)) {
                    return false;
                }
            }
        } else {
            // Null runs can stand for many elements in a few bytes, so grow as they come.
            elements.reserve(std::min<uint64_t>(count, in_.remaining()));
            while (elements.size() < count) {
                const size_t elementAt = in_.offset();
                Value element;
                const auto slot = static_cast<uint32_t>(elements.size());
                uint32_t nulls = 0;
                if (!ReadValueRecord(out, slot, true, element, nulls)) {
                    return false;
                }
                if (nulls > count - elements.size()) {
                    return Fail("run of " + std::to_string(nulls) + " nulls overruns the " +
                                    std::to_string(count - elements.size()) +
                                    " elements left in the array",
                                elementAt);
                }
                elements.insert(elements.end(), std::max<uint32_t>(nulls, 1), element);
            }
        }
        std::get<ArrayObject>(graph_.objects[out].body).elements = std::move(elements);
        return true;
    }

    bool ReadBinaryArrayShape(ArrayObject& array, int32_t& libraryId) {
        const size_t typeAt = in_.offset();
        uint8_t arrayType = 0;
        int32_t rank = 0;
        if (!ReadByte(arrayType, "a BinaryArray record")) {
            return false;
        }
        if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            return Fail("invalid BinaryArray type " + std::to_string(arrayType), typeAt);
        }
        array.arrayType = static_cast<BinaryArrayType>(arrayType);
        const size_t rankAt = in_.offset();
        if (!ReadInt32(rank, "a BinaryArray record")) {
            return false;
        }
        const bool rectangular = array.arrayType == BinaryArrayType::Rectangular ||
                                 array.arrayType == BinaryArrayType::RectangularOffset;
        if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) {
            return Fail("invalid array rank " + std::to_string(rank), rankAt);
        }
        array.lengths.resize(static_cast<size_t>(rank));
        for (int32_t& length : array.lengths) {
            if (!ReadCount(length, "array length", 0)) {
                return false;
            }
        }
        if (HasLowerBounds(array.arrayType)) {
            array.lowerBounds.resize(static_cast<size_t>(rank));
            for (int32_t& bound : array.lowerBounds) {
                if (!ReadInt32(bound, "array lower bounds")) {
                    return false;
                }
            }
        }
        const size_t elementAt = in_.offset();
        uint8_t elementType = 0;
        if (!ReadByte(elementType, "a BinaryArray record")) {
            return false;
        }
        if (elementType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("invalid element type " + std::to_string(elementType), elementAt);
        }
        array.elementType.binaryType = static_cast<BinaryType>(elementType);
        return ReadTypeInfo(array.elementType, libraryId);
    }

    bool ReadValueRecord(ObjectIndex owner, uint32_t slot, bool inArray, Value& out) {
        uint32_t nulls = 0;
        return ReadValueRecord(owner, slot, inArray, out, nulls);
    }

    // The record that stands for a non-primitive value. `nulls` is set for null records (a run
    // of them is allowed only inside arrays).
    bool ReadValueRecord(ObjectIndex owner, uint32_t slot, bool inArray, Value& out,
                         uint32_t& nulls) {
        for (;;) {
            const size_t at = in_.offset();
            uint8_t code = 0;
            if (!ReadByte(code, "a member value")) {
                return false;
            }
            const auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::BinaryLibrary:
                    // Libraries are announced just before the first record that needs them.
                    if (!ReadLibrary(at)) {
                        return false;
                    }
                    continue;
                case RecordType::ObjectNull:
                    out = Value();
                    nulls = 1;
                    return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) {
                        return FailUnexpected(code, at, "as a class member");
                    }
                    uint64_t count = 0;
                    const size_t width = type == RecordType::ObjectNullMultiple256 ? 1 : 4;
                    if (!in_.ReadUnsigned(width, count)) {
                        return Truncated("a null run");
                    }
                    if (count == 0 || count > 0x7FFFFFFFu) {
                        return Fail("invalid null run of " + std::to_string(count), at);
                    }
                    out = Value();
                    nulls = static_cast<uint32_t>(count);
                    return true;
                }
                case RecordType::MemberReference: {
                    int32_t id = 0;
                    if (!ReadInt32(id, "a MemberReference record")) {
                        return false;
                    }
                    pendingReferences_.push_back({owner, slot, id, at});
                    out = Value::Reference(0);
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    const size_t typeAt = in_.offset();
                    uint8_t primitive = 0;
                    if (!ReadByte(primitive, "a MemberPrimitiveTyped record")) {
                        return false;
                    }
                    if (!IsValuePrimitive(primitive)) {
                        return Fail("invalid primitive type " + std::to_string(primitive), typeAt);
                    }
                    return ReadPrimitive(static_cast<PrimitiveType>(primitive), out);
                }
                default: {
                    if (!IsObjectRecord(type)) {
                        return FailUnexpected(code, at,
                                              inArray ? "as an array element" : "as a member");
                    }
                    if (depth_ >= limits_.maxDepth) {
                        return Fail(
                            "records nested deeper than " + std::to_string(limits_.maxDepth), at);
                    }
                    ++depth_;
                    ObjectIndex nested = 0;
                    const bool read = ReadObjectRecord(type, at, true, nested);
                    --depth_;
                    out = Value::Reference(nested);
                    return read;
                }
            }
        }
    }

    bool ReadPrimitive(PrimitiveType type, Value& out) {
        if (type == PrimitiveType::Char) {
            return ReadChar(out);
        }
        if (type == PrimitiveType::Decimal) {
            std::string text;
            if (!ReadString(text, "a Decimal")) {
                return false;
            }
            out = graph_.AddDecimal(std::move(text));
            return true;
        }
        uint64_t bits = 0;
        if (!in_.ReadUnsigned(FixedSize(type), bits)) {
            return Truncated("a primitive value");
        }
        out = Value::Primitive(type, bits);
        return true;
    }

    // .NET writes a Char as its UTF-8 sequence. Overlong forms are refused so that the writer's
    // shortest form gives the same bytes back.
    bool ReadChar(Value& out) {
        const size_t at = in_.offset();
        uint8_t lead = 0;
        if (!ReadByte(lead, "a Char")) {
            return false;
        }
        size_t extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
            minimum = 0x10000;
        } else {
            return Fail("invalid UTF-8 Char", at);
        }
        for (size_t i = 0; i < extra; ++i) {
            uint8_t next = 0;
            if (!ReadByte(next, "a Char")) {
                return false;
            }
            if ((next & 0xC0) != 0x80) {
                return Fail("invalid UTF-8 Char", at);
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF) {
            return Fail("invalid UTF-8 Char", at);
        }
        out = Value::Char(cp);
        return true;
    }

    Value& SlotOf(const PendingReference& reference) {
        auto& body = graph_.objects[reference.owner].body;
        if (auto* object = std::get_if<ClassObject>(&body)) {
            return object->members[reference.slot];
        }
        return std::get<ArrayObject>(body).elements[reference.slot];
    }

    bool Resolve() {
        const auto root = objectsById_.Find(rootId_);
        if (!root) {
            return Fail("the header's root id " + std::to_string(rootId_) +
                            " names no object of the stream",
                        1);
        }
        graph_.root = *root;
        for (const PendingReference& reference : pendingReferences_) {
            const auto target = objectsById_.Find(reference.id);
            if (!target) {
                return Fail("reference to object id " + std::to_string(reference.id) +
                                ", which the stream never defines",
                            reference.offset);
            }
            SlotOf(reference) = Value::Reference(*target);
        }
        for (const PendingLibrary& pending : pendingLibraries_) {
            const auto library = librariesById_.find(pending.id);
            if (library == librariesById_.end()) {
                return Fail(
                    "library id " + std::to_string(pending.id) + ", which the stream never defines",
                    pending.offset);
            }
            switch (pending.where) {
                case PendingLibrary::Where::LayoutLibrary:
                    graph_.layouts[pending.index].library = library->second;
                    break;
                case PendingLibrary::Where::LayoutMember:
                    graph_.layouts[pending.index].members[pending.member].type.library =
                        library->second;
                    break;
                case PendingLibrary::Where::ArrayElement:
                    std::get<ArrayObject>(graph_.objects[pending.index].body).elementType.library =
                        library->second;
                    break;
            }
        }
        return true;
    }

    ByteCursor in_;
    ReaderLimits limits_;
    Graph graph_;
    std::optional<Error> error_;
    int32_t rootId_ = 0;
    int depth_ = 0;
    size_t valueCount_ = 0;
    ObjectIds objectsById_;
    std::unordered_map<int32_t, LibraryIndex> librariesById_;
    std::vector<PendingReference> pendingReferences_;
    std::vector<PendingLibrary> pendingLibraries_;
};

}  // namespace

Result<Graph> ReadStream(std::span<const uint8_t> bytes, const ReaderLimits& limits) {
    return StreamReader(bytes, limits).Read();
}

}  // namespace engine::nrbf
