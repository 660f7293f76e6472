/*
 * Looks up an object's members by name and turns the values found into plain numbers, strings,
 * arrays and lists, checking type and shape on the way. Each typed read goes through the member
 * lookup first, then asks the graph or the value for the wanted form, and ends in Note for a
 * mended gap or Fail for an error. Readers of array elements share a slot cache, so it matters
 * that they ask for members in a steady order. Message text is put together by walking up the
 * chain of owning readers.
 */
#include "engine/nrbf/NrbfMemberReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::nrbf {

namespace {

// An array keeps its elements either as packed primitives or as separate values; both forms give
// the same result here, and an empty optional means some element had another type.
template <class Array>
std::optional<std::vector<int32_t>> ElementsAsInt32s(const Array& array) {
    return array.HoldsPrimitives() ? array.primitives.Int32s() : AsInt32s(array.elements);
}

template <class Array>
std::optional<std::vector<bool>> ElementsAsBooleans(const Array& array) {
    return array.HoldsPrimitives() ? array.primitives.Booleans() : AsBooleans(array.elements);
}

}  // namespace

// Leaving `repairs_` null is what makes this a refusing reader. The graph and the object are held
// by reference and must outlive the reader.
MemberReader::MemberReader(const FlatGraph& graph, const ClassView& object, std::string place)
    : graph_(graph), object_(object), place_(std::move(place)) {}

MemberReader::MemberReader(const FlatGraph& graph, const ClassView& object,
                           std::vector<std::string>& repairs, std::string place)
    : graph_(graph), object_(object), repairs_(&repairs), place_(std::move(place)) {}

bool MemberReader::String(std::string_view name, std::string& out) {
    const Value* v = Find(name);
    if (!v) {
        return false;
    }
    // Only a mending reader stops here; for a refusing one a null goes on to the failure below,
    // which tells null from a wrong type. The mend clears `out`, so a default put there by the
    // caller is lost, unlike with a null array.
    if (v->IsNull() && mending()) {
        Note(name, "was null, read as empty");
        out.clear();
        return true;
    }
    const auto s = graph_.StringAt(*v);
    if (!s) {
        Fail(name, v->IsNull() ? "is null" : "is not a String");
        return false;
    }
    out.assign(*s);
    return true;
}

// Tries the slot after the last one found before searching the whole layout. With members a, b, c
// and requests for a and then c: a is found at slot 0, the guess for c is slot 1 and misses, the
// search gives 2, and the next guess is 3.
std::optional<size_t> MemberReader::ScanForSlot(std::string_view name, size_t asked) {
    const ClassLayout& layout = graph_.LayoutOf(object_);
    std::optional<size_t> slot;
    if (nextSlot_ < layout.members.size() && layout.members[nextSlot_].name == name) {
        slot = nextSlot_;
    } else {
        slot = layout.IndexOf(name);
    }
    if (slot) {
        nextSlot_ = *slot + 1;
    }
    if (slots_) {
        // Slots hold for one layout only, so an element with another layout starts the cache
        // afresh.
        if (slots_->layout != object_.layout) {
            slots_->layout = object_.layout;
            slots_->entries.clear();
            slots_->count = 0;
        }
        // Entries are appended strictly in request order, so that an entry's position equals its
        // request number. A request whose name differs from the entry already at its position is
        // searched for and leaves that entry as it is.
        if (asked == slots_->entries.size()) {
            slots_->entries.push_back({std::string(name), slot.value_or(kNoSlot)});
            slots_->count = slots_->entries.size();
        }
    }
    return slot;
}

// The elements of an array of records ask for the same members in the same order, so the
// slots found for the first element serve the rest; the file's own order is the next guess.
const Value* MemberReader::FindBySearch(std::string_view name) {
    if (error_) {
        return nullptr;
    }
    // Counted even when the member turns out to be missing, which keeps later requests in step
    // with the cached entries.
    const size_t asked = asked_++;
    std::optional<size_t> slot;
    if (slots_ && slots_->layout == object_.layout && asked < slots_->count &&
        SameName(slots_->entries[asked].name, name)) {
        // A cached kNoSlot leaves `slot` empty: the layout is known to lack the member and is not
        // searched again.
        if (slots_->entries[asked].slot != kNoSlot) {
            slot = slots_->entries[asked].slot;
        }
    } else if (object_.layout < graph_.layouts.size()) {
        slot = ScanForSlot(name, asked);
    }
    // The object may hold fewer values than its layout has members; such a member counts as
    // missing.
    const Value* v = slot && *slot < object_.members.size() ? &object_.members[*slot] : nullptr;
    if (!v && !mending()) {
        Fail(name, "is missing");
    }
    return v;
}

// Zero-based, as C# arrays always are.
const ArrayView* MemberReader::Array(std::string_view name, size_t rank) {
    const Value* v = Find(name);
    if (!v) {
        return nullptr;
    }
    if (v->IsNull() && mending()) {
        Note(name, "was null, its defaults kept");
        return nullptr;
    }
    const ArrayView* array = graph_.ArrayAt(*v);
    if (!array) {
        Fail(name, v->IsNull() ? "is null" : "is not an array");
        return nullptr;
    }
    if (array->lengths.size() != rank) {
        Fail(name, "is not an array of rank " + std::to_string(rank));
        return nullptr;
    }
    // The lengths multiply to the element count: 2 by 3 needs 6 elements, and a zero length needs
    // none. Negative lengths are turned away before the cast, which would make them huge.
    size_t count = 1;
    for (const int32_t length : array->lengths) {
        if (length < 0) {
            Fail(name, "has a negative length");
            return nullptr;
        }
        count *= static_cast<size_t>(length);
    }
    for (const int32_t bound : array->lowerBounds) {
        if (bound != 0) {
            Fail(name, "does not start at index 0");
            return nullptr;
        }
    }
    if (array->size() != count) {
        Fail(name, "holds fewer or more elements than its lengths");
        return nullptr;
    }
    return array;
}

std::optional<std::vector<int32_t>> MemberReader::Int32s(std::string_view name,
                                                         const ArrayView& array) {
    auto values = ElementsAsInt32s(array);
    if (!values) {
        Fail(name, "holds values other than Int32");
    }
    return values;
}

std::optional<std::vector<bool>> MemberReader::Booleans(std::string_view name,
                                                        const ArrayView& array) {
    auto values = ElementsAsBooleans(array);
    if (!values) {
        Fail(name, "holds values other than Boolean");
    }
    return values;
}

// Packed elements are copied without a temporary vector. Separate values, and packed ones of
// another type, take the slower path through Int32s, which also reports the error; `out` is
// untouched on failure.
bool MemberReader::CopyInt32s(std::string_view name, const ArrayView& array,
                              std::span<int32_t> out) {
    if (array.HoldsPrimitives() && array.primitives.CopyTo(out)) {
        return true;
    }
    const auto values = Int32s(name, array);
    if (values) {
        std::copy_n(values->begin(), std::min(out.size(), values->size()), out.begin());
    }
    return values.has_value();
}

bool MemberReader::CopyBooleans(std::string_view name, const ArrayView& array,
                                std::span<bool> out) {
    if (array.HoldsPrimitives() && array.primitives.CopyTo(out)) {
        return true;
    }
    const auto values = Booleans(name, array);
    if (values) {
        std::copy_n(values->begin(), std::min(out.size(), values->size()), out.begin());
    }
    return values.has_value();
}

// Judges the count only and moves no data. For 3 entries read where 5 are wanted, a mending reader
// notes the difference and returns true, and the caller copies the smaller count.
bool MemberReader::FitsLength(std::string_view name, size_t read, size_t wanted) {
    if (read == wanted) {
        return true;
    }
    if (!mending()) {
        Fail(name, "has " + std::to_string(read) + " entries, not " + std::to_string(wanted));
        return false;
    }
    Note(name, "had " + std::to_string(read) + " entries, read as " + std::to_string(wanted));
    return true;
}

std::optional<ListView> MemberReader::List(std::string_view name) {
    const Value* v = Find(name);
    if (!v) {
        return std::nullopt;
    }
    // Without an error set, an empty result means a mended null or missing member, so a caller
    // that must tell this from failure looks at error().
    if (v->IsNull() && mending()) {
        Note(name, "was null, read as empty");
        return std::nullopt;
    }
    return ListAt(name, *v);
}

std::optional<ListView> MemberReader::ListAt(std::string_view label, const Value& value) {
    auto view = ViewList(graph_, value);
    if (!view) {
        Fail(label, view.error().message);
        return std::nullopt;
    }
    return *view;
}

std::optional<std::vector<int32_t>> MemberReader::Int32Items(std::string_view label,
                                                             const ListView& list) {
    auto values = list.Int32s();
    if (!values) {
        Fail(label, "holds values other than Int32");
    }
    return values;
}

// Recurses through the owners up to the reader that was given its place whole. Under an outermost
// reader with no place, element 3 of `grid` gives "grid[3]", and Where then makes "grid[3].x" of
// its member x. The owners must therefore still be alive when a message is made.
std::string MemberReader::Place() const {
    if (!owner_) {
        return place_;
    }
    std::string place = owner_->Where(ownerMember_);
    if (ownerIndex_ != kNoIndex) {
        place += "[" + std::to_string(ownerIndex_) + "]";
    }
    return place;
}

std::string MemberReader::Where(std::string_view name) const {
    std::string place = Place();
    return place.empty() ? std::string(name) : place + "." + std::string(name);
}

void MemberReader::Note(std::string_view name, const std::string& what) {
    if (repairs_) {
        repairs_->push_back(Where(name) + " " + what);
    }
}

void MemberReader::Fail(std::string_view name, const std::string& what) {
    // Tested before the text is built, so later failures cost no string work and cannot hide the
    // first cause.
    if (!error_) {
        error_ = Error{"member " + Where(name) + " " + what, 0};
    }
}

// Comparing layout indices stands in for comparing class names. `ofClass` carries the last
// accepted layout between elements, so the name is compared only when the layout changes; another
// layout with the same class name is accepted and becomes the new `ofClass`.
const ClassView* MemberReader::ObjectOf(std::string_view name, size_t index, const Value& element,
                                        std::string_view className, LayoutIndex& ofClass) {
    const ClassView* object = graph_.ClassAt(element);
    if (object && ofClass == object->layout) {
        return object;
    }
    if (!object || graph_.LayoutOf(*object).name != className) {
        Fail(name, "holds at " + std::to_string(index) + " something other than a " +
                       std::string(className));
        return nullptr;
    }
    ofClass = object->layout;
    return object;
}

const ClassView* MemberReader::ClassOf(std::string_view name, const Value& value,
                                       std::string_view className) {
    const ClassView* object = graph_.ClassAt(value);
    if (!object || graph_.LayoutOf(*object).name != className) {
        Fail(name, "is not a " + std::string(className));
        return nullptr;
    }
    return object;
}

// Runs before there is a reader to collect errors, so it returns its own; the name found is quoted
// to show which class the stream holds instead.
Result<const ClassView*> RootOfClass(const FlatGraph& graph, std::string_view className) {
    const ClassView* root = graph.ClassAt(graph.root);
    if (!root) {
        return Error{"the stream's root is not a class object", 0};
    }
    const std::string& name = graph.LayoutOf(*root).name;
    if (name != className) {
        return Error{"the stream holds a '" + name + "', not a " + std::string(className), 0};
    }
    return root;
}

}  // namespace engine::nrbf
