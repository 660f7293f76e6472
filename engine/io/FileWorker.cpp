/*
 * Queues file writes and carries them out on one thread. Write passes a Job to Queue, Run takes it
 * from the front, and Perform encodes it if needed and writes it; a job that fails goes to failed_
 * until WaitDurable queues it again or newer bytes replace it. mutex_ guards the queue, the
 * running path, the failures and the stop flag, and Run releases it during the disk work. work_
 * wakes the thread, idle_ those who wait for writes to end.
 */
#include "engine/io/FileWorker.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares the text of the paths without asking the disk: "/d/a" seen from "/d" is "a", inside,
// while "/e/a" is "../e/a", outside. An empty result means that the two cannot be related.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Encodes the job's state when it carries one, then writes. The encoded bytes stay with the
// job, so that a retry writes them without encoding again.
Status Perform(FileWorker::Encoder& encode, Bytes& bytes, const fs::path& path) {
    if (encode) {
        Result<Bytes> encoded = encode();
        if (!encoded) {
            // `encode` stays set here, so a retry calls it again.
            return Status::Fail("cannot put it into its file form: " + encoded.error());
        }
        bytes = std::move(encoded).value();
        encode = nullptr;
    }
    return file_access::WriteAtomic(path, bytes);
}

}  // namespace

FileWorker& FileWorker::Default() {
    static FileWorker* const worker = new FileWorker();
    return *worker;
}

FileWorker::~FileWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void FileWorker::Write(fs::path path, Bytes bytes, std::string what) {
    Queue({std::move(path), std::move(bytes), nullptr, std::move(what)});
}

void FileWorker::Write(fs::path path, Encoder encode, std::string what) {
    Queue({std::move(path), {}, std::move(encode), std::move(what)});
}

void FileWorker::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        failed_.erase(job.path);
        // Older bytes of the same file that still wait would only be overwritten at once.
        std::erase_if(queue_, [&](const Job& waiting) { return waiting.path == job.path; });
        // With A1 and B1 waiting, handing over A2 leaves B1, A2. A job already running is no
        // longer in the queue, so it finishes first and A2 replaces its result.
        queue_.push_back(std::move(job));
        StartLocked();
    }
    work_.notify_one();
}

Status FileWorker::WaitDurable() {
    std::unique_lock lock(mutex_);
    // Each failed write gets one more try, behind what already waits.
    for (auto& [path, failure] : failed_) {
        queue_.push_back(std::move(failure.first));
    }
    failed_.clear();
    if (!queue_.empty()) {
        StartLocked();
        work_.notify_one();
    }
    // Needs the whole queue empty, so writes handed over by other threads during the wait prolong
    // it. Afterwards failed_ holds only failures from this round.
    idle_.wait(lock, [&] { return queue_.empty() && !running_; });
    if (failed_.empty()) {
        return Status::Ok();
    }
    std::string why;
    for (const auto& [path, failure] : failed_) {
        why += (why.empty() ? "" : "; ") + failure.first.what + ": " + failure.second;
    }
    return Status::Fail(why);
}

void FileWorker::WaitFor(const fs::path& path) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !Busy(path); });
}

void FileWorker::Forget(const fs::path& folder) {
    std::unique_lock lock(mutex_);
    std::erase_if(queue_, [&](const Job& job) { return IsInside(job.path, folder); });
    // The running write can still enter failed_ when it ends, so failed_ is cleared only after
    // this wait.
    idle_.wait(lock, [&] { return !running_ || !IsInside(*running_, folder); });
    std::erase_if(failed_, [&](const auto& entry) { return IsInside(entry.first, folder); });
}

size_t FileWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

bool FileWorker::Busy(const fs::path& path) const {
    // An empty running_ equals no path, so an idle worker needs no separate test.
    return running_ == path || std::any_of(queue_.begin(), queue_.end(),
                                           [&](const Job& job) { return job.path == path; });
}

void FileWorker::StartLocked() {
    // Tested under the lock, so two first writers cannot start two threads. The new thread waits
    // in Run until the caller releases the lock.
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void FileWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // An empty queue after the wait means stopping_ is set; jobs still waiting at that point
        // are written first.
        if (queue_.empty()) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so Busy sees the file as busy without a gap between
        // queue and write.
        running_ = job.path;
        lock.unlock();

        const Status written = Perform(job.encode, job.bytes, job.path);
        if (!written) {
            Log::Error(job.what + " could not be saved (" + written.error() +
                       "); it is tried again at the next save");
        }

        lock.lock();
        running_.reset();
        if (written) {
            failed_.erase(job.path);
        } else if (!Busy(job.path)) {
            // Unless newer bytes already wait, these are what the next barrier tries again.
            fs::path path = job.path;
            // The key is a copy because moving `job` takes its own path along.
            failed_.insert_or_assign(std::move(path), std::pair{std::move(job), written.error()});
        }
        // Wakes all waiters, since each may wait for a different file or folder.
        idle_.notify_all();
    }
}

}  // namespace engine
