/*
 * Turns plain file names into paths inside one private folder and reads, writes and deletes files
 * there. Resolve is the gate: an operation on a named file goes through it first, so a refused
 * name or an empty root fails before the file is touched. Writers use ResolveForWriting, which
 * also makes the folder. Direct access then waits for the shared FileWorker to finish queued
 * writes of the same file, while background writes join that queue. The mutex guards only root_,
 * and the methods work on a copy of it.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Leaves room under the usual 255-byte limit for the temporary's suffix.
constexpr size_t kMaxNameLength = 200;

// Takes off one slash at most: "//a" becomes "/a", which IsValidName then refuses for the slash
// still in it.
std::string_view WithoutLeadingSlash(std::string_view name) {
    return name.starts_with('/') ? name.substr(1) : name;
}

// Prefers $HOME and falls back to the user database when it is unset or not absolute. An empty
// path means that neither gave an absolute folder.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return fs::path(home);
    }
    // The strings that `entry` points to live in this buffer, so it must outlast the copy of
    // pw_dir into the returned path.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only a null `found` tells that case
    // apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    return fs::path();
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

DataFolder& DataFolder::Default() {
    // The environment is read once, at the first call; later changes to it have no effect here,
    // and only SetRoot moves the folder.
    static DataFolder folder(RootFromEnvironment());
    return folder;
}

fs::path DataFolder::RootFromEnvironment() {
    if (const char* own = std::getenv("QUILLMERE_DATA_HOME"); own != nullptr && *own != '\0') {
        std::error_code error;
        // A relative value is fixed against the working directory of this moment, so a later
        // change of directory does not move the folder. If that fails, the value is used as given.
        const fs::path absolute = fs::absolute(own, error);
        return error ? fs::path(own) : absolute;
    }
    // The XDG rules say a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "quillmere";
    }
    const fs::path home = HomeFolder();
    return home.empty() ? fs::path() : home / ".local" / "share" / "quillmere";
}

fs::path DataFolder::root() const {
    // The copy is made under the lock, so the caller can go on using it while SetRoot replaces
    // root_.
    std::lock_guard lock(mutex_);
    return root_;
}

void DataFolder::SetRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
}

bool DataFolder::IsValidName(std::string_view name) {
    name = WithoutLeadingSlash(name);
    // Refusing a leading dot also keeps names apart from the hidden temporaries of file_access. A
    // name of 200 bytes gives a temporary of 212: one dot, the name, ".tmp-" and six unique
    // characters.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters; with it, UTF-8 names pass.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

Result<fs::path> DataFolder::Resolve(std::string_view name) const {
    if (!IsValidName(name)) {
        return Result<fs::path>::Fail("refused data file name \"" + std::string(name) + "\"");
    }
    const fs::path folder = root();
    if (folder.empty()) {
        return Result<fs::path>::Fail("no data folder (no home folder found)");
    }
    // The slash has to go before the join: appending an absolute path with operator/ would discard
    // `folder` and give "/profile1.dat" at the top of the file system.
    return Result<fs::path>::Ok(folder / WithoutLeadingSlash(name));
}

// Works out the path only: it neither waits for the worker nor checks that the file exists.
std::optional<fs::path> DataFolder::PathOf(std::string_view name) const {
    Result<fs::path> path = Resolve(name);
    return path ? std::optional<fs::path>(std::move(*path)) : std::nullopt;
}

Status DataFolder::EnsureCreated() {
    const fs::path folder = root();
    if (folder.empty()) {
        return Status::Fail("no data folder (no home folder found)");
    }
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        return Status::Ok();
    }
    // True only when this call made the folder, so the permissions of one that already existed are
    // not changed.
    if (fs::create_directories(folder, error)) {
        fs::permissions(folder, fs::perms::owner_all, error);
        // A failure to set the permissions is dropped here and does not fail the call.
        error.clear();
    }
    // Checking again accepts a folder that something else made in the meantime, and refuses a path
    // that is taken by something other than a folder.
    if (error || !fs::is_directory(folder, error)) {
        return Status::Fail("cannot create the data folder " + folder.string() + ": " +
                            error.message());
    }
    return Status::Ok();
}

Result<Bytes> DataFolder::Read(std::string_view name) const {
    const Result<fs::path> path = Resolve(name);
    if (!path) {
        return Result<Bytes>::Fail(path.error());
    }
    // The clearing runs under the worker's lock, so it cannot take the temporary of a write in
    // progress. A background write that failed is not waited for; the read then gives what the
    // disk still holds.
    FileWorker::Default().WhileIdle(*path, [&] { return file_access::RemoveTemporariesOf(*path); });
    return file_access::ReadFile(*path);
}

Result<std::string> DataFolder::ReadText(std::string_view name) const {
    Result<Bytes> bytes = Read(name);
    if (!bytes) {
        return Result<std::string>::Fail(bytes.error());
    }
    return Result<std::string>::Ok(std::string(bytes->begin(), bytes->end()));
}

Status DataFolder::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    const Result<fs::path> path = ResolveForWriting(name);
    if (!path) {
        return Status::Fail(path.error());
    }
    // Older bytes handed to the worker must not land over these.
    FileWorker::Default().WaitFor(*path);
    return file_access::WriteAtomic(*path, bytes);
}

Status DataFolder::WriteAtomic(std::string_view name, std::string_view text) {
    return WriteAtomic(name, std::span<const std::uint8_t>(
                                 reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status DataFolder::Delete(std::string_view name) {
    const Result<fs::path> path = Resolve(name);
    if (!path) {
        return Status::Fail(path.error());
    }
    // A write still queued would otherwise bring the file back after its removal.
    FileWorker::Default().WaitFor(*path);
    std::error_code error;
    // Removing a file that does not exist sets no error, so that case ends in Ok.
    fs::remove(*path, error);
    if (error) {
        return Status::Fail("cannot delete " + path->string() + ": " + error.message());
    }
    return Status::Ok();
}

// Checks the name before making the folder, so a refused name leaves nothing behind on the disk.
Result<fs::path> DataFolder::ResolveForWriting(std::string_view name) {
    Result<fs::path> path = Resolve(name);
    if (!path) {
        return path;
    }
    if (Status created = EnsureCreated(); !created) {
        return Result<fs::path>::Fail(created.error());
    }
    return path;
}

Status DataFolder::WriteInBackground(std::string_view name, Bytes bytes, std::string what) {
    Result<fs::path> path = ResolveForWriting(name);
    if (!path) {
        return Status::Fail(path.error());
    }
    FileWorker::Default().Write(std::move(*path), std::move(bytes), std::move(what));
    return Status::Ok();
}

Status DataFolder::WriteInBackground(std::string_view name, FileWorker::Encoder encode,
                                     std::string what) {
    Result<fs::path> path = ResolveForWriting(name);
    if (!path) {
        return Status::Fail(path.error());
    }
    FileWorker::Default().Write(std::move(*path), std::move(encode), std::move(what));
    return Status::Ok();
}

bool DataFolder::Exists(std::string_view name) const {
    const Result<fs::path> path = Resolve(name);
    if (!path) {
        return false;
    }
    // Without the wait, a file whose first write is still queued would be reported as absent.
    FileWorker::Default().WaitFor(*path);
    std::error_code error;
    return fs::is_regular_file(*path, error);
}

size_t DataFolder::RemoveStaleTemporaries(std::string_view name) const {
    const Result<fs::path> path = Resolve(name);
    if (!path) {
        return 0;
    }
    return FileWorker::Default().WhileIdle(*path,
                                           [&] { return file_access::RemoveTemporariesOf(*path); });
}

}  // namespace engine
