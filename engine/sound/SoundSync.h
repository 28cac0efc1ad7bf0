#pragma once
#include "engine/core/ObjectId.h"
#include "engine/sound/SoundMixer.h"

#include <set>
#include <string>
#include <unordered_map>

namespace eng {

class Log;
class World;

// Keeps the mixer's voices in step with the scene's AudioSources, once a frame after
// the world's tick:
//   a source that plays and has no voice, or was played again -> a voice from the start
//   a playing source                                        -> its volume (with the
//                                                              master volume), pitch, loop
//   a source stopped, disabled, or gone                     -> its voice stops
//   a voice that reached the end of a clip that does not loop -> the source stops
// A clip name the mixer does not know plays nothing and is reported once.
class SoundSync {
public:
    SoundSync(SoundMixer& mixer, Log& log) : mixer_(&mixer), log_(&log) {}

    void sync(World& world);
    int voices() const { return static_cast<int>(voices_.size()); }

private:
    struct Playing {
        SoundMixer::VoiceId voice = 0;
        int play_count = 0;
        bool seen = false;
    };
    SoundMixer* mixer_; // not owned; outlives this
    Log* log_;          // not owned
    std::unordered_map<ObjectId, Playing> voices_;
    std::set<std::string> reported_;
};

} // namespace eng
