#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/ProfileListLayouts.h"
#include "app/sync/TransactionsQueue.h"
#include "engine/nrbf/NrbfResult.h"

// "/transactions1.dat": the sync queue as one MS-NRBF stream with a `TransactionsQueue` object
// at its root, in the game's library, laid out as .NET's BinaryFormatter lays out the same
// record. A snapshot held by both the pending values and the request copy is one object
// referred to twice, and reads back as one shared snapshot. Like the profile file it also says
// how its two lists were grown, kept so that a file read and written unchanged comes back
// byte for byte.
struct TransactionsQueueFile {
    static constexpr std::string_view kFileName = "/transactions1.dat";

    // How `levels` and `levelsInRequest` were stored; both empty for a new queue.
    struct Lists {
        StoredListLayout levels;
        StoredListLayout levelsInRequest;

        // These layouts brought up to the lists `queue` holds now (StoredListLayout::Resized).
        Lists ResizedFor(const TransactionsQueue& queue) const;

        bool operator==(const Lists&) const = default;
    };

    TransactionsQueue queue;
    Lists lists;

    // Members are found by name and the library name is not checked, so files of other builds
    // load. Nothing is mended: the queue can always start again empty, and values the sync
    // would send wrongly are worse than none. Refused: no TransactionsQueue at the root, a
    // member missing or of another type, a list that is not well formed, a null list or array,
    // and a snapshot member holding anything but a null or a snapshot of its own class.
    static engine::nrbf::Result<TransactionsQueueFile> Read(std::span<const uint8_t> bytes);

    // The whole stream for `queue`, its lists laid out as `lists` brought up to their present
    // lengths.
    static engine::nrbf::Result<std::vector<uint8_t>> Write(const TransactionsQueue& queue,
                                                            const Lists& lists);
};
