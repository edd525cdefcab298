#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

// The one player of every sound. Three pools of audio sources (one-shot effects, looping effects,
// music) grow on demand and are reused in list order, so steady play allocates nothing. The player's
// two switches drive the mixer's "SoundVolume" and "MusicVolume" between 0 dB and -80 dB; music and
// loops keep playing when switched off, silenced by the mixer, so switching on is heard at once.
class SoundManager : public engine::Component {
public:
    using Clip = const engine::AudioClip*;
    using Source = engine::Ref<engine::AudioSource>;

    static SoundManager* Instance();
    static constexpr float kOnDb = 0;
    static constexpr float kOffDb = -80;

    void Awake() override;
    void Init() {}

    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    bool SetSoundState(bool on);
    bool SetMusicState(bool on);
    // Silences effects for a while (a pause menu, an advert) without touching the player's switch;
    // turning back on is heard only while the switch is on.
    bool MuteSound(bool on);

    // Null when refused: no one-shot starts while effects are switched off.
    engine::AudioSource* PlaySound(Clip clip, bool isLoop, float volume, float pitch);
    engine::AudioSource* PlaySound(Clip clip, float volume, float pitch) {
        return PlaySound(clip, false, volume, pitch);
    }
    // A loop runs at most once per clip: asking again only sets its volume and returns null.
    engine::AudioSource* PlayLoopSound(Clip clip, float volume);
    // A clip that already plays is left as it is; another clip replaces every music source.
    void PlayMusic(Clip clip, float volume, float pitch, bool loop);

    void StopSound(Clip clip);
    void StopLoopSound(Clip clip);
    void StopMusic(Clip clip);
    void StopAllMusic();
    void StopAllEffectSound();
    void StopAllSoundAndMusic();
    void MuteLoopSound();
    void UnMuteLoopSound();

    void FadeInMusic(Clip clip, float time);
    void FadeOutMusic(Clip clip, float time, Clip nextMusic = nullptr);
    void FadeInLoopSound(Clip clip, float time);
    void FadeOutLoopSound(Clip clip, float time, Clip nextSound = nullptr);

    const std::vector<Source>& AudioSources() const { return audioSources; }
    const std::vector<Source>& LoopAudioSources() const { return loopAudioSources; }
    const std::vector<Source>& MusicSources() const { return musicSources; }

    static constexpr const char* kSoundTemplate = "Prefabs/SoundPrefab";
    static constexpr const char* kMusicTemplate = "Prefabs/MusicPrefab";

private:
    static void RegisterTemplates();
    engine::AudioSource* NewSource(const char* templatePath);
    // The first source of the list that is idle, or a new one from the template added to it.
    engine::AudioSource* FreeSource(std::vector<Source>& sources, const char* templatePath);
    static void Start(engine::AudioSource* source, Clip clip, float volume, float pitch, bool loop);
    engine::AudioSource* MusicSourceForFade(Clip clip);
    engine::AudioSource* LoopSourceForFade(Clip clip);
    engine::Routine FadeIn(Source source, Clip clip, float time);
    engine::Routine FadeOut(Source source, Clip clip, float time, bool isMusic, Clip nextClip);
    void MoveToOneShotPool(engine::AudioSource* source);

    static inline engine::Ref<SoundManager> instance;

    engine::Transform* myTransform = nullptr;
    std::vector<Source> audioSources;
    std::vector<Source> musicSources;
    std::vector<Source> loopAudioSources;
    engine::AudioMixer* audioMixer = nullptr;
    bool soundOn = true;
    bool musicOn = true;
};
