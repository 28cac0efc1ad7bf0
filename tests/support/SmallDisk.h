#pragma once
// A small file system that is already full, for what a full disk does to the game: a
// tmpfs of a few pages mounted over a fresh folder and filled up, unmounted again when
// done. Mounting needs root (the build machines run the tests as root); elsewhere
// `mounted()` is false and `why_not` says why, for the test to skip.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace support {

class SmallFullDisk {
public:
    explicit SmallFullDisk(std::filesystem::path at) : at_(std::move(at)) {
        std::filesystem::create_directories(at_);
        if (::geteuid() != 0) {
            why_not_ = "mounting a small file system needs root";
            return;
        }
        if (::mount("tmpfs", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            why_not_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        fill();
    }
    ~SmallFullDisk() {
        if (mounted_) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    SmallFullDisk(const SmallFullDisk&) = delete;
    SmallFullDisk& operator=(const SmallFullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    const std::filesystem::path& path() const { return at_; }

    // Fills what room there is with one file, so the next byte anyone writes finds the
    // disk full (an empty file still fits: a tmpfs has inodes to spare).
    void fill() {
        const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        char block[4096] = {};
        while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
        }
        while (fd >= 0 && ::write(fd, block, 1) > 0) {
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Frees the room again.
    void empty() { std::filesystem::remove(at_ / "filler"); }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_not_;
};

} // namespace support
