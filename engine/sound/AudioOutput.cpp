#include "engine/sound/AudioOutput.h"

#include "engine/core/Log.h"
#include "engine/sound/SoundClip.h"
#include "engine/sound/SoundMixer.h"

#include <SDL.h>

namespace eng {
namespace {

void feed(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(SoundMixer& mixer, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    // The game mixes its own voices, so the device only needs a stream to pull: 16-bit
    // stereo at the clips' rate (SDL converts if the card wants another), a short buffer
    // so a sound starts within a frame or two.
    SDL_AudioSpec want{};
    want.freq = SoundClip::sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = feed;
    want.userdata = &mixer;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
        log.info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    out->id_ = id;
    const char* name = SDL_GetCurrentAudioDriver();
    out->device_ = name ? name : "default";
    SDL_PauseAudioDevice(id, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(id_); // waits for the device's thread to leave the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace eng
