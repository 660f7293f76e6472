#pragma once

#include <nlohmann/json.hpp>

#include "engine/nrbf/NrbfValue.h"

// Any MS-NRBF object graph as JSON, for reading stored files:
//
//     {"root": {"$class": "Profile", "$library": "Quillmere, ...", "$id": 1, "coins": 100, ...}}
//
// - a class object: "$class", "$library" (not for the system library's classes), "$id" (its
//   id in the stream), then its members by name in declaration order;
// - an array: "$array" (element type and lengths, "Boolean[8,8]"), "$id", "lowerBounds" when
//   not all 0, "elements" (nested one level per dimension, row order; flat, and so [], when a
//   dimension is 0);
// - a string: the JSON string;
// - primitives of a typed member or element: numbers and true/false; "NaN", "Infinity" and
//   "-Infinity" as strings; {"TimeSpan": ticks}, {"DateTime": ticks, "kind": "Local"},
//   {"Decimal": "text"}, Char as a one-character string; elsewhere (object members and
//   elements, untyped classes) tagged {"$primitive": "Int32", "value": 7};
// - references resolved: an object is printed in full where it is first met and as
//   {"$ref": id} after (an object being printed that refers back to itself included); a string
//   of more than 256 bytes likewise, as {"$id": id, "$string": text} the first time.
// - objects that lie too deep to print where they are met are printed in full under "deeper",
//   each where a {"$ref": id} points to it.
class NrbfJson {
public:
    static nlohmann::ordered_json Dump(const engine::nrbf::Graph& graph);
};
