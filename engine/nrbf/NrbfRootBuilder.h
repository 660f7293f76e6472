#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/NrbfLimits.h"
#include "engine/nrbf/NrbfList.h"
#include "engine/nrbf/NrbfMemberTypes.h"
#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Builds the graph of a stream whose root is one class of the caller's library, collecting the
// root's members in declaration order with the objects they refer to. The writer then orders
// the records, numbers them and shares the class metadata of repeated records, as
// BinaryFormatter does. A binding adds the kinds of member its record has on top.
class RootBuilder {
public:
    explicit RootBuilder(std::string_view library);

    void Int(std::string_view name, int32_t v) { Add(name, Int32Type(), Value::Int32(v)); }
    void Long(std::string_view name, int64_t v) { Add(name, Int64Type(), Value::Int64(v)); }
    void Bool(std::string_view name, bool v) { Add(name, BooleanType(), Value::Boolean(v)); }
    void Float(std::string_view name, float v) { Add(name, SingleType(), Value::Single(v)); }
    void String(std::string_view name, const std::string& v) {
        AddObject(name, MemberType::String(), graph_.AddString(v));
    }
    template <size_t N>
    void IntArray(std::string_view name, const std::array<int32_t, N>& values) {
        AddObject(name, Int32ArrayType(),
                  graph_.AddArray(ArrayObject::Single(PrimitiveElements::Int32s(values))));
    }

    // The whole stream, with a root of class `className` holding the members added so far;
    // an error for a stream past `limits`, which the reader would refuse.
    Result<std::vector<uint8_t>> Finish(std::string_view className, const Limits& limits = {});

protected:
    Graph& graph() { return graph_; }
    LibraryIndex library() const { return library_; }
    ListBuilder& lists() { return lists_; }
    // A stream past the limits is written again with every list cut to its count before it is
    // refused: the room a list had to spare is worth less than a file that can be read.
    void TrimSpareCapacityToFit() { trimToFit_ = true; }

    void Add(std::string_view name, MemberType type, Value value);
    void AddObject(std::string_view name, MemberType type, ObjectIndex object) {
        Add(name, std::move(type), Value::Reference(object));
    }
    // A class of the caller's library with typed members.
    LayoutIndex AddLayout(std::string_view className, std::vector<Member> members);
    // The declared types of a member holding an object, or an array of objects, of such a class.
    MemberType ClassType(std::string_view className) const {
        return MemberType::Class(std::string(className), library_);
    }
    MemberType ClassArrayType(std::string_view className) const {
        return MemberType::Class(std::string(className) + "[]", library_);
    }

private:
    Graph graph_;
    LibraryIndex library_;
    ListBuilder lists_;
    std::vector<Member> members_;
    std::vector<Value> values_;
    bool trimToFit_ = false;
};

}  // namespace engine::nrbf
