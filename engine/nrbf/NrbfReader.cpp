/*
 * Decodes a serialised .NET object stream into a flat graph, whose objects, classes, arrays,
 * strings and values sit in separate pools and refer to one another by index. Reading takes the
 * header, then records up to MessageEnd, then a last pass that turns the ids collected on the way
 * into indices, because an id may be used before the record that defines it. Records nested in
 * members or array elements recurse through ReadValueRecord and ReadObjectRecord, sharing one
 * cursor, the pools and the limits on objects, values and depth. The first failure is kept and
 * ends the read. Strings and fixed-size primitive arrays stay views of the input bytes, which must
 * therefore outlive the flat graph.
 */
#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfByteCursor.h"
#include "engine/nrbf/NrbfObjectIds.h"
#include "engine/nrbf/NrbfUtf8.h"

namespace engine::nrbf {

namespace {

// Rank limit of .NET arrays.
constexpr int32_t kMaxRank = 32;

// A MemberReference waiting for the end of the stream: the value at `slot` of the value pool.
struct PendingReference {
    // An index rather than a pointer, since the pool may move many times before the reference is
    // resolved.
    uint32_t slot;
    int32_t id;
    // Where the reference record starts, kept so that an id without an object can still be
    // reported at its place once the whole stream has been read.
    size_t offset;
};

// How the members of one class layout are read: the primitive type of each (Null for a member
// that is a record of its own) and, when all are primitives of a fixed size, the bytes an
// object of the layout takes, so that a run of small records reads with one bounds check each.
struct LayoutPlan {
    // Has one entry per member in stream order, as do widths and masks, so its size serves as the
    // member count of the layout.
    std::vector<PrimitiveType> primitives;
    std::vector<uint8_t> widths;  // FixedSize of each primitive
    // A width of 2 gives 0xFFFF, for example, which cuts an 8-byte load down to its first two
    // stream bytes.
    std::vector<uint64_t> masks;  // its low `width` bytes set
    // The sum of the widths. It is the size of a whole object only when allFixed is set, because
    // members without a fixed size add 0.
    size_t fixedBytes = 0;
    // Also true for a typed layout without members, whose objects then take no bytes after their
    // ids.
    bool allFixed = false;
};

// A library id used by a class or array record, resolved once every library record is known.
struct PendingLibrary {
    enum class Where : uint8_t { LayoutLibrary, LayoutMember, ArrayElement } where;
    uint32_t index;   // layout or array
    uint32_t member;  // LayoutMember only
    int32_t id;
    // Start of the class or array record that used the id, not of the id itself.
    size_t offset;
};

std::string At(size_t offset) {
    return " at byte " + std::to_string(offset);
}

}  // namespace

// Fills a FlatGraph record by record. Values are written into the pool by index, because a
// record nested in a member grows the pool while its owner's slots are being filled.
class FlatGraphReader {
public:
    // The reservations are only guesses: a stream that needs more still reads, with regrowth.
    // Those for objects, classes and values are capped by the limits, so a large input with small
    // limits does not reserve more than could be used. The cursor and out_.bytes_ cover the same
    // bytes, which is why a cursor offset can index out_.bytes_ directly.
    FlatGraphReader(std::span<const uint8_t> bytes, const Limits& limits)
        : in_(bytes), limits_(limits), objectsById_(bytes.size() + 16, bytes.size() / 16) {
        out_.bytes_ = bytes;
        // Guesses from the game's files (a profile is about one object per 30 bytes and one
        // value per 6) that spare most regrowth without holding much more than is used: memory
        // freed by one read is then there again for the next instead of given back.
        out_.objects_.reserve(std::min(limits.maxObjects, bytes.size() / 24));
        out_.classes_.reserve(std::min(limits.maxObjects, bytes.size() / 24));
        out_.classFirsts_.reserve(std::min(limits.maxObjects, bytes.size() / 24));
        out_.values_.reserve(std::min(limits.maxValues, bytes.size() / 5));
        pendingReferences_.reserve(bytes.size() / 24);
        // The game's files have a few classes and arrays each; room for them spares the moves
        // of their names while they are added.
        out_.layouts.reserve(16);
        plans_.reserve(16);
        out_.arrays_.reserve(32);
        out_.arrayExtents_.reserve(32);
        out_.dimensions_.reserve(64);
        pendingLibraries_.reserve(32);
    }

    // Runs once per reader, since success moves the graph out and failure moves the error out. The
    // dereference of error_ relies on a rule that the steps keep: whichever of them returns false
    // has gone through Fail first.
    Result<FlatGraph> Read() {
        if (!ReadHeader() || !ReadRecordsToEnd() || !Resolve()) {
            return std::move(*error_);
        }
        // Comes after Resolve, when the pools have stopped growing. Until then classes and arrays
        // are known by their first index and count, because a span into a pool would dangle at the
        // next regrowth.
        out_.MakeViews();
        return std::move(out_);
    }

private:
    // Records the error unless one is already set, so the innermost and most precise message
    // survives while callers unwind. It returns false so that a caller can report and leave in one
    // statement.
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

    // The length-prefixed bytes of a string, left where they are in the stream.
    bool ReadStringBytes(std::string_view& out, std::string_view what) {
        // Taken before the length prefix, so both errors below point at the start of the string
        // rather than into its middle.
        const size_t at = in_.offset();
        uint32_t length = 0;
        if (!in_.Read7BitLength(length)) {
            return Fail("truncated or malformed length of " + std::string(what), at);
        }
        // Must precede the view: the length comes from the stream and could otherwise reach past
        // the end. A length of 0 passes and gives an empty view.
        if (length > in_.remaining()) {
            return Fail("length " + std::to_string(length) + " of " + std::string(what) +
                            " exceeds the " + std::to_string(in_.remaining()) + " bytes left",
                        at);
        }
        out = {reinterpret_cast<const char*>(out_.bytes_.data() + in_.offset()), length};
        in_.Skip(length);
        return true;
    }

    bool ReadString(std::string& out, std::string_view what) {
        std::string_view bytes;
        if (!ReadStringBytes(bytes, what)) {
            return false;
        }
        out.assign(bytes);
        return true;
    }

    // A name the reference serialiser decodes before it looks it up.
    bool ReadName(std::string& out, std::string_view what) {
        const size_t at = in_.offset();
        if (!ReadString(out, what)) {
            return false;
        }
        if (!IsValidUtf8(out)) {
            return Fail(std::string(what) + " is not valid UTF-8", at);
        }
        return true;
    }

    // A count or length read from the stream, checked before anything is allocated for it:
    // none may exceed the bytes left, whatever each element takes.
    bool ReadCount(int32_t& out, std::string_view what, size_t minBytesEach) {
        // Remembers where the count starts, since the cursor has moved past it by the time its
        // value can be judged.
        const size_t at = in_.offset();
        if (!ReadInt32(out, what)) {
            return false;
        }
        if (out < 0) {
            return Fail("negative " + std::string(what) + " " + std::to_string(out), at);
        }
        // The product is formed in 64 bits, so a count near 2^31 cannot wrap. With minBytesEach 2
        // and 19 bytes left, a count of 9 needs 18 and passes, while 10 needs 20 and fails.
        if (static_cast<uint64_t>(out) * std::max<size_t>(minBytesEach, 1) > in_.remaining()) {
            return Fail(std::string(what) + " " + std::to_string(out) + " exceeds the " +
                            std::to_string(in_.remaining()) + " bytes left before the stream ends",
                        at);
        }
        return true;
    }

    // An array length: never negative, and never more than the bytes left once the record says
    // what its elements are (see LengthNeedsBytes); `left` is the bytes after the length.
    struct Length {
        int32_t value;
        size_t at;
        size_t left;
    };
    // Rejects only a negative length. Whether it must also fit in the bytes left depends on the
    // element type, which comes later in the record, so the caller runs CheckLength once that is
    // known.
    bool ReadLength(Length& out) {
        out.at = in_.offset();
        if (!ReadInt32(out.value, "an array length")) {
            return false;
        }
        out.left = in_.remaining();
        if (out.value < 0) {
            return Fail("negative array length " + std::to_string(out.value), out.at);
        }
        return true;
    }
    // Compares with the bytes that were left right after the length, not with those left now. Each
    // dimension is judged alone here; their product is checked in ReadArrayRecord.
    bool CheckLength(const Length& length) {
        if (static_cast<size_t>(length.value) <= length.left) {
            return true;
        }
        return Fail("array length " + std::to_string(length.value) + " exceeds the " +
                        std::to_string(length.left) + " bytes left before the stream ends",
                    length.at);
    }

    // Charges class members and array elements to one budget before memory is taken for them.
    // Subtracting instead of adding keeps the test from overflowing, and valueCount_ never passes
    // the limit, so the difference cannot wrap. With a limit of 100 and 90 spent, 10 more pass and
    // 11 fail.
    bool SpendValues(uint64_t count, size_t at) {
        if (count > limits_.maxValues - valueCount_) {
            return Fail("more than " + std::to_string(limits_.maxValues) + " values", at);
        }
        valueCount_ += static_cast<size_t>(count);
        return true;
    }

    // Keeps the root id for Resolve, as the object it names has not been read yet. The header id
    // is read to move past it and is otherwise ignored.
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
            // The version starts at byte 9: one byte of record type, then four each for the root
            // id and the header id.
            return Fail(
                "unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                9);
        }
        return true;
    }

    bool ReadRecordsToEnd() {
        for (;;) {
            // Tried before every full record. It stops with the cursor at the start of a record it
            // did not take, so the code below continues there without knowing how many were read.
            ReadRunOfRecords();
            const size_t at = in_.offset();
            uint8_t code = 0;
            if (!in_.ReadByte(code)) {
                return Fail("stream ends before its MessageEnd record", at);
            }
            const auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::MessageEnd:
                    // Ends the loop without looking at what follows, so bytes after the MessageEnd
                    // record are left unread and are no error.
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
                    // Needed by the call but not used afterwards: a top-level object has no owner
                    // slot to fill and is found through its id instead.
                    ObjectIndex index = 0;
                    if (!ReadObjectRecord(type, at, false, index)) {
                        return false;
                    }
                    break;
                }
            }
        }
    }

    // The record after a ClassWithId of small fixed members is most often another of the same
    // class: the profile's thousand level statistics. This reads such records in place while
    // they come, one bounds check each, and leaves anything else (and every fault) to the full
    // reader, having changed nothing for it.
    void ReadRunOfRecords() {
        if (!lastMetadata_) {
            return;
        }
        // The reference stays valid through the loop, because these records add no layouts and so
        // plans_ does not move.
        const LayoutPlan& plan = plans_[lastMetadata_->layout];
        if (!plan.allFixed) {
            return;
        }
        // The 9 bytes are the record type, the object id and the metadata id. Two Int32 members
        // make a record of 17 bytes.
        const size_t recordBytes = 9 + plan.fixedBytes;
        const size_t memberCount = plan.primitives.size();
        const int32_t metadataId = lastMetadata_->id;
        const LayoutIndex layout = lastMetadata_->layout;
        // Only this loop adds to the tables while it runs, so it counts for them.
        auto index = static_cast<ObjectIndex>(out_.objects_.size());
        auto classIndex = static_cast<uint32_t>(out_.classes_.size());
        auto firstValue = static_cast<uint32_t>(out_.values_.size());
        // The 8 spare bytes cover the wide loads of the members. In a 17-byte record the last
        // Int32 starts at byte 13 and its load runs to byte 20, past the record but within the 25
        // bytes asked for here. Records too close to the end of the stream go to the full reader.
        while (in_.remaining() >= recordBytes + 8) {
            const uint8_t* p = in_.here();
            // One load takes both ids that follow the type byte: the object id in the low 32 bits,
            // the metadata id in the high 32.
            const uint64_t head = ByteCursor::LoadLittleEndian64(p + 1);
            const auto id = static_cast<int32_t>(static_cast<uint32_t>(head));
            // Add has to stay last, as it is the one test that changes state: were it earlier, a
            // record refused by a later test would already be registered, and the full reader
            // would then report its id as a duplicate. A real duplicate fails here and is reported
            // by the full reader on the same bytes.
            if (p[0] != static_cast<uint8_t>(RecordType::ClassWithId) ||
                static_cast<int32_t>(static_cast<uint32_t>(head >> 32)) != metadataId ||
                index >= limits_.maxObjects || memberCount > limits_.maxValues - valueCount_ ||
                !objectsById_.Add(id, index)) {
                return;
            }
            // Objects, classes and class firsts are appended together, so that classIndex finds
            // both the class entry and its first value.
            out_.objects_.push_back({FlatGraph::Kind::Class, classIndex, id});
            out_.classes_.push_back({layout, {}, false});
            out_.classFirsts_.push_back(firstValue);
            valueCount_ += memberCount;
            AppendFixedMembers(plan, p + 9);
            in_.Skip(recordBytes);
            ++index;
            ++classIndex;
            firstValue += static_cast<uint32_t>(memberCount);
        }
    }

    // The members of a layout of fixed-size primitives from `p`, which has 8 bytes past them:
    // each loads as 8 bytes cut to its width, without a branch.
    void AppendFixedMembers(const LayoutPlan& plan, const uint8_t* p) {
        // The bits are not sign-extended: an Int16 of -1 is stored as 0xFFFF. The mask removes the
        // bytes of the next member, and p then moves by the true width and not by the 8 bytes
        // loaded.
        const size_t count = plan.primitives.size();
        for (size_t i = 0; i < count; ++i) {
            out_.values_.push_back(Value::Primitive(
                plan.primitives[i], ByteCursor::LoadLittleEndian64(p) & plan.masks[i]));
            p += plan.widths[i];
        }
    }

    // Chooses the message for a record out of place: a code without a name is unknown, a remoting
    // call or return is unsupported, and a known record is named together with the place that does
    // not allow it.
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
        // The size before the append is the index the name will get, so the id is mapped first and
        // the name pushed after. A duplicate id leaves the earlier mapping as it was.
        if (!librariesById_.emplace(id, static_cast<LibraryIndex>(out_.libraries.size())).second) {
            return Fail("duplicate library id " + std::to_string(id), at);
        }
        out_.libraries.push_back(std::move(name));
        return true;
    }

    // `index` is the place the object will have in the pool of its kind, which is that pool's size
    // at the time of the call. The caller must therefore append its entry before it reads anything
    // nested, or a nested object of the same kind would take the place.
    bool AddObject(FlatGraph::Kind kind, uint32_t index, int32_t id, size_t at, ObjectIndex& out) {
        if (out_.objects_.size() >= limits_.maxObjects) {
            return Fail("more than " + std::to_string(limits_.maxObjects) + " objects", at);
        }
        out = static_cast<ObjectIndex>(out_.objects_.size());
        if (!objectsById_.Add(id, out)) {
            return Fail("duplicate object id " + std::to_string(id), at);
        }
        out_.objects_.push_back({kind, index, id});
        return true;
    }

    // Shared by top-level and nested records. `at` is the offset of the type byte, which the
    // caller has already consumed. The default branch takes the remaining object records as
    // classes, so callers must filter with IsObjectRecord first. `nested` reaches class records
    // only.
    bool ReadObjectRecord(RecordType type, size_t at, bool nested, ObjectIndex& out) {
        switch (type) {
            case RecordType::BinaryObjectString: {
                int32_t id = 0;
                std::string_view value;
                if (!ReadInt32(id, "a BinaryObjectString record") ||
                    !ReadStringBytes(value, "a string object") ||
                    !AddObject(FlatGraph::Kind::String, static_cast<uint32_t>(out_.strings_.size()),
                               id, at, out)) {
                    return false;
                }
                out_.strings_.push_back(value);
                return true;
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
            // A run of records of one class names the same metadata each time.
            if (!lastMetadata_ || lastMetadata_->id != metadataId) {
                const auto found = objectsById_.Find(metadataId);
                // The id names an object and not a layout, so it must be found and be a class.
                // That object may still be unfinished: in a linked list, the second node can sit
                // inside a member of the first and take its metadata from it, because a class is
                // entered in the tables before its members are read.
                const auto* model = found && out_.objects_[*found].kind == FlatGraph::Kind::Class
                                        ? &out_.classes_[out_.objects_[*found].index]
                                        : nullptr;
                if (!model) {
                    return Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                                    ", which is not an earlier class record",
                                at);
                }
                lastMetadata_ = Metadata{metadataId, model->layout};
            }
            layout = lastMetadata_->layout;
        } else if (!ReadLayout(type, at, id, layout)) {
            return false;
        }
        if (!AddObject(FlatGraph::Kind::Class, static_cast<uint32_t>(out_.classes_.size()), id, at,
                       out)) {
            return false;
        }
        const LayoutPlan& plan = plans_[layout];
        const size_t memberCount = plan.primitives.size();
        if (!SpendValues(memberCount, at)) {
            return false;
        }
        // The members take one unbroken block from here. If an owner with three members starts at
        // 10 it holds 10 to 12, and an object nested in one of them gets its block from 13 on.
        const auto first = static_cast<uint32_t>(out_.values_.size());
        ClassView view;
        view.layout = layout;
        view.nested = nested;
        out_.classes_.push_back(view);
        out_.classFirsts_.push_back(first);
        if (plan.allFixed && in_.remaining() >= plan.fixedBytes + 8) {
            // The common record: only primitives of a fixed size, all of them in the stream and
            // 8 bytes more, so that each loads as 8 bytes cut to its width without a branch.
            AppendFixedMembers(plan, in_.here());
            in_.Skip(plan.fixedBytes);
            return true;
        }
        // Claims the whole block before the first member is read, so that values of nested records
        // land behind it and not between the owner's members. This path also takes fixed-size
        // members near the end of the stream, where an 8-byte load could overrun.
        out_.values_.resize(first + memberCount);
        for (size_t i = 0; i < memberCount; ++i) {
            // Looked up each time: reading a nested record may add layouts and plans.
            const PrimitiveType primitive = plans_[layout].primitives[i];
            Value value;
            const bool ok = primitive != PrimitiveType::Null
                                ? ReadPrimitive(primitive, value)
                                : ReadValueRecord(first + static_cast<uint32_t>(i), false, value);
            if (!ok) {
                return false;
            }
            // Written by index only after the member is complete, as a nested record may have
            // moved the pool. For a reference this stores a placeholder that Resolve replaces.
            out_.values_[first + i] = value;
        }
        return true;
    }

    // The stream groups the parts of a class: all member names, then all type codes, then the
    // extra information of each type, and last the library id of a user class. Hence the separate
    // loops, which cannot be merged without reading the parts out of order.
    bool ReadLayout(RecordType type, size_t at, int32_t& id, LayoutIndex& out) {
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool user =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        ClassLayout layout;
        layout.typed = typed;
        int32_t count = 0;
        if (!ReadInt32(id, "a class record") || !ReadName(layout.name, "a class name") ||
            !ReadCount(count, "member count", typed ? 2 : 1)) {
            return false;
        }
        layout.members.resize(static_cast<size_t>(count));
        for (Member& member : layout.members) {
            if (!ReadName(member.name, "a member name")) {
                return false;
            }
        }
        // The index the layout will have once it is appended at the end. Pending libraries already
        // use it, which works because no other layout is read in between.
        out = static_cast<LayoutIndex>(out_.layouts.size());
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
            // Marks the class as having a library; the index itself is a placeholder until Resolve
            // looks up the id.
            layout.library = 0;
            pendingLibraries_.push_back(
                {PendingLibrary::Where::LayoutLibrary, out, 0, libraryId, at});
        }
        // Plans and layouts are appended as a pair, since one LayoutIndex is used for both tables.
        plans_.push_back(PlanOf(layout));
        out_.layouts.push_back(std::move(layout));
        return true;
    }

    // Works out once per layout what would otherwise be decided for every object. Members Int32,
    // Double and Boolean give widths 4, 8 and 1 and fixedBytes 13. A single String or Char member
    // clears allFixed, and a layout without types gets Null throughout, so its members are read as
    // records that carry their own type.
    static LayoutPlan PlanOf(const ClassLayout& layout) {
        LayoutPlan plan;
        plan.primitives.reserve(layout.members.size());
        plan.widths.reserve(layout.members.size());
        plan.masks.reserve(layout.members.size());
        plan.allFixed = layout.typed;
        for (const Member& member : layout.members) {
            const bool primitive = layout.typed && member.type.binaryType == BinaryType::Primitive;
            plan.primitives.push_back(primitive ? member.type.primitive : PrimitiveType::Null);
            const size_t size = primitive ? FixedSize(member.type.primitive) : 0;
            plan.widths.push_back(static_cast<uint8_t>(size));
            // Eight bytes need their own case because shifting a 64-bit value by 64 is undefined.
            // A size of 4 gives 2^32 - 1, and a size of 0 gives an empty mask.
            plan.masks.push_back(size >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1);
            plan.allFixed = plan.allFixed && size > 0;
            plan.fixedBytes += size;
        }
        return plan;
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
                return ReadName(type.className, "a class type name");
            case BinaryType::Class:
                return ReadName(type.className, "a class type name") &&
                       ReadInt32(libraryId, "type information");
            default:
                return true;
        }
    }

    // First settles the shape and element type, then checks the count against the bytes left and
    // the value limit, and only then registers the array and reads its elements. They end up in
    // one of three places: the stream itself, decoded_, or the value pool.
    bool ReadArrayRecord(RecordType type, size_t at, ObjectIndex& out) {
        ArrayView array;
        FlatGraph::ArrayExtent extent{};
        extent.firstDimension = static_cast<uint32_t>(out_.dimensions_.size());
        int32_t id = 0;
        if (!ReadInt32(id, "an array record")) {
            return false;
        }
        int32_t libraryId = 0;
        if (type == RecordType::BinaryArray) {
            if (!ReadBinaryArrayShape(array, extent, libraryId)) {
                return false;
            }
        } else {
            Length length{};
            if (!ReadLength(length)) {
                return false;
            }
            out_.dimensions_.push_back(length.value);
            extent.rank = 1;
            if (type == RecordType::ArraySinglePrimitive) {
                array.elementType.binaryType = BinaryType::Primitive;
                // Checked here for primitives only, as each takes at least a byte. A string or
                // object array may be far longer than its bytes, since one null run can stand for
                // many elements; the value limit bounds those.
                if (!CheckLength(length) || !ReadTypeInfo(array.elementType, libraryId)) {
                    return false;
                }
            } else {
                array.elementType.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        uint64_t count = 1;
        for (size_t i = 0; i < extent.rank; ++i) {
            // Testing after each factor keeps the product below 2^62, so it cannot overflow.
            // Dimensions of 65536 by 65536 give 2^32 and are refused; a dimension of 0 gives an
            // empty array.
            count *= static_cast<uint64_t>(out_.dimensions_[extent.firstDimension + i]);
            if (count > 0x7FFFFFFFu) {
                return Fail("array of more than 2^31 elements", at);
            }
        }
        const bool primitive = array.HoldsPrimitives();
        const PrimitiveType elementPrimitive = array.elementType.primitive;
        if (primitive &&
            count * std::max<size_t>(1, FixedSize(elementPrimitive)) > in_.remaining()) {
            return Fail("array of " + std::to_string(count) + " elements exceeds the " +
                            std::to_string(in_.remaining()) + " bytes left",
                        at);
        }
        if (!SpendValues(count, at)) {
            return false;
        }
        const bool classElements = array.elementType.binaryType == BinaryType::Class;
        const auto arrayIndex = static_cast<uint32_t>(out_.arrays_.size());
        if (!AddObject(FlatGraph::Kind::Array, arrayIndex, id, at, out)) {
            return false;
        }
        if (classElements) {
            // The id is kept until the end of the stream, because the library record may come
            // after the array.
            pendingLibraries_.push_back(
                {PendingLibrary::Where::ArrayElement, arrayIndex, 0, libraryId, at});
        }
        extent.count = static_cast<uint32_t>(count);
        const size_t fixed = FixedSize(elementPrimitive);
        if (primitive && fixed > 0) {
            // The elements are the stream's bytes as they stand.
            const size_t size = static_cast<size_t>(count) * fixed;
            array.primitives =
                PrimitiveSpan(elementPrimitive, {out_.bytes_.data() + in_.offset(), size});
            in_.Skip(size);
            out_.arrays_.push_back(std::move(array));
            out_.arrayExtents_.push_back(extent);
            return true;
        }
        if (primitive) {
            extent.decoded = true;
            // A byte offset into decoded_, where an element takes 4 bytes. For arrays in the value
            // pool the same field is a value index, and `decoded` tells the two apart.
            extent.firstElement = static_cast<uint32_t>(out_.decoded_.size());
            out_.arrays_.push_back(std::move(array));
            out_.arrayExtents_.push_back(extent);
            return ReadDecodedElements(elementPrimitive, count);
        }
        extent.firstElement = static_cast<uint32_t>(out_.values_.size());
        // Array and extent are appended before the elements are read, because an element may be an
        // array itself and would otherwise take the index already given to this one.
        out_.arrays_.push_back(std::move(array));
        out_.arrayExtents_.push_back(extent);
        return ReadValueElements(extent.firstElement, count);
    }

    // Chars and Decimals, which have no fixed size on the wire, as code points and text indices.
    bool ReadDecodedElements(PrimitiveType type, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) {
            Value element;
            if (!ReadPrimitive(type, element)) {
                return false;
            }
            const auto v = static_cast<uint32_t>(element.bits());
            for (size_t b = 0; b < 4; ++b) {
                out_.decoded_.push_back(static_cast<uint8_t>(v >> (8 * b)));
            }
        }
        return true;
    }

    // `first` is the pool size before the resize, so this array gets one unbroken block and the
    // values of nested records follow it. The caller has already charged `count` to the value
    // limit, which bounds the allocation.
    bool ReadValueElements(uint32_t first, uint64_t count) {
        // Null runs need no writing: the slots start out null.
        out_.values_.resize(first + count);
        uint64_t filled = 0;
        while (filled < count) {
            // The most common element, a reference to a record that follows, read in place.
            const uint8_t* p = in_.here();
            // The record takes 5 bytes but is loaded as 8, hence the wider test; a reference
            // nearer the end of the stream goes through ReadValueRecord below with the same
            // result.
            if (in_.remaining() >= 8 && p[0] == static_cast<uint8_t>(RecordType::MemberReference)) {
                // The shift drops the type byte and the cast drops the three bytes after the id.
                // An id stored as 05 00 00 00 therefore gives 5, whatever follows it.
                const auto id = static_cast<int32_t>(
                    static_cast<uint32_t>(ByteCursor::LoadLittleEndian64(p) >> 8));
                // The slot itself stays null for now and gets its reference in Resolve.
                pendingReferences_.push_back(
                    {static_cast<uint32_t>(first + filled), id, in_.offset()});
                in_.Skip(5);
                ++filled;
                continue;
            }
            const size_t elementAt = in_.offset();
            Value element;
            const auto slot = static_cast<uint32_t>(first + filled);
            uint32_t nulls = 0;
            if (!ReadValueRecord(slot, true, element, nulls)) {
                return false;
            }
            // Compared with what is left rather than added to `filled`. With 10 elements and 7
            // filled, a run of 3 ends the array and a run of 4 is refused.
            if (nulls > count - filled) {
                return Fail("run of " + std::to_string(nulls) + " nulls overruns the " +
                                std::to_string(count - filled) + " elements left in the array",
                            elementAt);
            }
            if (nulls == 0) {
                out_.values_[slot] = element;
            }
            // `nulls` stays 0 for a real value, which still fills one slot, while a run advances
            // by its length.
            filled += std::max<uint32_t>(nulls, 1);
        }
        return true;
    }

    // Appends the lengths to dimensions_ and, for array types that have them, the lower bounds
    // behind them. A 3 by 4 array with bounds 1 and 0 adds 3, 4, 1, 0; the element count uses just
    // the first `rank` of these.
    bool ReadBinaryArrayShape(ArrayView& array, FlatGraph::ArrayExtent& extent,
                              int32_t& libraryId) {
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
        // Has to come before the loops, which index a fixed array of kMaxRank lengths. Array types
        // that are not rectangular have one dimension here, even where the elements are arrays.
        if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) {
            return Fail("invalid array rank " + std::to_string(rank), rankAt);
        }
        extent.rank = static_cast<uint32_t>(rank);
        // Kept with their offsets because the element type, which decides whether they must be
        // checked against the bytes left, follows them in the stream.
        std::array<Length, kMaxRank> lengths{};
        for (int32_t i = 0; i < rank; ++i) {
            if (!ReadLength(lengths[static_cast<size_t>(i)])) {
                return false;
            }
            out_.dimensions_.push_back(lengths[static_cast<size_t>(i)].value);
        }
        if (HasLowerBounds(array.arrayType)) {
            extent.lowerBounds = true;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t bound = 0;
                if (!ReadInt32(bound, "array lower bounds")) {
                    return false;
                }
                out_.dimensions_.push_back(bound);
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
        if (LengthNeedsBytes(array.arrayType, array.elementType.binaryType)) {
            for (int32_t i = 0; i < rank; ++i) {
                if (!CheckLength(lengths[static_cast<size_t>(i)])) {
                    return false;
                }
            }
        }
        return ReadTypeInfo(array.elementType, libraryId);
    }

    // For class members, which cannot hold a null run and so have no use for the count.
    bool ReadValueRecord(uint32_t slot, bool inArray, Value& out) {
        uint32_t nulls = 0;
        return ReadValueRecord(slot, inArray, out, nulls);
    }

    // The record that stands for a non-primitive value, which belongs at `slot` of the pool.
    // `nulls` is set for null records (a run of them is allowed only inside arrays).
    bool ReadValueRecord(uint32_t slot, bool inArray, Value& out, uint32_t& nulls) {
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
                    // A library record is not a value, so the loop goes on to the record after it
                    // for the same slot.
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
                    // A run of 0 must be refused, as ReadValueElements takes 0 to mean that a real
                    // value was read and would count it as one element.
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
                    // The target may come later in the stream, so the id waits for Resolve. `slot`
                    // has to be the one where the caller stores `out`, or the placeholder 0 would
                    // stay there as a reference to the first object.
                    pendingReferences_.push_back({slot, id, at});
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
                    // Nesting recurses on the call stack, so the limit also bounds its use.
                    // Top-level objects do not count: with maxDepth 1 one of them may hold a
                    // nested object, but that object may not hold another.
                    if (depth_ >= limits_.maxDepth) {
                        return Fail(
                            "records nested deeper than " + std::to_string(limits_.maxDepth), at);
                    }
                    ++depth_;
                    ObjectIndex nested = 0;
                    const bool read = ReadObjectRecord(type, at, true, nested);
                    --depth_;
                    // The object index is known even though the nested record has already added
                    // its own values and objects. On failure it is not used, because the callers
                    // stop.
                    out = Value::Reference(nested);
                    return read;
                }
            }
        }
    }

    // Expects a type that holds values. A Decimal is text on the wire: the text is moved to
    // decimalTexts and the value carries its index there. Types of fixed size keep their raw bits.
    bool ReadPrimitive(PrimitiveType type, Value& out) {
        if (type == PrimitiveType::Char) {
            return ReadChar(out);
        }
        if (type == PrimitiveType::Decimal) {
            std::string text;
            if (!ReadString(text, "a Decimal")) {
                return false;
            }
            out_.decimalTexts.push_back(std::move(text));
            out = Value::Decimal(static_cast<uint32_t>(out_.decimalTexts.size() - 1));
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
        // The smallest code point that needs this many bytes. C1 81 decodes to 0x41, below 0x80,
        // and is refused because 41 alone says the same.
        char32_t minimum = 0;
        // The high bits of the lead byte give the number of bytes that follow, its low bits the
        // top of the code point. For C3 A9 the lead gives 3, and the second byte makes it 3 * 64 +
        // 0x29 = 0xE9.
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
        // The upper bound is needed as well, since four bytes can express values past the last
        // code point: F4 90 80 80 gives 0x110000.
        if (cp < minimum || cp > 0x10FFFF) {
            return Fail("invalid UTF-8 Char", at);
        }
        out = Value::Char(cp);
        return true;
    }

    // Needs the complete id tables, so it must run after MessageEnd. References overwrite their
    // placeholder or null slots in the value pool, and library ids become indices in the layouts
    // and arrays that used them. An id that was not defined fails the read, as does a root id
    // without an object.
    bool Resolve() {
        const auto root = objectsById_.Find(rootId_);
        if (!root) {
            return Fail("the header's root id " + std::to_string(rootId_) +
                            " names no object of the stream",
                        1);
        }
        out_.root = *root;
        for (const PendingReference& reference : pendingReferences_) {
            const auto target = objectsById_.Find(reference.id);
            if (!target) {
                return Fail("reference to object id " + std::to_string(reference.id) +
                                ", which the stream never defines",
                            reference.offset);
            }
            out_.values_[reference.slot] = Value::Reference(*target);
        }
        for (const PendingLibrary& pending : pendingLibraries_) {
            const auto library = librariesById_.find(pending.id);
            if (library == librariesById_.end()) {
                return Fail(
                    "library id " + std::to_string(pending.id) + ", which the stream never defines",
                    pending.offset);
            }
            // The same lookup serves three places, and `where` tells which table `index` belongs
            // to: the layouts for the first two, the arrays for the last.
            switch (pending.where) {
                case PendingLibrary::Where::LayoutLibrary:
                    out_.layouts[pending.index].library = library->second;
                    break;
                case PendingLibrary::Where::LayoutMember:
                    out_.layouts[pending.index].members[pending.member].type.library =
                        library->second;
                    break;
                case PendingLibrary::Where::ArrayElement:
                    out_.arrays_[pending.index].elementType.library = library->second;
                    break;
            }
        }
        return true;
    }

    FlatGraph out_;
    ByteCursor in_;
    Limits limits_;
    std::optional<Error> error_;
    int32_t rootId_ = 0;
    // Number of nested object records being read at the moment. It is raised and lowered around
    // the one recursive call in ReadValueRecord.
    int depth_ = 0;
    // Values charged so far. It can exceed the size of the value pool, because elements of
    // primitive arrays are charged but stored elsewhere.
    size_t valueCount_ = 0;
    ObjectIds objectsById_;
    std::unordered_map<int32_t, LibraryIndex> librariesById_;
    std::vector<LayoutPlan> plans_;
    struct Metadata {
        int32_t id;
        LayoutIndex layout;
    };
    // Metadata of the latest ClassWithId record, empty until the first one. ReadRunOfRecords does
    // nothing without it, so the first such record goes through ReadClassRecord.
    std::optional<Metadata> lastMetadata_;
    std::vector<PendingReference> pendingReferences_;
    std::vector<PendingLibrary> pendingLibraries_;
};

// Uses a fresh reader per call, so no state carries over from one stream to the next. The caller
// keeps `bytes` alive for as long as the result is used.
Result<FlatGraph> ReadFlatGraph(std::span<const uint8_t> bytes, const Limits& limits) {
    return FlatGraphReader(bytes, limits).Read();
}

// Reads the flat form first and converts it only if the whole stream was accepted; an error is
// passed on with its message and offset. The flat graph exists just for the duration of this call.
Result<Graph> ReadStream(std::span<const uint8_t> bytes, const Limits& limits) {
    auto flat = ReadFlatGraph(bytes, limits);
    if (!flat) {
        return flat.error();
    }
    return flat->ToGraph();
}

}  // namespace engine::nrbf
