// Reading a file the player names: only a regular file, only up to a size, checked before
// a byte is read, and never opened in a way that blocks.
#include "engine/app/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BoundedRead : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("rb-bounded-read-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BoundedRead, OnlyRegularFilesUpToTheLimit) {
    constexpr std::size_t limit = 64 * 1024;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0); // no writer: a blocking open hangs
    std::ofstream(dir / "exact") << std::string(limit, 'x');
    std::ofstream(dir / "over") << std::string(limit + 1, 'x');
    // A sparse gigabyte: reading it first would take a gigabyte and seconds.
    { std::ofstream sparse(dir / "sparse"); }
    fs::resize_file(dir / "sparse", 1ull << 30);
    fs::create_symlink("/dev/zero", dir / "zero-link");
    struct Case {
        const char* why;
        fs::path path;
        const char* error; // empty: read
    };
    const Case cases[] = {
        {"a FIFO is refused at once", dir / "fifo", "it is a FIFO, not a file"},
        {"an endless device is never read", "/dev/zero", "it is a device, not a file"},
        {"nor through a link", dir / "zero-link", "it is a device, not a file"},
        {"a folder", dir, "it is a folder, not a file"},
        {"a file of exactly the limit is read", dir / "exact", ""},
        {"one byte over is refused", dir / "over", "larger than 65536 bytes"},
        {"a sparse gigabyte is refused by its size", dir / "sparse", "larger than 65536 bytes"},
        {"a missing file", dir / "missing", "No such file"},
    };
    for (const Case& c : cases) {
        const eng::ReadResult read = eng::read_whole_file(c.path, limit);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(read.ok) << c.why << ": " << read.error;
            EXPECT_EQ(read.bytes.size(), limit) << c.why;
        } else {
            EXPECT_FALSE(read.ok) << c.why;
            EXPECT_TRUE(read.bytes.empty()) << c.why;
            EXPECT_NE(read.error.find(c.error), std::string::npos) << c.why << ": " << read.error;
            EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << read.error;
        }
    }
}

// The paths the game writes a file of its own at: only a new name in a folder that is
// there, or a regular file, which the rename then replaces.
TEST_F(BoundedRead, OnlyNewNamesAndRegularFilesMayBeWritten) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::ofstream(dir / "old") << "x";
    fs::create_symlink(dir / "old", dir / "link");
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "new", ""},
        {dir / "old", ""},
        {"relative-new-name", ""},
        {dir / "fifo", "is a FIFO"},
        {"/dev/null", "is a device"},
        {dir / "link", "is a symbolic link"},
        {dir, "is a folder"},
        {dir / "no" / "new", "does not exist"},
        {dir / "old" / "new", "does not exist"},
    };
    for (const auto& [path, complaint] : cases) {
        const std::string why = eng::why_not_writable_here(path);
        if (std::string(complaint).empty()) {
            EXPECT_EQ(why, "") << path;
        } else {
            EXPECT_NE(why.find(complaint), std::string::npos) << path << ": " << why;
        }
    }
}

// The atomic write itself never renames over what is not a file of ours, whoever calls
// it (the save tools, the level map, the stores).
TEST_F(BoundedRead, TheAtomicWriteReplacesOnlyRegularFiles) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "device-link");
    fs::create_directories(dir / "folder");
    const std::uint8_t bytes[] = {1, 2, 3};
    for (const char* name : {"fifo", "device-link", "folder"}) {
        const auto before = fs::symlink_status(dir / name).type();
        const eng::WriteResult written = eng::write_file_atomically(dir / name, bytes);
        EXPECT_FALSE(written.ok) << name;
        EXPECT_NE(written.error.find("not a file"), std::string::npos) << written.error;
        EXPECT_EQ(fs::symlink_status(dir / name).type(), before) << name;
    }
    EXPECT_TRUE(eng::write_file_atomically(dir / "new", bytes).ok);
    EXPECT_TRUE(eng::write_file_atomically(dir / "new", bytes).ok) << "a file of ours is replaced";
}

} // namespace
