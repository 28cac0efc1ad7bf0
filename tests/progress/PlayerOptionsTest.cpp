/*
 * Feeds option texts to the parser and compares the outcome with a table, then runs the options
 * store over a real folder. An accepted text must give the expected values and survive being
 * written out and parsed again; a refused one must give an error that says where or why. The store
 * test shares one data folder between two worlds in turn, so what the second reads can only have
 * come from the file the first saved.
 */
#include "tests/progress/ProgressFixture.h"

#include "game/progress/PlayerOptions.h"
#include "game/progress/PlayerOptionsController.h"

#include <fstream>

namespace {

TEST(PlayerOptionsTest, GoodFilesReadAndBadOnesAreRefusedWithTheirPlace) {
    struct Row {
        std::string text;
        std::optional<bool> ghost; // nullopt: refused
        // A part of the expected error text; the loop reads it for refused rows alone.
        std::string reason;
        bool camera_shake = true;
        int interface_scale = 100; // an older file without it reads as the size as made
    };
    // Builds a key of 1 + 1000 * 2 = 2001 bytes, far beyond the 256 bytes a line may have, so the
    // length must be refused before the deeply nested key matters.
    std::string dotted = "a";
    for (int i = 0; i < 1000; ++i) {
        dotted += ".a";
    }
    for (const Row& row : {
             // PlayerOptions is filled by position in the rows below: ghost comes first,
             // camera_shake fourth and interface_scale fifth. Columns in the errors count from 1,
             // so in "ghost = 1" the value stands at column 9.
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
             // The interface size: whole percentages from the smallest to the largest
             // size offered; the ends are the boundaries.
             Row{"interface_scale = 110\n", true, "", true, 110},
             Row{"interface_scale = 80\n", true, "", true, 80},
             Row{"interface_scale = 125\n", true, "", true, 125},
             Row{PlayerOptions{true, false, false, true, 80}.Text(), true, "", true, 80},
             Row{"interface_scale = 79\n", std::nullopt,
                 "interface_scale must be a whole percentage from 80 to 125"},
             Row{"interface_scale = 126\n", std::nullopt, "from 80 to 125"},
             Row{"interface_scale = 1.25\n", std::nullopt, "line 1, column 19: interface_scale"},
             Row{"interface_scale = \"big\"\n", std::nullopt, "whole percentage"},
             Row{"interface_scale = -9223372036854775808\n", std::nullopt, "from 80 to 125"},
         }) {
        const PlayerOptions::Parsed parsed = PlayerOptions::Parse(row.text);
        if (row.ghost) {
            // Stops here on a refusal, because the lines below dereference the optional.
            ASSERT_TRUE(parsed.options) << row.text << parsed.error;
            EXPECT_EQ(parsed.options->ghost, *row.ghost);
            EXPECT_EQ(parsed.options->camera_shake, row.camera_shake) << row.text;
            EXPECT_EQ(parsed.options->interface_scale, row.interface_scale) << row.text;
            // Round trip: Text() must write every option so that Parse gives an equal value back.
            EXPECT_EQ(PlayerOptions::Parse(parsed.options->Text()).options, parsed.options);
        } else {
            // The cut at 60 characters keeps a failure message readable for the rows with
            // thousands of bytes.
            EXPECT_FALSE(parsed.options) << row.text.substr(0, 60);
            EXPECT_NE(parsed.error.find(row.reason), std::string::npos) << parsed.error;
        }
    }
}

// A suite of its own name, since googletest does not let TEST and TEST_F share one.
class PlayerOptionsStore : public ProgressFixture {};

// A choice lasts into the next run; a file the game cannot use is said, left alone until the
// first change, and then kept aside rather than written over.
TEST_F(PlayerOptionsStore, AChoiceLastsAndABadFileIsKeptAside) {
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store wakes and reads them.
    std::ofstream(folder / "options.toml") << "ghost = maybe\n";
    StartWorld();
    auto& store = world->create("Options").add_component<PlayerOptionsController>();
    EXPECT_TRUE(store.options.ghost);
    // Exactly one line, and an assertion, because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("options.toml.damaged"), std::string::npos) << log[0];
    store.options.ghost = false;
    ASSERT_TRUE(store.Save());
    std::ifstream kept(folder / "options.toml.damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "ghost = maybe\n");

    // Replaces the world, which ends the life of `store`; the folder stays.
    StartWorld();
    EXPECT_FALSE(world->create("Options").add_component<PlayerOptionsController>().options.ghost);
}

} // namespace
