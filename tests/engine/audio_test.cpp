/*
 * Plays sounds through a backend that records them instead of sounding them, and checks the
 * lifetime of a voice, mixer gain, and how clips are made from recipes. The source tests create a
 * source from a template, give it a clip and play it, then compare the source's own state with the
 * recorder's lists of started and stopped voices. Voices end as the host steps frames, so no real
 * time has to pass. The clip tests need no scene or backend and look at samples and error texts
 * directly.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/ContentError.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/testing/TestHost.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Owns the host, while the recorder pointer is borrowed from the audio system and is fetched after
// Init has chosen the null backend.
struct AudioTest : ::testing::Test {
    engine::testing::TestHost host;
    NullAudioBackend* recorder = nullptr;
    AudioTest() {
        Audio::Init(Audio::Backend::Null);
        recorder = Audio::recorder();
        // The mixer is shared by the whole process, so levels set by an earlier test are cleared
        // here; otherwise the -80 dB of the mixer test could silence a later one.
        AudioMixer::Main().ClearFloat("SoundVolume");
        AudioMixer::Main().ClearFloat("MusicVolume");
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        Templates::Register("Prefabs/TestSound", [](GameObject& root) { root.AddComponent<AudioSource>(); });
        Templates::Register("Prefabs/TestMusic", [](GameObject& root) {
            auto* source = root.AddComponent<AudioSource>();
            source->mixerGroup = "Music";
            source->loop = true;
        });
    }
    // Returns the source of a fresh instance, so two calls with the same path give independent
    // sources.
    AudioSource* Make(const char* path) {
        return Instantiate(*Templates::Load(path))->GetComponent<AudioSource>();
    }
};
} // namespace

TEST_F(AudioTest, AOneShotIsRecordedAndEndsWithItsClipEvenWhileTheGameIsPaused) {
    AudioSource* source = Make("Prefabs/TestSound");
    source->clip = AudioClip::Load("button_click");
    source->setVolume(0.7f);
    source->Play();

    ASSERT_EQ(recorder->plays().size(), 1u);
    EXPECT_EQ(recorder->plays()[0].clip, "button_click");
    EXPECT_FLOAT_EQ(recorder->plays()[0].volume, 0.7f);
    EXPECT_FALSE(recorder->plays()[0].loop);
    EXPECT_TRUE(source->isPlaying());

    // With the time scale at zero the game clock stands still, so the voice can end only if it
    // runs on unscaled time. The limit is the clip's length plus 0.05 seconds to allow for whole
    // frames.
    Time::setTimeScale(0);
    EXPECT_TRUE(host.StepUntil([&] { return !source->isPlaying(); }, source->clip->length() + 0.05));
    // The scale is global state and has to be put back before other tests step time.
    Time::setTimeScale(1);
    EXPECT_EQ(recorder->stopped(), std::vector<uint32_t>{recorder->plays()[0].voice});
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndPauseHoldsIt) {
    AudioSource* music = Make("Prefabs/TestMusic");
    music->clip = AudioClip::Load("track_home");
    music->setVolume(0.6f);
    music->Play();
    // The clip is about 2.4 seconds long, so this runs for some 6 seconds and passes its end
    // twice. The single recorded play shows that looping continues the same voice and does not
    // start a new one.
    host.StepSeconds(music->clip->length() * 2.5);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(recorder->plays().size(), 1u);
    EXPECT_TRUE(recorder->plays()[0].loop);
    EXPECT_FLOAT_EQ(recorder->plays()[0].volume, 0.6f);

    music->Pause();
    float held = music->time();
    host.StepSeconds(1);
    // A paused source does not count as playing, although its voice and position are kept for
    // UnPause.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), held);
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // One entry after both a pause and a stop: pausing is not reported to the recorder as a stop.
    EXPECT_EQ(recorder->stopped().size(), 1u);
}

TEST_F(AudioTest, MixerParametersAreDecibelsPerGroup) {
    AudioMixer* mixer = AudioMixer::Load("Sounds/AudioMixer");
    EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80));
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", 0));
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
    // Starts at a value that differs from the expected one, so a call that wrote nothing would be
    // noticed.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", db));
    EXPECT_EQ(db, -80);

    AudioSource* effect = Make("Prefabs/TestSound");
    AudioSource* music = Make("Prefabs/TestMusic");
    effect->clip = music->clip = AudioClip::Load("enemy_die");
    effect->Play();
    music->Play();
    // The plays are listed in the order they began, so 0 is the effect and 1 is the music. The
    // effect has no group set and follows "SoundVolume". At -80 dB its gain is exactly zero, not
    // merely small.
    EXPECT_EQ(recorder->plays()[0].gain, 0);
    EXPECT_EQ(recorder->plays()[1].gain, 1);

    struct Case {
        float decibels, gain;
    };
    // Gain is 10 to the power of dB / 20: -6 gives 0.5012 and -20 gives 0.1. At -80 and below the
    // expected result is silence.
    for (Case c : {Case{0, 1}, Case{-6, 0.5012f}, Case{-20, 0.1f}, Case{-80, 0}, Case{-200, 0}})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4) << c.decibels << " dB";
}

TEST(AudioClips, RecipesMakeClipsOfTheirLengthAndUnknownNamesGetTheBlip) {
    const AudioClip* tone = AudioClip::Load("button_click");
    // The sample count is the duration times the rate, with the fraction cut off.
    EXPECT_EQ(tone->samples().size(), static_cast<size_t>(0.04 * AudioClip::kSampleRate));
    const AudioClip* loop = AudioClip::Load("track_home");
    // Eight notes of 0.3 seconds make 2.4 seconds; the tolerance leaves room for rounding to whole
    // samples.
    EXPECT_NEAR(loop->length(), 8 * 0.3, 1e-3);

    const AudioClip* unknown = AudioClip::Load("no_such_sound");
    EXPECT_EQ(unknown->name(), "no_such_sound");
    EXPECT_EQ(AudioClip::Load("no_such_sound"), unknown); // the same clip every time
    // Two unknown names get different clips of equal length, each keeping the name that was asked
    // for.
    EXPECT_EQ(unknown->samples().size(), AudioClip::Load("another_unknown")->samples().size());
    bool audible = false;
    for (int16_t s : unknown->samples())
        audible |= s != 0;
    EXPECT_TRUE(audible);
}

TEST(AudioClips, AFaultyRecipeNamesTheTableAndTheClip) {
    // Every entry is valid JSON, so parsing succeeds and the error has to come from Make. In order
    // they have a missing frequency, a frequency of the wrong type, a negative duration, an
    // unknown type, an unknown wave, no notes, a note that is not a number, and an array in place
    // of an object.
    const char* faulty[] = {
        R"({"type": "tone", "duration": 0.1})",
        R"({"type": "tone", "frequency": "high", "duration": 0.1})",
        R"({"type": "tone", "frequency": 440, "duration": -1})",
        R"({"type": "hum", "duration": 0.1})",
        R"({"type": "sweep", "wave": "wobble", "from": 100, "to": 200, "duration": 0.1})",
        R"({"type": "loop", "notes": [], "note": 0.1})",
        R"({"type": "loop", "notes": [440, "a"], "note": 0.1})",
        R"([1, 2])",
    };
    for (const char* recipe : faulty) {
        try {
            // Reaching the line after this one means the recipe was accepted, which is recorded as
            // a failure without ending the loop. An exception of another type is not caught here
            // and fails the test.
            ClipSynth::Make("zap", nlohmann::json::parse(recipe));
            ADD_FAILURE() << "accepted " << recipe;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Audio/recipes.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"zap\""), std::string::npos) << e.what();
        }
    }
}
