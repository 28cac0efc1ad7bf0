#include "engine/sound/AudioOutput.h"

#include "engine/core/Log.h"
#include "engine/sound/SoundClip.h"
#include "engine/sound/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng {
namespace {

void feed(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(SoundMixer& mixer, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SoundClip::sample_rate, AUDIO_S16SYS, 2, 1024) != 0) {
        log.info(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    const char* name = SDL_GetCurrentAudioDriver();
    out->device_ = name ? name : "default";
    // The game mixes its own voices (pitch per voice is not SDL_mixer's); the device
    // pulls them through the music hook.
    Mix_HookMusic(feed, &mixer);
    return out;
}

AudioOutput::~AudioOutput() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace eng
