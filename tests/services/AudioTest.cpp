/*
 * Drives audio sources through a world and reads back their state, with no sound device involved
 * in the checks. Enabling and disabling the owning object starts and stops a source, while its
 * play count keeps growing across both. The heard volume combines the source's own volume with the
 * program-wide one, so the fixture puts the latter back to full after each test.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class AudioTest : public ::testing::Test {
protected:
    // The master volume is program-wide: leave it as found.
    void TearDown() override { eng::AudioListener::set_volume(1.0f); }

    eng::World world;
};

TEST_F(AudioTest, PlayOnAwakeStartsOnEveryEnable) {
    auto& object = world.create("music");
    auto& source = object.add_component<eng::AudioSource>();
    EXPECT_TRUE(source.is_playing());
    object.set_active(false);
    EXPECT_FALSE(source.is_playing()) << "disabling stops it";
    object.set_active(true);
    EXPECT_TRUE(source.is_playing());
    // One start when the component was added and one when the object came back; stopping does not
    // reset the count.
    EXPECT_EQ(source.play_count(), 2);
}

TEST_F(AudioTest, DisabledSourceDoesNotPlay) {
    auto& object = world.create("pick");
    object.set_active(false);
    auto& source = object.add_component<eng::AudioSource>();
    // The object is already inactive, so adding the source started nothing, and with this off only
    // the explicit play() could.
    source.play_on_awake = false;
    source.play();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.play_count(), 0);
}

TEST_F(AudioTest, PlayRestartsAndStopStops) {
    auto& source = world.create("pick").add_component<eng::AudioSource>();
    // The new source is already playing from being added, which is the first of the three plays
    // counted below.
    source.stop();
    source.play();
    source.play();                     // a checkpoint passed twice plays the sound twice
    EXPECT_EQ(source.play_count(), 3); // once on enable, twice here
    source.stop();
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioTest, MasterVolumeIsClampedAndScalesEverySource) {
    struct Row {
        float given, kept;
    };
    // Not-a-number must become silence: it fails every comparison, so a plain range check could
    // let it through.
    const Row rows[] = {{-1.0f, 0.0f},  {0.0f, 0.0f},
                        {0.25f, 0.25f}, {1.0f, 1.0f},
                        {3.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Row& row : rows) {
        eng::AudioListener::set_volume(row.given);
        EXPECT_EQ(eng::AudioListener::volume(), row.kept) << "given " << row.given;
    }

    auto& source = world.create("engine").add_component<eng::AudioSource>();
    source.volume = 0.5f;
    eng::AudioListener::set_volume(0.5f);
    EXPECT_FLOAT_EQ(source.effective_volume(), 0.25f);
    source.volume = 2.0f; // a designer typo is heard at full, not louder
    // The source's 2.0 counts as 1.0, then the master's 0.5 scales it to 0.5.
    EXPECT_FLOAT_EQ(source.effective_volume(), 0.5f);
}

} // namespace
