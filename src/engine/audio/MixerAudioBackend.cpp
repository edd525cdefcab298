#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChannels = 64;
}

MixerAudioBackend* MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio device ({}); sounds are off", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: the mixer did not open ({}); sounds are off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (rate != AudioClip::kSampleRate || format != AUDIO_S16SYS || channels < 1 || channels > 2) {
        Log::Warning("audio: the device wants {} Hz, format {}, {} channels; sounds are off", rate, format,
                     channels);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    auto* backend = new MixerAudioBackend();
    backend->channels_ = channels;
    backend->voiceOnChannel_.assign(kChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is played by resampling; hundredths are as fine as an ear can tell here.
    int cents = std::clamp(static_cast<int>(std::lround(pitch * 100)), 10, 300);
    auto& c = chunks_[{&clip, cents}];
    if (c.chunk)
        return c.chunk;
    const auto& in = clip.samples();
    double step = cents / 100.0;
    size_t frames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(in.size()) / step));
    c.frames.resize(frames * static_cast<size_t>(channels_));
    for (size_t f = 0; f < frames; ++f) {
        double at = static_cast<double>(f) * step;
        size_t i = std::min(static_cast<size_t>(at), in.size() - 1);
        size_t j = std::min(i + 1, in.size() - 1);
        double frac = at - static_cast<double>(i);
        auto s = static_cast<int16_t>(in[i] + (in[j] - in[i]) * frac);
        for (int ch = 0; ch < channels_; ++ch)
            c.frames[f * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = s;
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.frames.data()),
                                static_cast<Uint32>(c.frames.size() * sizeof(int16_t)));
    return c.chunk;
}

int MixerAudioBackend::ChannelOf(uint32_t voice) const {
    if (voice == 0)
        return -1;
    for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice)
            return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

uint32_t MixerAudioBackend::Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) {
    if (clip.samples().empty())
        return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk)
        return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(voiceOnChannel_.size()))
        return 0;
    uint32_t voice = next_++;
    voiceOnChannel_[static_cast<size_t>(ch)] = voice;
    SetLevel(voice, volume, gain);
    return voice;
}

void MixerAudioBackend::Stop(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOnChannel_[static_cast<size_t>(ch)] = 0;
    }
}

void MixerAudioBackend::Pause(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Pause(ch);
}

void MixerAudioBackend::Resume(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Resume(ch);
}

void MixerAudioBackend::SetLevel(uint32_t voice, float volume, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(
            ch, std::clamp(static_cast<int>(std::lround(volume * gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

} // namespace engine
