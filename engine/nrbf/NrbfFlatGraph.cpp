/*
 * Joins the flat buffers of a stream into views, looks members and texts up in them, and copies
 * the whole into a Graph that can be changed. The pools are vectors, whose storage may move while
 * they grow, so MakeViews has to run after the last element is added and before class members or
 * arrays are read. ToGraph copies from those views and so depends on the same order.
 */
#include "engine/nrbf/NrbfFlatGraph.h"

#include <algorithm>
#include <utility>

namespace engine::nrbf {

int32_t FlatGraph::StreamIdOf(ObjectIndex index) const {
    return index < objects_.size() ? objects_[index].streamId : 0;
}

// A Decimal value does not carry its digits: its bits are an index into decimalTexts. Another
// type, or an index past the table, gives nullptr.
const std::string* FlatGraph::DecimalText(const Value& value) const {
    if (!value.IsPrimitive() || value.primitiveType() != PrimitiveType::Decimal ||
        value.bits() >= decimalTexts.size()) {
        return nullptr;
    }
    return &decimalTexts[value.bits()];
}

// The pointer returned leads into the pool behind the object's members, so it must not outlive the
// graph.
const Value* FlatGraph::FindMember(const ClassView& object, std::string_view name) const {
    if (object.layout >= layouts.size()) {
        return nullptr;
    }
    const auto index = layouts[object.layout].IndexOf(name);
    if (!index || *index >= object.members.size()) {
        return nullptr;
    }
    return &object.members[*index];
}

void FlatGraph::MakeViews() {
    // classFirsts_ records only where an object's values begin, so their number comes from the
    // layout: with 3 members and a first of 10, the object gets values 10 to 12.
    std::vector<size_t> memberCounts;
    memberCounts.reserve(layouts.size());
    for (const ClassLayout& layout : layouts) {
        memberCounts.push_back(layout.members.size());
    }
    for (size_t i = 0; i < classes_.size(); ++i) {
        classes_[i].members = {values_.data() + classFirsts_[i], memberCounts[classes_[i].layout]};
    }
    for (size_t i = 0; i < arrays_.size(); ++i) {
        ArrayView& array = arrays_[i];
        const ArrayExtent& extent = arrayExtents_[i];
        const size_t rank = extent.rank;
        array.lengths = {dimensions_.data() + extent.firstDimension, rank};
        // Lower bounds lie right behind the lengths: for rank 2 at firstDimension 5, the lengths
        // are entries 5 and 6 and the lower bounds 7 and 8.
        if (extent.lowerBounds) {
            array.lowerBounds = {dimensions_.data() + extent.firstDimension + rank, rank};
        }
        // Decoded elements take four bytes each. A primitive array that was not decoded enters
        // neither branch and keeps the primitives span it already has.
        if (extent.decoded) {
            array.primitives = PrimitiveSpan(
                array.elementType.primitive,
                std::span<const uint8_t>(decoded_.data() + extent.firstElement, extent.count * 4));
        } else if (!array.HoldsPrimitives()) {
            array.elements = {values_.data() + extent.firstElement, extent.count};
        }
    }
}

Graph FlatGraph::ToGraph() const {
    Graph graph;
    graph.libraries = libraries;
    graph.layouts = layouts;
    graph.decimalTexts = decimalTexts;
    graph.root = root;
    // Room to spare, as the stream's size suggests, for a caller that adds a few objects.
    graph.objects.reserve(std::max(objects_.size(), bytes_.size() / 8));
    // Pushing in table order gives each object its old index, so the root and the references
    // inside copied values still lead to the same objects.
    for (const Entry& entry : objects_) {
        switch (entry.kind) {
            case Kind::String:
                graph.objects.push_back(
                    {StringObject{std::string(strings_[entry.index])}, entry.streamId});
                break;
            case Kind::Class: {
                const ClassView& object = classes_[entry.index];
                graph.objects.push_back({ClassObject{object.layout,
                                                     {object.members.begin(), object.members.end()},
                                                     object.nested},
                                         entry.streamId});
                break;
            }
            case Kind::Array: {
                const ArrayView& view = arrays_[entry.index];
                ArrayObject array;
                array.arrayType = view.arrayType;
                array.lengths.assign(view.lengths.begin(), view.lengths.end());
                array.lowerBounds.assign(view.lowerBounds.begin(), view.lowerBounds.end());
                array.elementType = view.elementType;
                if (view.HoldsPrimitives()) {
                    array.primitives = PrimitiveElements(view.elementType.primitive);
                    array.primitives.bytes().assign(view.primitives.bytes().begin(),
                                                    view.primitives.bytes().end());
                } else {
                    array.elements.assign(view.elements.begin(), view.elements.end());
                }
                graph.objects.push_back({std::move(array), entry.streamId});
                break;
            }
        }
    }
    return graph;
}

}  // namespace engine::nrbf
