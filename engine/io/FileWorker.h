#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/io/FileAccess.h"
#include "engine/io/Result.h"

namespace engine {

// The one thread that puts the player's state files on the disk. A frame that changes the
// player's state hands over its bytes, or a copy of the state with the way to turn it into
// bytes when that is the larger part of the cost (the profile's thousand level records); the
// encoding of such a copy, the temporary file, its flush and the rename happen here, so a coin
// collected never waits for the disk.
//
// Writes go out one at a time, in the order they were handed over. A file handed over again
// while its earlier bytes still wait is written once, with the newest bytes, in the place of
// that newest hand-over: what is on the disk is always a state the game really had, each file
// whole (file_access::WriteAtomic), and a crash loses at most the newest states still waiting.
//
// The durability barrier, WaitDurable, is for the moments that need the answer: the game going
// to the background or ending, a store purchase about to be confirmed, a sync request about to
// carry the queue. It waits for everything handed over before it and says whether all of it is
// on the disk.
//
// This is the game's one thread of its own; it is started by the first write, so a process that
// never saves has none. Any thread may call in; the game hands over from the main thread.
class FileWorker {
public:
    // The process's worker, made on first use and never destroyed: a process that ends without
    // the barrier loses what was still waiting, as a crash would, and never more.
    static FileWorker& Default();

    FileWorker() = default;
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;
    // Writes what is still waiting, then stops the thread.
    ~FileWorker();

    // Makes a file's bytes on the worker, from a state the frame copied into it.
    using Encoder = std::function<Result<Bytes>()>;

    // Hands over `bytes` to replace the file at `path` whole. `what` names the file in the log
    // when its write fails ("ProfileManager: the profile"). A failed write is logged; it is
    // tried again by the next barrier, unless newer bytes of the same file come first.
    void Write(std::filesystem::path path, Bytes bytes, std::string what);
    // The same with bytes that `encode` makes when their turn comes; a state replaced by a
    // newer one before its turn is never encoded. A failure to encode counts as a failed
    // write.
    void Write(std::filesystem::path path, Encoder encode, std::string what);

    // Waits until everything handed over before the call has been written, trying once more
    // each write that failed and has not been replaced since. Ok when all of it is on the disk;
    // otherwise the failures, "what: why", separated by "; ". A write that still fails is kept
    // for the next barrier.
    Status WaitDurable();

    // Waits until no write of `path` waits or runs, so that reading the file gives the newest
    // state handed over. Failed writes are not waited for.
    void WaitFor(const std::filesystem::path& path);

    // Runs `action` while no write of `path` waits or runs, and none starts until it returns
    // (for clearing the temporaries a killed write left behind).
    template <class Action>
    auto WhileIdle(const std::filesystem::path& path, Action action) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !Busy(path); });
        return action();
    }

    // Drops every waiting and failed write of a file in `folder`, after the one running there
    // (a folder about to be removed, such as a test's).
    void Forget(const std::filesystem::path& folder);

    // How many writes wait or run.
    size_t Pending() const;

private:
    struct Job {
        std::filesystem::path path;
        Bytes bytes;
        Encoder encode;  // when set, makes `bytes`
        std::string what;
    };

    // Under the lock.
    bool Busy(const std::filesystem::path& path) const;
    void Queue(Job job);
    void StartLocked();
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable work_;
    // Signalled whenever a write ends.
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::optional<std::filesystem::path> running_;
    // The newest bytes of each file whose write failed, with why.
    std::map<std::filesystem::path, std::pair<Job, std::string>> failed_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
