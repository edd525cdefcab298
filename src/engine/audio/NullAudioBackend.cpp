/*
 * Keeps a bounded record of plays and stops in place of sound, with the voice number tying the two
 * together.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
template <typename T> void Record(std::vector<T>& record, const T& entry) {
    // At 16384 entries the oldest 8192 go, so the next entry leaves 8193.
    if (record.size() == NullAudioBackend::kRecordRoom)
        record.erase(record.begin(), record.begin() + NullAudioBackend::kRecordRoom / 2);
    record.push_back(entry);
}
} // namespace

NullAudioBackend::NullAudioBackend() {
    plays_.reserve(kRecordRoom);
    stopped_.reserve(kRecordRoom);
}

uint32_t NullAudioBackend::Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) {
    uint32_t voice = next_++;
    Record(plays_, {clip.name(), volume, gain, pitch, loop, voice});
    return voice;
}

void NullAudioBackend::Stop(uint32_t voice) {
    Record(stopped_, voice);
}

void NullAudioBackend::Pause(uint32_t) {}
void NullAudioBackend::Resume(uint32_t) {}
void NullAudioBackend::SetLevel(uint32_t, float, float) {}

void NullAudioBackend::Clear() {
    // The vectors keep their room, and next_ is not reset, so voice numbers go on from where they
    // were.
    plays_.clear();
    stopped_.clear();
}

} // namespace engine
