#pragma once
#include <memory>
#include <string>

namespace eng {

class Log;
class SoundMixer;

// The sound card, through SDL2_mixer: opens the default device and feeds it from the
// mixer on the device's thread. A machine without a device (or with sound off) runs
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
    std::string device_;
};

} // namespace eng
