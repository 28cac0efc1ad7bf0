// gamecontrollerdb.txt in the data folder: a table of files (none, not a regular file, too
// large, good with bad lines), and the good lines reaching SDL.
#include "engine/platform/ControllerMappingFile.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::ControllerMappingFile::Load;

const std::string Guid = "05000000aa0b00001122000001000000";

// The fixture shares its name with the eng namespace it tests, so the tests spell out
// eng::ControllerMappingFile to reach that one.
class ControllerMappingFile : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("rb-pad-db-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ControllerMappingFile, OnlyABoundedRegularFileIsRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0); // no writer: a blocking open hangs
    fs::create_directories(dir / "folder");
    { std::ofstream sparse(dir / "huge"); }
    // One byte over the limit, set by resizing, so no content has to be written.
    fs::resize_file(dir / "huge", eng::ControllerMappingFile::MaxBytes + 1);
    // The second line is bad, yet the file still counts as read and gives one mapping; the bad
    // line ends up in the parsed problems.
    std::ofstream(dir / "good") << Guid << ",My pad,a:b0,b:b1,\n" << Guid << ",Bad,a:q1,\n";
    struct Case {
        const char* name;
        bool present;
        const char* error; // empty: read
        std::size_t mappings;
    };
    const Case cases[] = {
        {"missing", false, "", 0},        {"fifo", true, "FIFO", 0}, {"folder", true, "folder", 0},
        {"huge", true, "larger than", 0}, {"good", true, "", 1},
    };
    for (const Case& c : cases) {
        const auto read = Load(dir / c.name, "Linux");
        EXPECT_EQ(read.present, c.present) << c.name;
        // An empty expected text is found in any string, so the next check is what proves that a
        // good or missing file gives no error.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(read.error.empty(), std::string(c.error).empty()) << c.name << ": " << read.error;
        EXPECT_EQ(read.parsed.mappings.size(), c.mappings) << c.name;
    }
    EXPECT_EQ(Load(dir / "good", "Linux").parsed.problems.at(0).rfind("good:2: ", 0), 0u);
}

TEST_F(ControllerMappingFile, GoodLinesReachSdlAndBadOnesAreLogged) {
    std::ofstream(dir / eng::ControllerMappingFile::Name)
        << "# made for my pad\n"
        << Guid << ",My pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n"
        << Guid << ",Broken,a:b0,turbo:b9,\n";
    eng::Log log;
    std::string logged;
    log.set_sink(
        [&](std::string_view, std::string_view line) { logged += std::string(line) + "\n"; });
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    EXPECT_EQ(eng::ControllerMappingFile::Install(dir.string(), log), 1) << logged;
    EXPECT_NE(logged.find("gamecontrollerdb.txt:3: unknown element \"turbo\""), std::string::npos)
        << logged;
    // Both entries carry the same GUID, so finding this name also shows that the broken one did
    // not replace the good one. The caller owns the returned string and frees it with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Guid.c_str()));
    ASSERT_NE(mapping, nullptr) << "SDL does not know the pad";
    EXPECT_NE(std::string(mapping).find("My pad"), std::string::npos) << mapping;
    SDL_free(mapping);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
