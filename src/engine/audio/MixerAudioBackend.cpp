/*
 * Plays clips through SDL_mixer, whose functions are looked up at run time. Open finds them, opens
 * the device and builds the backend, or logs a warning and returns null. Play gets a chunk for the
 * clip and pitch, starts it on a free channel and writes the new voice number into
 * voiceOnChannel_. Stop, Pause, Resume and SetLevel find the channel through that table, so they
 * do nothing for a voice that has ended.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "engine/io/SystemLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

// SDL_mixer and the codec libraries it needs are opened when a player's sound starts.
struct MixerCalls {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

namespace {
constexpr int kChannels = 64;

// Found once; null when the library or one of its calls is missing.
const MixerCalls* FindMixer() {
    static const std::optional<MixerCalls> found = []() -> std::optional<MixerCalls> {
        const SystemLibrary library("libSDL2_mixer-2.0.so.0");
        MixerCalls c;
        if (library.Find("Mix_OpenAudio", c.OpenAudio) && library.Find("Mix_QuerySpec", c.QuerySpec) &&
            library.Find("Mix_AllocateChannels", c.AllocateChannels) &&
            library.Find("Mix_CloseAudio", c.CloseAudio) &&
            library.Find("Mix_QuickLoad_RAW", c.QuickLoad_RAW) &&
            library.Find("Mix_FreeChunk", c.FreeChunk) && library.Find("Mix_PlayChannel", c.PlayChannel) &&
            library.Find("Mix_Playing", c.Playing) && library.Find("Mix_HaltChannel", c.HaltChannel) &&
            library.Find("Mix_Pause", c.Pause) && library.Find("Mix_Resume", c.Resume) &&
            library.Find("Mix_Volume", c.Volume))
            return c;
        return std::nullopt;
    }();
    return found ? &*found : nullptr;
}
} // namespace

MixerAudioBackend* MixerAudioBackend::Open() {
    const MixerCalls* mix = FindMixer();
    if (!mix) {
        Log::Warning("audio: no mixer library; sounds are off");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio device ({}); sounds are off", SDL_GetError());
        return nullptr;
    }
    if (mix->OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it works without being looked up.
        Log::Warning("audio: the mixer did not open ({}); sounds are off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those asked for. ChunkFor can write one or two
    // channels but converts neither rate nor sample format, so anything else is refused.
    mix->QuerySpec(&rate, &format, &channels);
    if (rate != AudioClip::kSampleRate || format != AUDIO_S16SYS || channels < 1 || channels > 2) {
        Log::Warning("audio: the device wants {} Hz, format {}, {} channels; sounds are off", rate, format,
                     channels);
        mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    auto* backend = new MixerAudioBackend(*mix);
    backend->channels_ = channels;
    backend->voiceOnChannel_.assign(kChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
    // The sample buffers go last, with chunks_ after this body, since a QuickLoad_RAW chunk does
    // not own its buffer.
    mix_.HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        mix_.FreeChunk(c.chunk);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Keeps a chunk for each clip address and rounded pitch, so a clip must stay alive and unchanged
// while the backend is used. The samples must not be empty, or in.size() - 1 would wrap; Play
// checks that.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is played by resampling; hundredths are as fine as an ear can tell here.
    int cents = std::clamp(static_cast<int>(std::lround(pitch * 100)), 10, 300);
    auto& c = chunks_[{&clip, cents}];
    if (c.chunk)
        return c.chunk;
    const auto& in = clip.samples();
    double step = cents / 100.0;
    // A higher pitch reads the clip in larger steps: 1000 samples become 500 frames at pitch 2 and
    // 2000 at 0.5.
    size_t frames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(in.size()) / step));
    c.frames.resize(frames * static_cast<size_t>(channels_));
    for (size_t f = 0; f < frames; ++f) {
        // Each frame blends the two samples around its position: with step 1.5, frame 3 is at 4.5,
        // halfway between samples 4 and 5.
        double at = static_cast<double>(f) * step;
        size_t i = std::min(static_cast<size_t>(at), in.size() - 1);
        size_t j = std::min(i + 1, in.size() - 1);
        double frac = at - static_cast<double>(i);
        auto s = static_cast<int16_t>(in[i] + (in[j] - in[i]) * frac);
        for (int ch = 0; ch < channels_; ++ch)
            c.frames[f * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = s;
    }
    c.chunk = mix_.QuickLoad_RAW(reinterpret_cast<Uint8*>(c.frames.data()),
                                 static_cast<Uint32>(c.frames.size() * sizeof(int16_t)));
    return c.chunk;
}

// An entry stays in the table after its sound ends by itself, so Playing has the last word. A
// paused channel still counts as playing, which lets Resume find it.
int MixerAudioBackend::ChannelOf(uint32_t voice) const {
    if (voice == 0)
        return -1;
    for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice)
            return mix_.Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

uint32_t MixerAudioBackend::Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) {
    if (clip.samples().empty())
        return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk)
        return 0;
    // The first -1 asks for any free channel, and the call fails when all are busy. As a loop
    // count, -1 repeats without end and 0 plays once.
    int ch = mix_.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(voiceOnChannel_.size()))
        return 0;
    uint32_t voice = next_++;
    // This replaces the number of a voice that ended here, so a late Stop for it cannot halt the
    // new sound. SetLevel needs the entry to find the channel.
    voiceOnChannel_[static_cast<size_t>(ch)] = voice;
    SetLevel(voice, volume, gain);
    return voice;
}

void MixerAudioBackend::Stop(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        mix_.HaltChannel(ch);
        voiceOnChannel_[static_cast<size_t>(ch)] = 0;
    }
}

void MixerAudioBackend::Pause(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0)
        mix_.Pause(ch);
}

void MixerAudioBackend::Resume(uint32_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0)
        mix_.Resume(ch);
}

void MixerAudioBackend::SetLevel(uint32_t voice, float volume, float gain) {
    // Volume 0.5 and gain 0.5 give 32 of 128. The lower bound matters because Mix_Volume only
    // reports the level when given a negative one.
    if (int ch = ChannelOf(voice); ch >= 0)
        mix_.Volume(
            ch, std::clamp(static_cast<int>(std::lround(volume * gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

} // namespace engine
