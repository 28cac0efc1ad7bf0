#include "engine/app/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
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

std::filesystem::path temporary_beside(const std::filesystem::path& path) {
    std::random_device device;
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(device() % 1000000u);
    return temp;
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

WriteResult fail(std::string error) {
    return WriteResult{false, std::move(error)};
}

// Writes and syncs the temporary; its descriptor is closed before the rename.
WriteResult write_temporary(const std::filesystem::path& temp,
                            std::span<const std::uint8_t> bytes) {
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.valid()) {
        return fail(reason("cannot create", temp));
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

} // namespace

WriteResult write_file_atomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temp = temporary_beside(path);
    WriteResult written = write_temporary(temp, bytes);
    if (!written) {
        ::unlink(temp.c_str());
        return written;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult failed = fail(reason("cannot replace", path));
        ::unlink(temp.c_str());
        return failed;
    }
    sync_folder(path.parent_path());
    return {};
}

ReadResult read_whole_file(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        return ReadResult{false, {}, reason("cannot open", path)};
    }
    ReadResult result;
    std::uint8_t chunk[1 << 14];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return ReadResult{false, {}, reason("cannot read", path)};
        }
        if (got == 0) {
            return result;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + got);
    }
}

} // namespace eng
