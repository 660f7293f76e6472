/*
 * Builds .NET lists as graph objects and reads them back with checks. On the way in, each public
 * Make method pads its elements to the capacity and hands the array to MakeList, which adds the
 * layout, the array and the list object, reusing what an earlier list of the same type left in the
 * builder's maps. On the way out, ViewList checks a list's structure and ReadInt32List copies its
 * counted items, both through templates that serve FlatGraph and Graph alike.
 */
#include "engine/nrbf/NrbfList.h"

#include <algorithm>
#include <utility>

namespace engine::nrbf {

namespace {

Error ListError(std::string what) {
    return Error{"list: " + std::move(what), 0};
}

}  // namespace

std::string ListTypeName(std::string_view qualifiedElementName) {
    return "System.Collections.Generic.List`1[[" + std::string(qualifiedElementName) + "]]";
}

// For a count of 5 the capacity goes 4, 8 and the result is {8, 5}; a count of 4 stays at 4, and 0
// gives {0, 0}.
ListShape ListShape::GrownByAdd(size_t count) {
    int32_t capacity = 0;
    if (count > 0) {
        capacity = 4;
        while (static_cast<size_t>(capacity) < count) {
            capacity *= 2;
        }
    }
    return {capacity, static_cast<int32_t>(count)};
}

ListBuilder::ListBuilder(Graph& graph, std::string mscorlib)
    : graph_(graph), mscorlib_(std::move(mscorlib)) {}

MemberType ListBuilder::Int32ListType() const {
    return MemberType::SystemClass(ListTypeName("System.Int32, " + mscorlib_));
}

// The library's text completes the element's qualified name, so `library` must be an index into
// the graph's libraries; `at` throws for one that is not.
MemberType ListBuilder::ClassListType(std::string_view className, LibraryIndex library) const {
    return MemberType::SystemClass(
        ListTypeName(std::string(className) + ", " + graph_.libraries.at(library)));
}

namespace {

// A capacity below the count is raised to it; one past what any stream may hold is cut to it
// too, since no file with such a list could be read again.
size_t CapacityFor(size_t count, ListShape shape) {
    const auto capacity = static_cast<size_t>(std::max(shape.capacity, 0));
    // For 3 elements, a capacity of 8 stays 8, a capacity of 2 becomes 3, and one of 5000000, past
    // the limit of 4194304, becomes 3 as well.
    return capacity > Limits{}.maxValues ? count : std::max(count, capacity);
}

}  // namespace

ObjectIndex ListBuilder::MakeInt32List(std::span<const int32_t> values, ListShape shape) {
    const size_t capacity = CapacityFor(values.size(), shape);
    PrimitiveElements items = PrimitiveElements::Int32s(values);
    // Fills the spare slots with zeros: 3 values at capacity 4 take 16 bytes. CapacityFor never
    // returns less than the count, so no value is cut off here.
    items.bytes().resize(capacity * sizeof(int32_t), 0);
    return MakeList(Int32ListType().className, MemberType::PrimitiveArray(PrimitiveType::Int32),
                    ArrayObject::Single(std::move(items)), values.size(), shape);
}

ObjectIndex ListBuilder::MakeClassList(std::string_view className, LibraryIndex library,
                                       std::span<const Value> elements, ListShape shape) {
    const size_t capacity = CapacityFor(elements.size(), shape);
    std::vector<Value> items(elements.begin(), elements.end());
    // The spare slots become default Values. They lie past the count, so a reader of the list
    // leaves them out.
    items.resize(capacity);
    const std::string name(className);
    return MakeList(ClassListType(className, library).className,
                    MemberType::Class(name + "[]", library),
                    ArrayObject::Single(MemberType::Class(name, library), std::move(items)),
                    elements.size(), shape);
}

// Works from the arrays MakeList noted as longer than their lists. The lists' `_size` already
// equals the count and needs no change. An array cut to nothing stays an object of its own and is
// not merged with the shared empty one. A second call finds the arrays already cut and returns
// false.
bool ListBuilder::TrimSpareCapacity() {
    bool trimmed = false;
    for (const Spare& spare : spare_) {
        auto& items = std::get<ArrayObject>(graph_.objects[spare.items].body);
        if (items.size() <= spare.count) {
            continue;
        }
        if (items.HoldsPrimitives()) {
            items.primitives.bytes().resize(spare.count * StoredSize(items.primitives.type()));
        } else {
            items.elements.resize(spare.count);
        }
        // The recorded length has to follow the elements, or the array would claim slots it no
        // longer has.
        items.lengths = {static_cast<int32_t>(spare.count)};
        trimmed = true;
    }
    return trimmed;
}

ObjectIndex ListBuilder::MakeList(const std::string& typeName, const MemberType& itemsType,
                                  ArrayObject items, size_t count, ListShape shape) {
    auto layout = layouts_.find(typeName);
    if (layout == layouts_.end()) {
        // The order of these members is the order in which the values are given to AddClass below;
        // change both together.
        ClassLayout list{typeName,
                         std::nullopt,
                         {{"_items", itemsType},
                          {"_size", MemberType::Primitive(PrimitiveType::Int32)},
                          {"_version", MemberType::Primitive(PrimitiveType::Int32)}},
                         true};
        layout = layouts_.emplace(typeName, graph_.AddLayout(std::move(list))).first;
    }
    ObjectIndex itemsObject = 0;
    const auto shared = emptyItems_.find(typeName);
    // Read before `items` is moved into the graph, since the tests after the move still need it.
    const size_t capacity = items.size();
    // Only arrays of capacity 0 are shared. An empty list with room to spare gets its own array,
    // and a shared one must not be filled for one list, as the others would see it.
    if (capacity == 0 && shared != emptyItems_.end()) {
        itemsObject = shared->second;
    } else {
        itemsObject = graph_.AddArray(std::move(items));
        if (capacity == 0) {
            emptyItems_.emplace(typeName, itemsObject);
        } else if (capacity > count) {
            // Keeps the index rather than a pointer, because adding further objects may move the
            // graph's table.
            spare_.push_back({itemsObject, count});
        }
    }
    return graph_.AddClass(
        layout->second, {Value::Reference(itemsObject), Value::Int32(static_cast<int32_t>(count)),
                         Value::Int32(shape.version)});
}

namespace {

// Checks run from the outside in, each making the next one possible: the object, its three
// members, the array, the two numbers, then the range. The view points at the array inside the
// graph, so it is good only while that graph stays in place and unchanged.
template <class View, class G>
Result<View> ViewListIn(const G& graph, const Value& list) {
    const auto* object = graph.ClassAt(list);
    if (!object) {
        return ListError(list.IsNull() ? "is null" : "is not a reference to a class object");
    }
    const std::string& name = graph.LayoutOf(*object).name;
    const Value* items = graph.FindMember(*object, "_items");
    const Value* size = graph.FindMember(*object, "_size");
    const Value* version = graph.FindMember(*object, "_version");
    if (!items || !size || !version) {
        return ListError("class '" + name + "' lacks _items, _size or _version");
    }
    View view;
    view.items = graph.ArrayAt(*items);
    if (!view.items || view.items->lengths.size() != 1) {
        return ListError("_items of '" + name + "' is not a one-dimensional array");
    }
    if (!size->AsInt32() || !version->AsInt32()) {
        return ListError("_size or _version of '" + name + "' is not an Int32");
    }
    view.size = *size->AsInt32();
    view.version = *version->AsInt32();
    // capacity() reads through `items`, which was checked above. A `_size` of 5 over 4 slots fails
    // here, so users of the view can take the first `size` items without a check of their own.
    if (view.size < 0 || view.size > view.capacity()) {
        return ListError("_size " + std::to_string(view.size) + " of '" + name +
                         "' is outside 0.." + std::to_string(view.capacity()));
    }
    return view;
}

template <class G>
Result<std::vector<int32_t>> ReadInt32ListIn(const G& graph, const Value& list) {
    auto view = ViewList(graph, list);
    if (!view) {
        return view.error();
    }
    // Copies the counted items only: a list of 3 in an array of 4 gives 3 values.
    auto values = view->Int32s();
    if (!values) {
        // ClassAt can be dereferenced here because ViewList has already found the list's object.
        return ListError("items of '" + graph.LayoutOf(*graph.ClassAt(list)).name +
                         "' are not Int32 values");
    }
    return std::move(*values);
}

}  // namespace

Result<ListView> ViewList(const FlatGraph& graph, const Value& list) {
    return ViewListIn<ListView>(graph, list);
}

Result<GraphListView> ViewList(const Graph& graph, const Value& list) {
    return ViewListIn<GraphListView>(graph, list);
}

Result<std::vector<int32_t>> ReadInt32List(const FlatGraph& graph, const Value& list) {
    return ReadInt32ListIn(graph, list);
}

Result<std::vector<int32_t>> ReadInt32List(const Graph& graph, const Value& list) {
    return ReadInt32ListIn(graph, list);
}

}  // namespace engine::nrbf
