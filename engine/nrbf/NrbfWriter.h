#pragma once

#include <cstdint>
#include <vector>

#include "engine/nrbf/NrbfLimits.h"
#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Writes the objects reachable from `graph.root` the way .NET's BinaryFormatter writes the same
// object graph, so files written by the game and by the original tools compare byte for byte:
//
// - header with root id 1 and header id -1, version 1.0, then MessageEnd after the last object;
// - objects in BinaryFormatter's queue order: the root, then every class or array object in the
//   order it was first referenced, each written once and referenced by MemberReference;
// - ids drawn from one counter shared with the library records, which also advances when an
//   object that already has an id is looked up again (unless it is the object looked up just
//   before), as BinaryFormatter's id generator does;
// - a BinaryLibrary record just before the first record that needs it;
// - ClassWithMembersAndTypes (SystemClass... for system classes) for the first object of a class,
//   ClassWithId for later ones with the same layout;
// - strings written where first referenced, MemberReference to the same string object after;
// - nested (value type) objects inside the record that holds them, with negative ids;
// - ArraySinglePrimitive, ArraySingleString and ArraySingleObject for zero-based one-dimensional
//   arrays of primitives, strings and objects; BinaryArray for every other array;
// - nulls in one-dimensional arrays as runs (ObjectNull, ObjectNullMultiple256,
//   ObjectNullMultiple), in other arrays and in members one ObjectNull each.
//
// The model decides the names: library names come from Graph::libraries, so the engine carries
// no library name of its own. A model that is inconsistent (a member whose value does not fit its
// declared type, an index out of range, an element count that is not the product of the
// lengths, nested objects nested in themselves) gives an error instead of a stream, and so does
// a stream the reader would refuse under the same `limits`: more objects or values than they
// allow (a nested object counts each time it is written), records nested deeper, an array
// length larger than the bytes that follow it, or a class, member or class type name that is
// not UTF-8.
Result<std::vector<uint8_t>> WriteStream(const Graph& graph, const Limits& limits = {});

}  // namespace engine::nrbf
