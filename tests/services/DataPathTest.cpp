/*
 * Checks how the save folder is chosen and when it is made. Choosing is a pure step that takes the
 * flag, a variable lookup and a home lookup, so the tests pass in their own instead of changing
 * the process's environment. The object built on that choice touches the disk only when the path
 * is first asked for, and keeps any failure as a message to be read after that.
 */
#include "engine/app/PersistentDataPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using Vars = std::map<std::string, std::string>;

// Turns a table into a variable lookup. The table is captured by value, so the returned function
// stays valid after this call. A name not in the table gives no value, while one stored as ""
// gives an empty string; the row on empty values needs that difference.
eng::PersistentDataPath::Environment env(Vars vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(DataPathTest, ChoiceFollowsPrecedence) {
    struct Row {
        const char* why;
        std::string flag;
        Vars vars;
        std::string expected;
    };
    // Differs from every HOME in the rows, so the result shows which of the two was used.
    const eng::PersistentDataPath::HomeLookup account = [] {
        return std::optional<std::string>("/home/pw");
    };
    const Vars all{
        {"ROOFTOP_BMX_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    const Row rows[] = {
        {"the flag beats everything", "/flag", all, "/flag"},
        {"then the game's own variable", "", all, "/own"},
        {"then XDG", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/rooftop-bmx"},
        {"then HOME", "", {{"HOME", "/home/u"}}, "/home/u/.local/share/rooftop-bmx"},
        {"no HOME: the user's home as the system knows it",
         "",
         {},
         "/home/pw/.local/share/rooftop-bmx"},
        {"empty values count as unset",
         "",
         {{"ROOFTOP_BMX_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/rooftop-bmx"},
        {"a relative XDG path is ignored",
         "",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/rooftop-bmx"},
        {"trailing slashes go: the game appends \"/GameState.Gd\"", "/flag//", {}, "/flag"},
        {"trailing slash of a variable goes too",
         "",
         {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}},
         "/xdg/rooftop-bmx"},
        {"the root stays the root", "/", {}, "/"},
        {"a root HOME does not double the slash", "", {{"HOME", "/"}}, "/.local/share/rooftop-bmx"},
    };
    for (const Row& row : rows) {
        // The rows' folders need not exist, since resolve() only works out the text of the path.
        EXPECT_EQ(eng::PersistentDataPath::resolve(row.flag, env(row.vars), account), row.expected)
            << row.why;
    }
}

// Without HOME or a home folder in the system's user list there is nowhere to save: never
// the working folder, where the progress would be lost at the next start from elsewhere.
TEST(DataPathTest, NoHomeAtAllIsRefusedNamingTheFlag) {
    const eng::PersistentDataPath::HomeLookup nowhere = [] { return std::optional<std::string>(); };
    EXPECT_EQ(eng::PersistentDataPath::resolve("", env({}), nowhere), "");
    eng::PersistentDataPath path("", env({}), nowhere);
    // get() comes before error(), because the message is the outcome of trying to get the folder.
    EXPECT_EQ(path.get(), "");
    EXPECT_NE(path.error().find("HOME is unset"), std::string::npos) << path.error();
    EXPECT_NE(path.error().find("--data-dir"), std::string::npos) << path.error();
    // The flag still works without a home.
    EXPECT_EQ(eng::PersistentDataPath::resolve("/flag", env({}), nowhere), "/flag");
}

TEST(DataPathTest, FolderIsCreatedOnFirstUseOnly) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("rb-datapath-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make the next check fail.
    fs::remove_all(base);
    eng::PersistentDataPath path("", env({{"XDG_DATA_HOME", base.string()}}));
    EXPECT_FALSE(fs::exists(base)) << "choosing the folder must not touch the disk";

    // This first get() is what creates the folder, along with its missing parent.
    EXPECT_EQ(path.get(), (base / "rooftop-bmx").string());
    EXPECT_TRUE(fs::is_directory(base / "rooftop-bmx"));
    EXPECT_TRUE(path.error().empty());
    fs::remove_all(base);
}

TEST(DataPathTest, UncreatableFolderIsReportedWithAFix) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("rb-datapath-file-" + std::to_string(::getpid()));
    // A regular file as the parent makes creating the folder fail whatever the user's rights,
    // which removing write permission would not do for root.
    std::ofstream(file) << "a file where the folder should go";
    eng::PersistentDataPath path((file / "sub").string(), env({}));
    // The chosen path is returned even though it could not be created, so a caller has to look at
    // error() to learn of the failure.
    EXPECT_EQ(path.get(), (file / "sub").string());
    EXPECT_NE(path.error().find("--data-dir"), std::string::npos) << path.error();
    fs::remove(file);
}

} // namespace
