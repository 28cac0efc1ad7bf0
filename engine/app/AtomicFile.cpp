#include "engine/app/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string reason(const std::string& step, const std::filesystem::path& path) {
    return step + " '" + path.string() + "': " + std::strerror(errno);
}

// Closes the descriptor on every path out of write_file_atomically.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so a failure to close can be reported.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Temporaries are "<name>.tmp" and up to six digits; remove_stray_temporaries knows the
// pattern.
constexpr const char* temporary_infix = ".tmp";
constexpr std::size_t temporary_digits = 6;

std::filesystem::path temporary_beside(const std::filesystem::path& path) {
    std::random_device device;
    std::filesystem::path temp = path;
    temp += temporary_infix + std::to_string(device() % 1000000u);
    return temp;
}

bool is_temporary_of(const std::string& name, const std::string& base) {
    const std::string prefix = base + temporary_infix;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + temporary_digits ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Called right after the failing step, while errno still tells why.
WriteResult fail(std::string error) {
    const int cause = errno;
    return WriteResult{false, std::move(error), false, cause};
}

// Writes and syncs a new temporary beside `path` and names it in `temp`; its descriptor is
// closed before the rename. A name already taken (a stray left by a crash) is passed over.
WriteResult write_temporary(const std::filesystem::path& path, std::filesystem::path& temp,
                            std::span<const std::uint8_t> bytes) {
    constexpr int attempts = 8;
    int fd = -1;
    for (int attempt = 0; attempt < attempts && fd < 0; ++attempt) {
        temp = temporary_beside(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    FileDescriptor file(fd);
    if (!file.valid()) {
        const WriteResult failed = fail(reason("cannot create", temp));
        temp.clear(); // not ours to remove
        return failed;
    }
    if (!write_all(file.get(), bytes)) {
        return fail(reason("cannot write", temp));
    }
    if (::fsync(file.get()) != 0) {
        return fail(reason("cannot flush", temp));
    }
    if (!file.close()) {
        return fail(reason("cannot close", temp));
    }
    return {};
}

// A crash right after the rename could otherwise lose the folder entry on some file
// systems. Failing to sync the folder does not undo a rename that already happened, so it
// is not reported as a failed write.
void sync_folder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

// The old entry at `to` may stand in the way of a rename: a folder where a file goes, a
// file where a folder goes, or a folder that is not empty.
bool in_the_way(int error) {
    return error == EISDIR || error == ENOTDIR || error == ENOTEMPTY || error == EEXIST;
}

// Removes an older entry at `to` that a rename could not replace: a file or link, or an
// empty folder; never a folder's contents.
bool remove_older(const std::filesystem::path& to) {
    if (::unlink(to.c_str()) == 0) {
        return true;
    }
    return (errno == EISDIR || errno == EPERM) && ::rmdir(to.c_str()) == 0;
}

// Something stands at `path` (or we cannot tell, which counts as something).
bool something_at(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace

WriteResult move_aside(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int first = errno;
        if (!in_the_way(first) || !remove_older(to) || ::rename(from.c_str(), to.c_str()) != 0) {
            errno = in_the_way(first) ? errno : first;
            return fail("cannot keep '" + from.string() + "' as '" + to.string() +
                        "': " + std::strerror(errno));
        }
    }
    sync_folder(to.parent_path());
    return {};
}

WriteResult write_file_atomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes,
                                  const std::filesystem::path& keep_previous_as) {
    // The rename would replace whatever stands at the path: only a file of ours may go.
    struct stat info {};
    if (keep_previous_as.empty() && ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return WriteResult{false,
                           "cannot replace '" + path.string() + "': it is " +
                               file_kind(info.st_mode) + ", not a file",
                           false, 0};
    }
    std::filesystem::path temp;
    WriteResult written = write_temporary(path, temp, bytes);
    if (written && !keep_previous_as.empty() && something_at(path)) {
        written = move_aside(path, keep_previous_as);
        written.kept_previous = written.ok;
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        // The previous file, if kept, stays kept: the path is now free, and the next save
        // writes there.
        const bool kept = written.kept_previous;
        written = fail(reason("cannot replace", path));
        written.kept_previous = kept;
    }
    if (!written) {
        if (!temp.empty()) {
            ::unlink(temp.c_str());
        }
        return written;
    }
    sync_folder(path.parent_path());
    return written;
}

std::string cause_in_words(int cause) {
    switch (cause) {
    case ENOSPC:
    case EDQUOT:
        return "disk full";
    case EROFS:
        return "the folder is read-only";
    case EACCES:
    case EPERM:
        return "no permission to write there";
    case 0:
        return "the file could not be written";
    default:
        return std::strerror(cause);
    }
}

WriteResult probe_write(const std::filesystem::path& path) {
    std::filesystem::path temp;
    WriteResult written = write_temporary(path, temp, {});
    if (!temp.empty()) {
        ::unlink(temp.c_str());
    }
    return written;
}

std::size_t remove_stray_temporaries(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string base = path.filename().string();
    std::size_t removed = 0;
    std::filesystem::directory_iterator entries(folder, error);
    for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::path& candidate = entries->path();
        std::error_code ignored;
        if (is_temporary_of(candidate.filename().string(), base) &&
            entries->is_regular_file(ignored) && !entries->is_symlink(ignored) &&
            ::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

std::string file_kind(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a folder";
    case S_IFIFO:
        return "a FIFO";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    default:
        return "a file";
    }
}

std::string why_not_writable_here(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return "'" + path.string() + "' is " + file_kind(info.st_mode) +
                   ", not a file the game may replace; name a new file or a regular one";
        }
        return {};
    }
    if (errno != ENOENT && errno != ENOTDIR) {
        return reason("cannot look at", path);
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return "the folder of '" + path.string() + "' does not exist";
    }
    return {};
}

ReadResult read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    // Non-blocking, so a FIFO with no writer opens at once and is then refused below; no
    // terminal becomes ours by being opened.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) {
        return ReadResult{false, {}, reason("cannot open", path)};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return ReadResult{false, {}, reason("cannot look at", path)};
    }
    if (!S_ISREG(info.st_mode)) {
        return ReadResult{false,
                          {},
                          "cannot read '" + path.string() + "': it is " + file_kind(info.st_mode) +
                              ", not a file"};
    }
    const auto too_large = [&] {
        return ReadResult{false,
                          {},
                          "cannot read '" + path.string() + "': it is larger than " +
                              std::to_string(max_bytes) + " bytes"};
    };
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        return too_large();
    }
    ReadResult result;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[1 << 14];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got < 0) {
            return ReadResult{false, {}, reason("cannot read", path)};
        }
        if (got == 0) {
            return result;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + got);
        if (result.bytes.size() > max_bytes) {
            return too_large(); // it grew while being read
        }
    }
}

} // namespace eng
