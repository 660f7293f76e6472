/*
 * Reads whole files and replaces them through a temporary, using POSIX calls directly so that each
 * step's error can be reported. WriteAtomic goes through a fixed order: write, flush, close,
 * rename, flush the folder. TemporaryPrefix ties it to RemoveTemporariesOf, which recognises
 * leftovers by the name pattern that WriteAtomic gives them. Descriptor closes its file on every
 * way out, and no state is kept between calls.
 */
#include "engine/io/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::file_access {

namespace {

// "." + the file's name + ".tmp-XXXXXX": hidden, and unique per writer, so two writers never
// share a temporary.
std::string TemporaryPrefix(const std::filesystem::path& path) {
    // For "profile1.dat" this gives ".profile1.dat.tmp-".
    return "." + path.filename().string() + ".tmp-";
}
// Must equal the number of X characters in WriteAtomic's template, or RemoveTemporariesOf would no
// longer recognise the files.
constexpr size_t kTemporaryUniqueLength = 6;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Sole owner of a file descriptor. A negative value means none, so the result of a failed open can
// be stored and tested through get().
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, reporting errors the destructor would have to swallow.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails, so the destructor does not close the number a second
        // time, when it may already belong to another file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Repeats until all bytes are taken, since one write may accept fewer: of 100 bytes with 60
// accepted, the next round offers the last 40. `error` is set only when the result is false.
bool WriteAll(int fd, const std::uint8_t* data, size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        // Without this, a write that keeps accepting nothing would loop forever.
        if (written == 0) {
            error = EIO;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

Result<Bytes> ReadFile(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        return Result<Bytes>::Fail(error == ENOENT
                                       ? "not found: " + path.string()
                                       : "cannot open " + path.string() + ": " + ErrnoText(error));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the check concerns the very file that is
    // read below. Opening a folder read-only succeeds, and it is refused here.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Result<Bytes>::Fail("not a file: " + path.string());
    }
    Bytes bytes;
    // The size only saves reallocations; the loop reads to the end of the file, even if its length
    // has changed since.
    bytes.reserve(static_cast<size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Result<Bytes>::Fail("cannot read " + path.string() + ": " + ErrnoText(errno));
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return Result<Bytes>::Ok(std::move(bytes));
}

Status WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The temporary has to be in the target's own folder, because rename cannot move a file
    // between file systems.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    // Writes the chosen characters over the X's in `temporary`, so the later unlink and rename use
    // the real name. The file is created readable and writable by its owner only, and the rename
    // carries that mode to `path`.
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return Status::Fail("cannot create a temporary file for " + path.string() + ": " +
                            ErrnoText(errno));
    }
    // Callers pass errno as an argument, so it is read before unlink can change it.
    auto fail = [&](const char* what, int error) {
        ::unlink(temporary.c_str());
        return Status::Fail(std::string(what) + " " + path.string() + ": " + ErrnoText(error));
    };

    int error = 0;
    if (!WriteAll(fd.get(), bytes.data(), bytes.size(), error)) {
        return fail("cannot write", error);
    }
    // Has to come before the rename; otherwise a power loss could leave the new name on a file
    // whose bytes never reached the disk.
    if (::fsync(fd.get()) != 0) {
        return fail("cannot flush", errno);
    }
    if (fd.Close() != 0) {
        return fail("cannot close", errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace", errno);
    }

    // The new file is already in place from here on, so a failure below concerns only whether the
    // rename survives a power loss.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder (EINVAL); the rename is then as safe as it gets.
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        return Status::Fail("wrote " + path.string() +
                            " but could not flush its folder: " + ErrnoText(errno));
    }
    return Status::Ok();
}

size_t RemoveTemporariesOf(const std::filesystem::path& path) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = TemporaryPrefix(path);
    size_t removed = 0;
    std::error_code error;
    // A folder that cannot be opened sets `error`, so the loop is skipped and the count stays 0.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Both length and prefix must match: a leftover of "profile1.dat" has 18 + 6 = 24
        // characters.
        if (name.size() == prefix.size() + kTemporaryUniqueLength && name.starts_with(prefix)) {
            std::error_code ignored;
            removed += std::filesystem::remove(it->path(), ignored) ? 1 : 0;
        }
    }
    return removed;
}

}  // namespace engine::file_access
