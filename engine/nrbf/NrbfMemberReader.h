#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfFlatGraph.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Reads the members of one class object by name into a record the caller has filled with its
// defaults. A member found with another type is always an error; what a file may simply lack
// (a member, a null array, list or string, an array of another length) is an error for a
// refusing reader and is mended by a mending one, which notes each mend and reads on. The
// first error is kept, every later read does nothing, and messages name the member with its
// place ("member levelStats[12].stars is not an Int32"). Places are put into words only for a
// message: reading a thousand records in order costs no text.
class MemberReader {
public:
    // Refuses whatever the file lacks.
    MemberReader(const FlatGraph& graph, const ClassView& object, std::string place = {});
    // Mends whatever the file lacks, one line in `repairs` each.
    MemberReader(const FlatGraph& graph, const ClassView& object, std::vector<std::string>& repairs,
                 std::string place = {});

    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;

    const std::optional<Error>& error() const { return error_; }
    const FlatGraph& graph() const { return graph_; }
    bool mending() const { return repairs_ != nullptr; }

    // Each is true when the member was read into `out`; `out` is left alone otherwise.
    // (Inline, with Find, so that reading a thousand small records costs no call per member.)
    bool Int(std::string_view name, int32_t& out) {
        return Primitive(
            name, out, [](const Value& v) { return v.AsInt32(); }, "is not an Int32");
    }
    bool Long(std::string_view name, int64_t& out) {
        return Primitive(
            name, out, [](const Value& v) { return v.AsInt64(); }, "is not an Int64");
    }
    bool Bool(std::string_view name, bool& out) {
        return Primitive(
            name, out, [](const Value& v) { return v.AsBoolean(); }, "is not a Boolean");
    }
    bool Float(std::string_view name, float& out) {
        return Primitive(
            name, out, [](const Value& v) { return v.AsSingle(); }, "is not a Single");
    }
    bool DateTime(std::string_view name, DateTimeBits& out) {
        return Primitive(
            name, out, [](const Value& v) { return v.AsDateTime(); }, "is not a DateTime");
    }
    bool TimeSpan(std::string_view name, int64_t& ticks) {
        return Primitive(
            name, ticks, [](const Value& v) { return v.AsTimeSpan(); }, "is not a TimeSpan");
    }
    bool String(std::string_view name, std::string& out);

    // An Int32 array of exactly N entries. Mending, entries past the file's keep their
    // defaults and entries past N are dropped.
    template <size_t N>
    bool IntArray(std::string_view name, std::array<int32_t, N>& out) {
        const ArrayView* array = Array(name, 1);
        if (!array) {
            return false;
        }
        const auto values = Int32s(name, *array);
        if (!values || !FitsLength(name, values->size(), N)) {
            return false;
        }
        std::copy_n(values->begin(), std::min(N, values->size()), out.begin());
        return true;
    }

    // The member's value; nullptr when an earlier read failed or the object has no such member
    // (an error unless mending).
    // The element readers of an array of records find each member where the first one did.
    const Value* Find(std::string_view name) {
        if (!error_ && slots_ && slots_->layout == object_.layout && asked_ < slots_->count) {
            const SlotCache::Entry& entry = slots_->entries[asked_];
            if (entry.slot < object_.members.size() && SameName(entry.name, name)) {
                ++asked_;
                return &object_.members[entry.slot];
            }
        }
        return FindBySearch(name);
    }
    // An array member of that rank, zero-based and holding as many elements as its lengths
    // say; nullptr when it could not be read or, mending, is null.
    const ArrayView* Array(std::string_view name, size_t rank);
    // The elements of `array` as Int32 or Boolean values, or an error naming the member.
    std::optional<std::vector<int32_t>> Int32s(std::string_view name, const ArrayView& array);
    std::optional<std::vector<bool>> Booleans(std::string_view name, const ArrayView& array);
    // The same copied into `out` (as many as both hold), the file's bytes straight into the
    // record's cells; false, with the same error, when they are not of that type.
    bool CopyInt32s(std::string_view name, const ArrayView& array, std::span<int32_t> out);
    bool CopyBooleans(std::string_view name, const ArrayView& array, std::span<bool> out);
    // False, with an error, when an array of `read` entries cannot stand for `wanted` ones;
    // mending, it can, and the difference is noted.
    bool FitsLength(std::string_view name, size_t read, size_t wanted);

    // A well-formed list member; nothing when it could not be read or, mending, is null.
    std::optional<ListView> List(std::string_view name);
    // A well-formed list held by `value`, which `label` names in messages (an array cell, say).
    std::optional<ListView> ListAt(std::string_view label, const Value& value);
    // The items of such a list as Int32 values, or an error naming it.
    std::optional<std::vector<int32_t>> Int32Items(std::string_view label, const ListView& list);
    // A well-formed list of Int32 held by `value` and its items; `label()` gives the name for
    // a message and is called only when there is one, so a grid of lists costs no words.
    template <class Label>
    std::optional<std::pair<ListView, std::vector<int32_t>>> Int32ListAt(const Value& value,
                                                                         Label label) {
        if (error_) {
            return std::nullopt;
        }
        auto view = ViewList(graph_, value);
        if (!view) {
            Fail(label(), view.error().message);
            return std::nullopt;
        }
        auto items = view->Int32s();
        if (!items) {
            Fail(label(), "holds values other than Int32");
            return std::nullopt;
        }
        return std::pair<ListView, std::vector<int32_t>>(*view, std::move(*items));
    }

    // Calls `read(index, reader)` for each element that refers to an object of `className`,
    // with a reader of the same kind placed at "name[index]"; the element reader's error
    // becomes this one's. Null elements are skipped; the count of them is returned for the
    // caller to decide on. An element of another class is an error. The element readers share
    // the slots their members were found at, so each name is looked up once per class layout.
    template <class Read>
    size_t Objects(std::string_view name, std::span<const Value> elements,
                   std::string_view className, Read read) {
        size_t nulls = 0;
        SlotCache slots;
        LayoutIndex ofClass = kNoLayout;  // the last layout found to be of `className`
        for (size_t i = 0; i < elements.size() && !error_; ++i) {
            if (elements[i].IsNull()) {
                ++nulls;
                continue;
            }
            const ClassView* object = graph_.ClassAt(elements[i]);
            if (!object || object->layout != ofClass) {
                object = ObjectOf(name, i, elements[i], className, ofClass);
                if (!object) {
                    break;
                }
            }
            MemberReader inner(*this, *object, name, i, &slots);
            read(i, inner);
            if (inner.error_) {
                error_ = std::move(inner.error_);
            }
        }
        return nulls;
    }

    // Calls `read(index, reader)` when the member refers to an object of `className`, with a
    // reader of the same kind placed at the member; `index` is the object's, so a caller can
    // tell one object referred to from two members. The reader's error becomes this one's. A
    // null member calls nothing and is no error; a reference to anything else is.
    template <class Read>
    void Object(std::string_view name, std::string_view className, Read read) {
        const Value* v = Find(name);
        if (!v || v->IsNull()) {
            return;
        }
        const ClassView* object = ClassOf(name, *v, className);
        if (!object) {
            return;
        }
        MemberReader inner(*this, *object, name, kNoIndex, nullptr);
        read(v->reference(), inner);
        if (inner.error_) {
            error_ = std::move(inner.error_);
        }
    }

    // "name" with this object's place before it, as messages and notes name a member.
    std::string Where(std::string_view name) const;
    // Notes a mend of that member; does nothing for a refusing reader.
    void Note(std::string_view name, const std::string& what);
    // Keeps the first error only.
    void Fail(std::string_view name, const std::string& what);

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    static constexpr LayoutIndex kNoLayout = static_cast<LayoutIndex>(-1);

    // The slots of one layout's members in the order a binding asks for them.
    struct SlotCache {
        LayoutIndex layout = kNoLayout;
        struct Entry {
            std::string name;
            size_t slot;  // kNoSlot for a member the layout lacks
        };
        size_t count = 0;  // entries.size(), kept where the lookup reads it
        std::vector<Entry> entries;
    };

    // A reader of an object held by `owner`'s member `name` (at `index` of it, for an array).
    MemberReader(const MemberReader& owner, const ClassView& object, std::string_view name,
                 size_t index, SlotCache* slots)
        : graph_(owner.graph_),
          object_(object),
          repairs_(owner.repairs_),
          owner_(&owner),
          ownerMember_(name),
          ownerIndex_(index),
          slots_(slots) {}

    const Value* FindBySearch(std::string_view name);
    // A member's slot found by scanning its layout, noted for the readers that share `slots_`.
    std::optional<size_t> ScanForSlot(std::string_view name, size_t asked);

    // Member names are short: compared in a few word loads, without a call.
    static bool SameName(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) {
            return false;
        }
        if (n < 4) {
            return a == b;
        }
        if (n <= 8) {
            return Load32(a.data()) == Load32(b.data()) &&
                   Load32(a.data() + n - 4) == Load32(b.data() + n - 4);
        }
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (Load64(a.data() + i) != Load64(b.data() + i)) {
                return false;
            }
        }
        return Load64(a.data() + n - 8) == Load64(b.data() + n - 8);
    }
    static uint32_t Load32(const char* p) {
        uint32_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static uint64_t Load64(const char* p) {
        uint64_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    std::string Place() const;

    // `as` reads the value as T or not at all; `otherwise` is the complaint about a value of
    // another type.
    template <typename T, class As>
    bool Primitive(std::string_view name, T& out, As as, std::string_view otherwise) {
        const Value* v = Find(name);
        if (!v) {
            return false;
        }
        const std::optional<T> read = as(*v);
        if (!read) {
            Fail(name, std::string(otherwise));
            return false;
        }
        out = *read;
        return true;
    }
    const ClassView* ObjectOf(std::string_view name, size_t index, const Value& element,
                              std::string_view className, LayoutIndex& ofClass);
    // The object `value` refers to when it is of `className`; else an error on the member.
    const ClassView* ClassOf(std::string_view name, const Value& value, std::string_view className);

    const FlatGraph& graph_;
    const ClassView& object_;
    std::vector<std::string>* repairs_ = nullptr;
    // The place: given whole, or as the owner's member (and index) until a message needs it.
    std::string place_;
    const MemberReader* owner_ = nullptr;
    std::string_view ownerMember_;
    size_t ownerIndex_ = kNoIndex;
    SlotCache* slots_ = nullptr;
    size_t asked_ = 0;     // members asked for so far, the position in `slots_`
    size_t nextSlot_ = 0;  // where the next member is likely to be: after the last one found
    std::optional<Error> error_;
};

// The stream's root when it is an object of class `className`; else an error saying what the
// stream holds.
Result<const ClassView*> RootOfClass(const FlatGraph& graph, std::string_view className);

}  // namespace engine::nrbf
