/*
 * Plays clips through the back end while keeping its own clock for each source. Play obtains a
 * voice and resets the position; Advance moves the position on each frame and stops a one-shot at
 * its end, so isPlaying does not depend on the back end. Sources sit in one shared list, which
 * Advance and RefreshAllGains walk.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
std::vector<AudioSource*>& AudioSources() {
    static std::vector<AudioSource*> all;
    return all;
}
} // namespace

AudioSource::AudioSource() {
    Register();
}

// Only the settings are copied. The voice, the playing state and the list place belong to the
// other source, so the copy starts silent and registers itself.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake),
      mixerGroup(other.mixerGroup), volume_(other.volume_), pitch_(other.pitch_) {
    Register();
}

void AudioSource::Register() {
    // A source made ahead stays unlisted until TakeMakingPlace registers it, and the destructor
    // then has no list entry to remove.
    if (World::Get().makingAhead())
        return;
    registryIndex_ = AudioSources().size();
    AudioSources().push_back(this);
}

void AudioSource::TakeMakingPlace() {
    Register();
}

AudioSource::~AudioSource() {
    Stop();
    if (registryIndex_ == kUnlisted)
        return;
    auto& all = AudioSources();
    // Removal in constant time: the last source fills the gap and learns its new index. Deleting
    // index 1 of 4 moves the source at 3 to 1. For the last source itself these lines change
    // nothing.
    all[registryIndex_] = all.back();
    all[registryIndex_]->registryIndex_ = registryIndex_;
    all.pop_back();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_)
        Audio::backend().SetLevel(voice_, volume_, AudioMixer::Main().GroupGain(mixerGroup));
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.1f, 3.f);
}

void AudioSource::Play() {
    Stop();
    if (!clip)
        return;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    // A voice of 0 means nothing to control in the back end, yet the source still counts as
    // playing and its clock runs.
    voice_ = Audio::backend().Play(*clip, volume_, AudioMixer::Main().GroupGain(mixerGroup), pitch_, loop);
}

void AudioSource::Stop() {
    if (voice_)
        Audio::backend().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_)
        return;
    paused_ = true;
    if (voice_)
        Audio::backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    if (voice_)
        Audio::backend().Resume(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::RefreshAllGains() {
    for (AudioSource* s : AudioSources())
        if (s->voice_)
            Audio::backend().SetLevel(s->voice_, s->volume_, AudioMixer::Main().GroupGain(s->mixerGroup));
}

void AudioSource::Advance(float realSeconds) {
    for (AudioSource* s : AudioSources()) {
        if (!s->playing_ || s->paused_ || !s->clip)
            continue;
        float length = s->clip->length();
        // Pitch scales the clock: at pitch 2 a clip of 2 seconds is over after 1 real second.
        s->position_ += realSeconds * s->pitch_;
        if (s->position_ < length)
            continue;
        if (s->loop)
            s->position_ = length > 0 ? std::fmod(s->position_, length) : 0;
        else
            s->Stop();
    }
}

} // namespace engine
