/*
 * Checks sound from the sample level up to the game's own clips, with no audio device needed.
 * Constant-level clips go into a mixer, and the tests pull frames out by hand, so time passes only
 * as far as they ask and the results can be worked out exactly. The fixture adds a world whose
 * audio source is carried to the mixer by a sync step after each tick. The last tests cover the
 * game's generated clips and an output that cannot open.
 */
#include "app/GameSounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/sound/AudioOutput.h"
#include "engine/sound/SoundMixer.h"
#include "engine/sound/SoundSync.h"
#include "engine/sound/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A clip of `n` samples all at `level`, easy to follow through the mixer.
eng::SoundClip flat(std::size_t n, float level) {
    eng::SoundClip c;
    c.samples.assign(n, level);
    return c;
}

// Each frame is two samples, left and right, hence the doubled size. The 1234 filling shows up in
// the result if the mixer adds to the buffer or leaves part of it unwritten. Every call also moves
// the playing voices on by that many frames.
std::vector<std::int16_t> mix(eng::SoundMixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 1234);
    m.mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, PitchSpeedsTheClipUpAndLoopsWrap) {
    eng::SoundMixer m;
    m.add_clip("tone", flat(100, 0.5f));
    const auto fast = m.start("tone", {1.0f, 2.0f, false});
    const auto looped = m.start("tone", {1.0f, 1.0f, true});
    // At pitch 2 these 49 frames use 98 of the 100 samples, so the voice is still alive; two more
    // frames pass the end.
    mix(m, 49);
    EXPECT_TRUE(m.playing(fast));
    mix(m, 2);
    EXPECT_FALSE(m.playing(fast)) << "100 samples at double speed last 50 frames";
    mix(m, 1000);
    EXPECT_TRUE(m.playing(looped));
    m.stop(looped);
    EXPECT_EQ(m.voices(), 0);
    const auto silent = mix(m, 4);
    EXPECT_EQ(silent[0], 0) << "mix replaces what the buffer held";
}

TEST(SoundMixer, VolumeScalesAndBadValuesAreSafe) {
    eng::SoundMixer m;
    m.add_clip("tone", flat(1000, 0.5f));
    const auto v = m.start("tone", {0.5f, 1.0f, true});
    // Index 4 is the left sample of the third frame; the later readings use the same place so that
    // only the volume differs.
    const int half = mix(m, 8)[4];
    m.set(v, {1.0f, 1.0f, true});
    const int full = mix(m, 8)[4];
    EXPECT_GT(full, half);
    EXPECT_GT(half, 0);
    m.set(v, {NAN, NAN, true});
    EXPECT_EQ(mix(m, 8)[4], 0) << "a NaN volume is silence, not noise";
    // An unknown clip gives the handle 0, which stands for no voice.
    EXPECT_EQ(m.start("missing", {}), 0u);
}

TEST(SoundMixer, ManyLoudVoicesDoNotWrapAround) {
    eng::SoundMixer m;
    m.add_clip("loud", flat(100, 1.0f));
    for (int i = 0; i < 20; ++i) {
        m.start("loud", {1.0f, 1.0f, true});
    }
    // Twenty full-level voices add up to twenty times the 16-bit range, so the sum must be held
    // near the top; wrapping could turn it negative.
    for (std::int16_t s : mix(m, 10)) {
        EXPECT_GT(s, 30000);
    }
}

class SoundSyncTest : public ::testing::Test {
protected:
    eng::World world;
    eng::SoundMixer mixer;
    // Built from the mixer and the world's log, so it has to be declared after both.
    eng::SoundSync sync{mixer, world.log()};
    std::vector<std::string> lines;
    eng::AudioSource* source = nullptr;
    void SetUp() override {
        world.log().set_sink(
            [this](std::string_view, std::string_view l) { lines.emplace_back(l); });
        mixer.add_clip("short", flat(441, 0.5f)); // 10 ms
        source = &world.create("speaker").add_component<eng::AudioSource>();
        source->play_on_awake = false;
        source->clip = "short";
    }
    void frame() {
        // Tick first, so that the sync sees the source's state for this frame.
        world.tick(1.0f / 60);
        sync.sync(world);
    }
};

TEST_F(SoundSyncTest, SourceDrivesItsVoice) {
    source->loop = true;
    source->play();
    frame();
    EXPECT_EQ(mixer.voices(), 1);
    source->play(); // again: a new voice from the start
    frame();
    EXPECT_EQ(mixer.voices(), 1);
    source->stop();
    frame();
    EXPECT_EQ(mixer.voices(), 0);
    source->play();
    frame();
    source->game_object().set_active(false);
    frame();
    EXPECT_EQ(mixer.voices(), 0) << "a source on a switched-off object falls silent";
}

TEST_F(SoundSyncTest, ClipPlayedToItsEndStopsTheSource) {
    source->play();
    frame();
    // 500 frames outlast the clip's 441 samples, but the source learns of it only at the next
    // sync.
    mix(mixer, 500);
    frame();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(SoundSyncTest, MasterVolumeReachesTheVoice) {
    source->loop = true;
    source->play();
    eng::AudioListener::set_volume(0.0f);
    frame();
    EXPECT_EQ(mix(mixer, 4)[0], 0);
    // The master volume is static and outlives the test, so it is left at full for the others.
    eng::AudioListener::set_volume(1.0f);
    frame();
    EXPECT_GT(mix(mixer, 4)[0], 0);
}

TEST_F(SoundSyncTest, UnknownClipIsReportedOnceAndKeepsPlayingSilence) {
    source->clip = "no such sound";
    source->loop = true;
    source->play();
    frame();
    // The second frame would repeat the report if it were made on every sync.
    frame();
    EXPECT_TRUE(source->is_playing());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no such sound"), std::string::npos);
}

TEST(GameSounds, EveryNamedSoundIsMadeAudibleAndInRange) {
    eng::SoundMixer m;
    add_game_sounds(m);
    ASSERT_EQ(game_sound_names().size(), 12u);
    for (std::string_view name : game_sound_names()) {
        const auto clip = m.clip(std::string(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->seconds(), 0.02f) << name;
        EXPECT_LT(clip->seconds(), 2.0f) << name;
        float peak = 0.0f;
        for (float s : clip->samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    eng::SoundMixer again;
    add_game_sounds(again);
    EXPECT_EQ(again.clip("crash")->samples, m.clip("crash")->samples) << "made the same every run";
}

TEST(AudioOutput, NoDeviceRunsSilentWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Log log;
    std::vector<std::string> lines;
    log.set_sink([&](std::string_view, std::string_view l) { lines.emplace_back(l); });
    eng::SoundMixer m;
    EXPECT_EQ(eng::AudioOutput::open(m, log), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("runs silent"), std::string::npos);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
