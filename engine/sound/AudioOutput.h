#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Log;
class SoundMixer;

// The sound card, through SDL2's audio: opens the default device and feeds it from the
// game's own mixer on the device's thread. A machine without a device (or with sound off) runs
// silent: open() logs one line and returns null, and the game goes on.
class AudioOutput {
public:
    static std::unique_ptr<AudioOutput> open(SoundMixer& mixer, Log& log);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    const std::string& device() const { return device_; }

private:
    AudioOutput() = default;
    std::uint32_t id_ = 0; // SDL's device id
    std::string device_;
};

} // namespace eng
