#pragma once

#include "engine/nrbf/NrbfValue.h"

// The declared types the game's records use most, by the name a binding thinks of them.
namespace engine::nrbf {

inline MemberType Int32Type() {
    return MemberType::Primitive(PrimitiveType::Int32);
}
inline MemberType Int64Type() {
    return MemberType::Primitive(PrimitiveType::Int64);
}
inline MemberType BooleanType() {
    return MemberType::Primitive(PrimitiveType::Boolean);
}
inline MemberType SingleType() {
    return MemberType::Primitive(PrimitiveType::Single);
}
inline MemberType DateTimeType() {
    return MemberType::Primitive(PrimitiveType::DateTime);
}
inline MemberType TimeSpanType() {
    return MemberType::Primitive(PrimitiveType::TimeSpan);
}
// int[]
inline MemberType Int32ArrayType() {
    return MemberType::PrimitiveArray(PrimitiveType::Int32);
}

}  // namespace engine::nrbf
