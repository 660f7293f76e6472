#include "services/analytics/PushInbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"

namespace services::analytics {

namespace {

void Tell(const std::string& text) {
    engine::Log::Warning("push inbox: " + text);
}

struct OpenFile {
    explicit OpenFile(int fdIn) : fd(fdIn) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int fd;
};

enum class Reading { Read, TooLarge, Failed };

// Reads at most one byte past the cap, so a file that grows while it is read is caught too.
Reading ReadCapped(int fd, std::string& text) {
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Reading::Failed;
        }
        if (got == 0) {
            return Reading::Read;
        }
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > PushInbox::kMaxFileBytes) {
            return Reading::TooLarge;
        }
    }
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        joined += (joined.empty() ? "\"" : ", \"") + key + "\"";
    }
    return joined;
}

}  // namespace

PushInbox::PushInbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PushInbox::DefaultFolder() {
    const std::filesystem::path root = engine::DataFolder::Default().root();
    return root.empty() ? std::filesystem::path() : root / kFolderName;
}

std::vector<PushPayload> PushInbox::TakeAll() {
    std::vector<PushPayload> pushes;
    if (folder_.empty()) {
        return pushes;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder_, error);
    if (error) {
        // No inbox yet is no push yet.
        if (error != std::errc::no_such_file_or_directory && !folderErrorLogged_) {
            folderErrorLogged_ = true;
            Tell("cannot look into " + folder_.string() + " (" + error.message() + ")");
        }
        return pushes;
    }
    folderErrorLogged_ = false;
    std::vector<std::string> names;
    while (entries != std::filesystem::directory_iterator()) {
        std::string name = entries->path().filename().string();
        if (!name.starts_with('.')) {
            names.push_back(std::move(name));
        }
        if (entries.increment(error); error) {
            break;  // what was listed is read; the rest waits for the next look
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (std::optional<PushPayload> push = Take(name)) {
            pushes.push_back(std::move(*push));
        }
    }
    return pushes;
}

void PushInbox::Remove(const std::filesystem::path& path, const std::string& name,
                       const char* why) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        Tell("\"" + name + "\" " + why + ", removed");
    } else if (loggedOnce_.insert(name).second) {
        Tell("\"" + name + "\" " + why + ", and cannot be removed (" + std::strerror(errno) + ")");
    }
}

std::optional<PushPayload> PushInbox::Take(const std::string& name) {
    const std::filesystem::path path = folder_ / name;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        return std::nullopt;  // gone meanwhile
    }
    if (S_ISDIR(entry.st_mode)) {
        if (loggedOnce_.insert(name).second) {
            Tell("\"" + name + "\" is a folder, left alone");
        }
        return std::nullopt;
    }
    if (!S_ISREG(entry.st_mode)) {
        Remove(path, name, "is not a regular file");
        return std::nullopt;
    }
    if (static_cast<uintmax_t>(entry.st_size) > kMaxFileBytes) {
        Remove(path, name, "is larger than the 64 KiB a push may be");
        return std::nullopt;
    }
    // No link is followed and nothing that is not a plain file is opened, even one swapped in
    // since the look above; a pipe would not block the open either.
    const OpenFile file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        Remove(path, name, errno == ELOOP ? "is not a regular file" : "cannot be read");
        return std::nullopt;
    }
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        Remove(path, name, "is not a regular file");
        return std::nullopt;
    }
    std::string text;
    switch (ReadCapped(file.fd, text)) {
        case Reading::Read:
            break;
        case Reading::TooLarge:
            Remove(path, name, "is larger than the 64 KiB a push may be");
            return std::nullopt;
        case Reading::Failed:
            Remove(path, name, "cannot be read");
            return std::nullopt;
    }
    // The file's removal is what claims the push: a second game on the same data folder that
    // read it too finds it gone and delivers nothing, and a file that stays is never delivered
    // again and again.
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT && loggedOnce_.insert(name).second) {
            Tell("\"" + name + "\" cannot be removed (" + std::strerror(errno) +
                 "), so it is not delivered");
        }
        return std::nullopt;
    }
    std::string why;
    std::optional<PushPayload> push = PushPayload::Read(text, &why);
    if (!push) {
        Tell("\"" + name + "\" is not a push (" + why + "), removed");
        return std::nullopt;
    }
    if (!push->unreadableKeys.empty()) {
        Tell("\"" + name + "\": the data entries " + Joined(push->unreadableKeys) +
             " are not texts and are left out");
    }
    return push;
}

}  // namespace services::analytics
