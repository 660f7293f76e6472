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

MemberType ListBuilder::ClassListType(std::string_view className, LibraryIndex library) const {
    return MemberType::SystemClass(
        ListTypeName(std::string(className) + ", " + graph_.libraries.at(library)));
}

ObjectIndex ListBuilder::MakeInt32List(std::span<const int32_t> values, ListShape shape) {
    const size_t capacity =
        std::max(values.size(), static_cast<size_t>(std::max(shape.capacity, 0)));
    std::vector<Value> items = Int32Values(values);
    items.resize(capacity, Value::Int32(0));
    const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
    return MakeList(Int32ListType().className, MemberType::PrimitiveArray(PrimitiveType::Int32),
                    int32, std::move(items), values.size(), shape);
}

ObjectIndex ListBuilder::MakeClassList(std::string_view className, LibraryIndex library,
                                       std::span<const Value> elements, ListShape shape) {
    const size_t capacity =
        std::max(elements.size(), static_cast<size_t>(std::max(shape.capacity, 0)));
    std::vector<Value> items(elements.begin(), elements.end());
    items.resize(capacity);
    const std::string name(className);
    return MakeList(ClassListType(className, library).className,
                    MemberType::Class(name + "[]", library), MemberType::Class(name, library),
                    std::move(items), elements.size(), shape);
}

ObjectIndex ListBuilder::MakeList(const std::string& typeName, const MemberType& itemsType,
                                  const MemberType& elementType, std::vector<Value> items,
                                  size_t count, ListShape shape) {
    auto layout = layouts_.find(typeName);
    if (layout == layouts_.end()) {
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
    if (items.empty() && shared != emptyItems_.end()) {
        itemsObject = shared->second;
    } else {
        itemsObject = graph_.AddArray(ArrayObject::Single(elementType, std::move(items)));
        if (graph_.ArrayAt(itemsObject)->elements.empty()) {
            emptyItems_.emplace(typeName, itemsObject);
        }
    }
    return graph_.AddClass(
        layout->second, {Value::Reference(itemsObject), Value::Int32(static_cast<int32_t>(count)),
                         Value::Int32(shape.version)});
}

Result<ListView> ViewList(const Graph& graph, const Value& list) {
    const ClassObject* object = graph.ClassAt(list);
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
    ListView view;
    view.items = graph.ArrayAt(*items);
    if (!view.items || view.items->lengths.size() != 1) {
        return ListError("_items of '" + name + "' is not a one-dimensional array");
    }
    if (!size->AsInt32() || !version->AsInt32()) {
        return ListError("_size or _version of '" + name + "' is not an Int32");
    }
    view.size = *size->AsInt32();
    view.version = *version->AsInt32();
    if (view.size < 0 || view.size > view.capacity()) {
        return ListError("_size " + std::to_string(view.size) + " of '" + name +
                         "' is outside 0.." + std::to_string(view.capacity()));
    }
    return view;
}

Result<std::vector<int32_t>> ReadInt32List(const Graph& graph, const Value& list) {
    auto view = ViewList(graph, list);
    if (!view) {
        return view.error();
    }
    auto values = AsInt32s(view->elements());
    if (!values) {
        return ListError("items of '" + graph.LayoutOf(*graph.ClassAt(list)).name +
                         "' are not Int32 values");
    }
    return std::move(*values);
}

}  // namespace engine::nrbf
