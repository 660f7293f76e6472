#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/FileAccess.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Result.h"

namespace engine {

// The application's private storage: the profile, the sync queue, pictures and the log.
// Files are named like "/profile1.dat" (the leading slash is optional); a name is one file
// name in this folder and nothing else. Parts of names come from outside (a friend id from
// the network goes into "/friendProfilePicture_" + id + ".png"), so a name holding '/', '\',
// "..", a control character, or starting with '.', is refused rather than allowed to reach
// another file. The folder is created on the first write.
//
// The default folder is $QUILLMERE_DATA_HOME, else $XDG_DATA_HOME/quillmere, else
// ~/.local/share/quillmere. Safe to use from any thread.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // The process-wide folder the game uses.
    static DataFolder& Default();
    // The folder chosen from the environment, or empty when there is no usable home.
    static std::filesystem::path RootFromEnvironment();

    std::filesystem::path root() const;
    // Moves to another folder (tests); empty means no folder, so every use fails.
    void SetRoot(std::filesystem::path root);
    // Creates the folder (owner-only when this creates it).
    Status EnsureCreated();

    // Each use of a file below first waits for the file worker's writes of it, so that the
    // game always meets the newest state it handed over (see WriteInBackground).

    // Also removes the temporaries that killed writes of the file left behind.
    Result<Bytes> Read(std::string_view name) const;
    Result<std::string> ReadText(std::string_view name) const;
    // Replaces the file whole, or leaves the old one whole and reports why not.
    Status WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes);
    Status WriteAtomic(std::string_view name, std::string_view text);
    // Hands the file's new bytes to FileWorker::Default() and returns at once; the write itself
    // is WriteAtomic's. Fails here only when the name is refused or the folder cannot be made;
    // a failed write is logged under `what` and reported by FileWorker::WaitDurable.
    Status WriteInBackground(std::string_view name, Bytes bytes, std::string what);
    // The same with bytes the worker makes from a copy of the state (FileWorker::Encoder).
    Status WriteInBackground(std::string_view name, FileWorker::Encoder encode, std::string what);
    // Succeeds when the file is gone afterwards, also when there was none.
    Status Delete(std::string_view name);
    bool Exists(std::string_view name) const;
    // Removes what writes of the file killed midway left beside it, and returns how many. The
    // game's state files do this at their load, before they look for the file.
    size_t RemoveStaleTemporaries(std::string_view name) const;
    // Where the file lives, or nothing for a refused name or when there is no folder.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    static bool IsValidName(std::string_view name);

private:
    Result<std::filesystem::path> Resolve(std::string_view name) const;
    // Also makes the folder.
    Result<std::filesystem::path> ResolveForWriting(std::string_view name);

    mutable std::mutex mutex_;
    std::filesystem::path root_;
};

}  // namespace engine
