#include "tests/progress/ProgressFixture.h"

#include "game/progress/PlayerOptions.h"
#include "game/progress/PlayerOptionsController.h"

#include <fstream>

namespace {

TEST(PlayerOptionsTest, GoodFilesReadAndBadOnesAreRefusedWithTheirPlace) {
    struct Row {
        std::string text;
        std::optional<bool> ghost; // nullopt: refused
        std::string reason;
        bool camera_shake = true;
    };
    std::string dotted = "a";
    for (int i = 0; i < 1000; ++i) {
        dotted += ".a";
    }
    for (const Row& row : {
             Row{"", true, ""},
             Row{"# nothing set\n", true, ""},
             Row{"ghost = false\n", false, ""},
             Row{"pedal_toggle = true\ncolour_blind = true\n", true, ""},
             Row{"colour_blind = \"yes\"\n", std::nullopt, "colour_blind must be true or false"},
             Row{PlayerOptions{false, true, true, true}.Text(), false, ""},
             Row{"camera_shake = false\n", true, "", false},
             Row{PlayerOptions{true, false, false, false}.Text(), true, "", false},
             Row{"camera_shake = \"off\"\n", std::nullopt, "camera_shake must be true or false"},
             Row{"ghost = 1\n", std::nullopt, "line 1, column 9: ghost must be true or false"},
             Row{"ghosts = true\n", std::nullopt, "unknown key \"ghosts\""},
             Row{"ghost = \n", std::nullopt, "line 1"},
             Row{dotted + " = 1\n", std::nullopt, "line 1: longer than 256 bytes"},
             Row{std::string(5000, '\n'), std::nullopt, "larger than"},
             Row{"ghost = true # r\xc3\xa9glage\n", std::nullopt,
                 "line 1, column 17: only plain ASCII text"},
         }) {
        const PlayerOptions::Parsed parsed = PlayerOptions::Parse(row.text);
        if (row.ghost) {
            ASSERT_TRUE(parsed.options) << row.text << parsed.error;
            EXPECT_EQ(parsed.options->ghost, *row.ghost);
            EXPECT_EQ(parsed.options->camera_shake, row.camera_shake) << row.text;
            EXPECT_EQ(PlayerOptions::Parse(parsed.options->Text()).options, parsed.options);
        } else {
            EXPECT_FALSE(parsed.options) << row.text.substr(0, 60);
            EXPECT_NE(parsed.error.find(row.reason), std::string::npos) << parsed.error;
        }
    }
}

class PlayerOptionsStore : public ProgressFixture {};

// A choice lasts into the next run; a file the game cannot use is said, left alone until the
// first change, and then kept aside rather than written over.
TEST_F(PlayerOptionsStore, AChoiceLastsAndABadFileIsKeptAside) {
    fs::create_directories(folder);
    std::ofstream(folder / "options.toml") << "ghost = maybe\n";
    StartWorld();
    auto& store = world->create("Options").add_component<PlayerOptionsController>();
    EXPECT_TRUE(store.options.ghost);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("options.toml.damaged"), std::string::npos) << log[0];
    store.options.ghost = false;
    ASSERT_TRUE(store.Save());
    std::ifstream kept(folder / "options.toml.damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "ghost = maybe\n");

    StartWorld();
    EXPECT_FALSE(world->create("Options").add_component<PlayerOptionsController>().options.ghost);
}

} // namespace
