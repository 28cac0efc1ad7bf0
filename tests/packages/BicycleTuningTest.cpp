#include "packages/bicycle/BicycleTuning.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kShipped = std::string(RB_SOURCE_DIR) + "/" + pkg::BicycleTuning::shipped_path;

// The file and the built-in values must agree, so a bicycle rides the same with or without
// it, and the file must name every value (a value it leaves out would be tuned in code).
TEST(BicycleTuningTest, TheShippedFileNamesEveryValueAsBuiltIn) {
    static_assert(sizeof(pkg::BicycleTuning) % sizeof(float) == 0, "a tuning is all floats");
    pkg::BicycleTuning read;
    float* values = reinterpret_cast<float*>(&read);
    std::fill_n(values, sizeof(read) / sizeof(float), -12345.0f);
    std::string error;
    ASSERT_TRUE(pkg::BicycleTuning::load_file(kShipped, read, error)) << error;
    EXPECT_EQ(read, pkg::BicycleTuning{});
}

TEST(BicycleTuningTest, ValuesLeftOutKeepTheirDefaults) {
    pkg::BicycleTuning read;
    std::string error;
    ASSERT_TRUE(pkg::BicycleTuning::load_text(
        "[body]\nmass = 70\n[drive]\nbrake_deceleration = 4\n", read, error))
        << error;
    EXPECT_FLOAT_EQ(read.mass, 70.0f);
    EXPECT_FLOAT_EQ(read.brake_deceleration, 4.0f);
    EXPECT_FLOAT_EQ(read.wheelbase, pkg::BicycleTuning{}.wheelbase);
}

struct BadFile {
    const char* text;
    const char* says; // part of the error message
    const char* name;
};

class BicycleTuningRefusesTest : public testing::TestWithParam<BadFile> {};

// A refused file changes nothing: a half-read tuning would ride like neither.
TEST_P(BicycleTuningRefusesTest, AndSaysWhy) {
    pkg::BicycleTuning read;
    std::string error;
    EXPECT_FALSE(pkg::BicycleTuning::load_text(GetParam().text, read, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(read, pkg::BicycleTuning{});
}

INSTANTIATE_TEST_SUITE_P(
    Files, BicycleTuningRefusesTest,
    testing::Values(
        BadFile{"[body]\nmass = 70\nmas = 3\n", "body.mas", "Typo"}, // a typo
        BadFile{"[body]\nmass = 70\n[drive]\nbrake = 3\n", "drive.brake", "UnknownName"},
        BadFile{"[wheels]\nwheelbase = \"long\"\n", "wheels.wheelbase", "NotANumber"},
        BadFile{"[balance]\nlean_kp = nan\n", "balance.lean_kp", "NotFinite"}, // not finite
        BadFile{"mass = 70\n", "\"mass\" is not a [section]", "NoSection"},
        BadFile{"[body\nmass = 70\n", "line 1", "BrokenSyntax"},       // broken syntax
        BadFile{"[body]\nmass = 70\nmass = 80\n", "line 3", "Twice"}), // twice
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(BicycleTuningTest, AMissingFileIsReportedWithItsPath) {
    pkg::BicycleTuning read;
    std::string error;
    EXPECT_FALSE(pkg::BicycleTuning::load_file("no/such/tuning.toml", read, error));
    EXPECT_NE(error.find("no/such/tuning.toml"), std::string::npos);
}

// The tuning file is read bounded and only when it is a file: a device would fill the
// memory, a FIFO would hang the start.
TEST(BicycleTuningTest, ANonFileInItsPlaceIsRefusedWithoutReading) {
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("rb-tuning-fifo-" + std::to_string(::getpid())))
            .string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        pkg::BicycleTuning read;
        std::string error;
        EXPECT_FALSE(pkg::BicycleTuning::load_file(path, read, error)) << path;
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    }
    std::filesystem::remove(fifo);
}

TEST(BicycleTuningTest, InstallingABadFileKeepsTheCurrentValuesAndLogsWhy) {
    eng::Log log;
    std::vector<std::string> lines;
    log.set_sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    const pkg::BicycleTuning before = pkg::BicycleTuning::current();
    EXPECT_FALSE(pkg::BicycleTuning::install_file("no/such/tuning.toml", log));
    EXPECT_EQ(pkg::BicycleTuning::current(), before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("built-in values"), std::string::npos);
    EXPECT_TRUE(pkg::BicycleTuning::install_file(kShipped, log));
    EXPECT_EQ(lines.size(), 1u);
}

// The stats make the ride: each garage stat moves its own number.
TEST(BicycleTuningTest, StatsSetTopSpeedPedalForceAndSteering) {
    const pkg::BicycleTuning t;
    const pkg::BicycleStats first{70.0f, 15.0f, 40.0f};
    EXPECT_FLOAT_EQ(t.top_speed(first), 11.2f);
    EXPECT_FLOAT_EQ(t.pedal_acceleration(first), 2.4f);
    EXPECT_FLOAT_EQ(t.steer_rate(first), 4.0f);
    EXPECT_GT(t.top_speed({77.0f, 15.0f, 40.0f}), t.top_speed(first));
    EXPECT_GT(t.pedal_acceleration({70.0f, 16.5f, 40.0f}), t.pedal_acceleration(first));
    EXPECT_GT(t.steer_rate({70.0f, 15.0f, 44.0f}), t.steer_rate(first));
}

} // namespace
