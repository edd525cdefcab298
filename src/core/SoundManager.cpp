/*
 * Plays effects, loops and music by handing out audio sources from three lists and reusing idle
 * ones. A plain play request goes through FreeSource, which finds or makes a source, and Start,
 * which sets it up and plays it. PlaySound moves an effect voice to the loop list when it starts a
 * loop, and StopLoopSound, StopAllEffectSound or FadeOut moves it back. The fades run over several
 * frames, so they hold a Ref and test it again after each wait.
 */
#include "core/SoundManager.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
// Sound-effect voices made at start, more than a busy moment plays at once, and the room kept for
// the voices, so that play does not build a voice or grow the list in the middle of a level.
constexpr size_t kVoicesAhead = 16;
constexpr size_t kVoiceRoom = 64;

float Level(bool on) {
    return on ? SoundManager::kOnDb : SoundManager::kOffDb;
}

// A source of a pool that is still alive (sources are never destroyed while the manager lives, but a
// test world or the end of the process takes them all at once).
engine::AudioSource* Live(const SoundManager::Source& source) {
    return source.get();
}

} // namespace

// Makes the manager on first use and keeps it across scene loads. Awake fills in the instance, so
// the value returned here relies on Awake having run during AddComponent.
SoundManager* SoundManager::Instance() {
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create("SoundManager");
        engine::DontDestroyOnLoad(object);
        object->AddComponent<SoundManager>();
    }
    return instance.get();
}

void SoundManager::Awake() {
    instance = this;
    myTransform = transform();
    myTransform->setPosition({0, 0, 0});
    audioMixer = engine::AudioMixer::Load("Sounds/AudioMixer");
    // A missing key reads as 1, so both switches are on at first run.
    soundOn = engine::SettingsStore::GetInt("SoundOn", 1) == 1;
    musicOn = engine::SettingsStore::GetInt("MusicOn", 1) == 1;
    audioMixer->SetFloat(kSoundVolume, Level(soundOn));
    audioMixer->SetFloat(kMusicVolume, Level(musicOn));
    audioSources.reserve(kVoiceRoom);
    loopAudioSources.reserve(kVoiceRoom);
    // myTransform must be set before this point, as NewSource parents each voice to it.
    while (audioSources.size() < kVoicesAhead)
        audioSources.emplace_back(NewSource(kSoundTemplate));
}

// The stored 1 or 0 is what Awake reads at the next start. This writes the same mixer value as
// MuteSound, so switching on here also ends a mute.
bool SoundManager::SetSoundState(bool on) {
    soundOn = on;
    engine::SettingsStore::SetInt("SoundOn", on ? 1 : 0);
    audioMixer->SetFloat(kSoundVolume, Level(on));
    return soundOn;
}

bool SoundManager::SetMusicState(bool on) {
    musicOn = on;
    engine::SettingsStore::SetInt("MusicOn", on ? 1 : 0);
    audioMixer->SetFloat(kMusicVolume, Level(on));
    return musicOn;
}

// The flag means audible, not muted: false silences the effects and true brings them back. With
// the switch off, true changes nothing, and the switch's own state is returned in each case.
bool SoundManager::MuteSound(bool on) {
    if (!on)
        audioMixer->SetFloat(kSoundVolume, kOffDb);
    else if (soundOn)
        audioMixer->SetFloat(kSoundVolume, kOnDb);
    return soundOn;
}

void SoundManager::RegisterTemplates() {
    // One source per object; the effects template feeds the group behind "SoundVolume", the music
    // template the group behind "MusicVolume".
    auto sourceTemplate = [](const char* path, const char* group) {
        if (!engine::Templates::Exists(path))
            engine::Templates::Register(path, [group](engine::GameObject& root) {
                root.AddComponent<engine::AudioSource>()->mixerGroup = group;
            });
    };
    sourceTemplate(kSoundTemplate, "Sound");
    sourceTemplate(kMusicTemplate, "Music");
}

engine::AudioSource* SoundManager::NewSource(const char* templatePath) {
    RegisterTemplates();
    const engine::Template* source = engine::Templates::Load(templatePath);
    engine::GameObject* object = engine::Instantiate(*source, myTransform);
    return object->GetComponent<engine::AudioSource>();
}

engine::AudioSource* SoundManager::PlaySound(Clip clip, bool isLoop, float volume, float pitch) {
    if (!soundOn && !isLoop)
        return nullptr;
    engine::AudioSource* source = FreeSource(audioSources, kSoundTemplate);
    Start(source, clip, volume, pitch, isLoop);
    // A loop leaves the one-shot list so that FreeSource cannot hand it to another effect while
    // MuteLoopSound has it paused. With 16 idle voices, starting one loop leaves 15 here and puts
    // 1 in loopAudioSources.
    if (isLoop) {
        loopAudioSources.emplace_back(source);
        std::erase(audioSources, Source(source));
    }
    return source;
}

engine::AudioSource* SoundManager::PlayLoopSound(Clip clip, float volume) {
    for (const Source& source : loopAudioSources)
        if (Live(source) && source->clip == clip) {
            source->setVolume(volume);
            return nullptr;
        }
    return PlaySound(clip, true, volume, 1.0f);
}

void SoundManager::PlayMusic(Clip clip, float volume, float pitch, bool loop) {
    for (const Source& source : musicSources)
        if (Live(source) && source->clip == clip && source->isPlaying())
            return;
    // Stopping first makes the old music sources idle, so FreeSource takes one of them again and
    // the list does not grow with each change of clip.
    StopAllMusic();
    Start(FreeSource(musicSources, kMusicTemplate), clip, volume, pitch, loop);
}

engine::AudioSource* SoundManager::FreeSource(std::vector<Source>& sources, const char* templateName) {
    for (const Source& candidate : sources)
        if (Live(candidate) && !candidate->isPlaying())
            return candidate.get();
    engine::AudioSource* source = NewSource(templateName);
    sources.emplace_back(source);
    return source;
}

void SoundManager::Start(engine::AudioSource* source, Clip clip, float volume, float pitch, bool loop) {
    source->clip = clip;
    source->setVolume(volume);
    source->loop = loop;
    source->setPitch(pitch);
    source->Play();
}

void SoundManager::StopSound(Clip clip) {
    for (const Source& source : audioSources)
        if (Live(source) && source->clip == clip && source->isPlaying())
            source->Stop();
}

// Leaves a source alone when it is not in the loop list, so a voice already in the one-shot list
// is not added twice.
void SoundManager::MoveToOneShotPool(engine::AudioSource* source) {
    auto it = std::find(loopAudioSources.begin(), loopAudioSources.end(), Source(source));
    if (it == loopAudioSources.end())
        return;
    loopAudioSources.erase(it);
    audioSources.emplace_back(source);
}

void SoundManager::StopLoopSound(Clip clip) {
    for (const Source& source : loopAudioSources)
        if (Live(source) && source->clip == clip) {
            // The pointer is copied out before the move, and the loop ends right after it, because
            // MoveToOneShotPool erases from the list being walked.
            engine::AudioSource* found = source.get();
            found->Stop();
            MoveToOneShotPool(found);
            return;
        }
}

void SoundManager::StopMusic(Clip clip) {
    for (const Source& source : musicSources)
        if (Live(source) && source->clip == clip) {
            source->Stop();
            return;
        }
}

void SoundManager::StopAllMusic() {
    for (const Source& source : musicSources)
        if (Live(source))
            source->Stop();
}

void SoundManager::StopAllEffectSound() {
    for (const Source& source : audioSources)
        if (Live(source))
            source->Stop();
    // The loop list is emptied only after the walk, which also drops dead refs. Voices return
    // newest first: loops A, B, C join the one-shot list as C, B, A, the order in which FreeSource
    // then meets them.
    for (auto it = loopAudioSources.rbegin(); it != loopAudioSources.rend(); ++it)
        if (Live(*it)) {
            (*it)->Stop();
            audioSources.push_back(*it);
        }
    loopAudioSources.clear();
}

void SoundManager::StopAllSoundAndMusic() {
    StopAllEffectSound();
    StopAllMusic();
}

void SoundManager::MuteLoopSound() {
    for (const Source& source : loopAudioSources)
        if (Live(source))
            source->Pause();
}

void SoundManager::UnMuteLoopSound() {
    for (const Source& source : loopAudioSources)
        if (Live(source) && !source->isPlaying()) {
            // A paused loop goes on where it was; one that was stopped meanwhile starts again.
            source->UnPause();
            if (!source->isPlaying())
                source->Play();
        }
}

// Picks a source in three steps: one that holds the clip, even stopped; then an idle one; then a
// new one. The fades rely on this: a source that is already playing has the right clip and needs
// no restart.
engine::AudioSource* SoundManager::MusicSourceForFade(Clip clip) {
    for (const Source& source : musicSources)
        if (Live(source) && source->clip == clip)
            return source.get();
    for (const Source& source : musicSources)
        if (Live(source) && !source->isPlaying())
            return source.get();
    engine::AudioSource* created = NewSource(kMusicTemplate);
    musicSources.emplace_back(created);
    return created;
}

engine::AudioSource* SoundManager::LoopSourceForFade(Clip clip) {
    std::vector<engine::AudioSource*> holding;
    for (const Source& source : loopAudioSources)
        if (Live(source) && source->clip == clip)
            holding.push_back(source.get());
    if (!holding.empty()) {
        // Several loops of one clip: keep the first that is heard and silence the other heard ones;
        // when none is heard, the first one serves.
        engine::AudioSource* kept = nullptr;
        for (engine::AudioSource* source : holding)
            if (source->isPlaying()) {
                if (!kept)
                    kept = source;
                else
                    source->Stop();
            }
        return kept ? kept : holding.front();
    }
    for (const Source& source : audioSources)
        if (Live(source) && !source->isPlaying())
            return source.get();
    engine::AudioSource* created = NewSource(kSoundTemplate);
    loopAudioSources.emplace_back(created);
    return created;
}

void SoundManager::FadeInMusic(Clip clip, float time) {
    StartRoutine(FadeIn(MusicSourceForFade(clip), clip, time));
}

void SoundManager::FadeOutMusic(Clip clip, float time, Clip nextMusic) {
    StartRoutine(FadeOut(MusicSourceForFade(clip), clip, time, true, nextMusic));
}

void SoundManager::FadeInLoopSound(Clip clip, float time) {
    StartRoutine(FadeIn(LoopSourceForFade(clip), clip, time));
}

void SoundManager::FadeOutLoopSound(Clip clip, float time, Clip nextSound) {
    StartRoutine(FadeOut(LoopSourceForFade(clip), clip, time, false, nextSound));
}

// Raises the volume from 0 to 0.95 at an even rate, then sets it to 1. With time 2 the speed is
// 0.475 a second, so 0.95 is reached after 2 seconds.
engine::Routine SoundManager::FadeIn(Source source, Clip clip, float time) {
    if (!source)
        co_return;
    source->setVolume(0);
    if (!source->isPlaying()) {
        source->clip = clip;
        source->loop = true;
        source->Play();
    }
    // A fade of no length (or a negative one) is a jump to full volume.
    const float speed = time > 0 ? 0.95f / time : INFINITY;
    // Waiting only while still below the mark lets a jump finish in the same frame. The source may
    // be destroyed during a wait, so it is tested before each further step.
    while (source && source->volume() < 0.95f) {
        source->setVolume(source->volume() + speed * engine::Time::deltaTime());
        if (source->volume() < 0.95f)
            co_await engine::NextFrame();
    }
    if (source)
        source->setVolume(1.0f);
}

engine::Routine SoundManager::FadeOut(Source source, Clip clip, float time, bool isMusic, Clip nextClip) {
    if (!source)
        co_return;
    source->setVolume(1.0f);
    if (!source->isPlaying()) {
        source->clip = clip;
        source->loop = true;
        source->Play();
    }
    // The time is split into a slide and a short tail, which is a quarter of it but at most 0.2
    // seconds. For time 2 the tail is 0.2 and the volume falls from 1 to 0.05 in 1.8 seconds; for
    // time 0.4 the tail is 0.1 and the slide 0.3.
    const float delay = 0.25f * time < 0.2f ? 0.25f * time : 0.2f;
    const float speed = time - delay > 0 ? 0.95f / (time - delay) : INFINITY;
    while (source && source->volume() > 0.05f) {
        source->setVolume(source->volume() - speed * engine::Time::deltaTime());
        if (source->volume() > 0.05f)
            co_await engine::NextFrame();
    }
    if (!source)
        co_return;
    source->setVolume(std::max(source->volume(), 0.0f));
    co_await engine::WaitForSeconds(std::max(delay, 0.0f));
    if (!source)
        co_return;
    source->Stop();
    if (!isMusic) {
        // The voice goes back before the next loop starts: if it stayed listed and nextClip were
        // the same clip, PlayLoopSound would find it there, set its volume and start nothing.
        MoveToOneShotPool(source.get());
        if (nextClip)
            PlayLoopSound(nextClip, 1.0f);
    } else if (nextClip) {
        PlayMusic(nextClip, 1.0f, 1.0f, true);
    }
}
