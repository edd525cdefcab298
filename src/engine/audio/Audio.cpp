/*
 * Owns the single back end that audio sources play through. Init chooses it, or the first call to
 * backend() does, and either one hooks AudioSource::Advance into the frame loop. The recorder
 * pointer looks into the owned back end, so both are set and cleared together.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"

#include <memory>

namespace engine {

namespace {
struct State {
    std::unique_ptr<AudioBackend> backend;
    NullAudioBackend* recorder = nullptr;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}

void UseNull() {
    auto null = std::make_unique<NullAudioBackend>();
    S().recorder = null.get();
    S().backend = std::move(null);
}

void Hook() {
    // A second hook would move the sources on twice per frame, so repeated calls to Init must not
    // add one.
    if (S().hooked)
        return;
    S().hooked = true;
    Application::AddHook(FramePhase::AfterUpdate, [] { AudioSource::Advance(Time::unscaledDeltaTime()); });
}
} // namespace

bool Audio::Init(Backend backend) {
    Hook();
    S().backend.reset();
    S().recorder = nullptr;
    if (backend == Backend::Mixer)
        if (MixerAudioBackend* mixer = MixerAudioBackend::Open()) {
            S().backend.reset(mixer);
            return true;
        }
    UseNull();
    // Also reached when the mixer failed to open, which is what makes the result false.
    return backend == Backend::Null;
}

void Audio::Shutdown() {
    S().backend.reset();
    S().recorder = nullptr;
}

AudioBackend& Audio::backend() {
    Hook();
    if (!S().backend)
        UseNull();
    return *S().backend;
}

NullAudioBackend* Audio::recorder() {
    backend();
    return S().recorder;
}

} // namespace engine
