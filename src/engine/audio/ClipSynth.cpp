/*
 * Turns a JSON recipe into sound in two steps. Read checks the recipe and condenses it into a
 * Plan, throwing ContentError on a fault; Render computes the samples from the Plan alone, without
 * looking at the JSON again. Tone, sweep and loop recipes share one oscillator routine and differ
 * in the frequency they supply per sample, while noise is generated separately. All four then pass
 * through the same attack, release and volume stage.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/io/ContentError.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
constexpr const char* kTable = "Audio/recipes.json";
constexpr float kMaxSeconds = 30;

[[noreturn]] void Fail(const std::string& clip, const std::string& why) {
    throw ContentError(std::string(kTable) + ": clip \"" + clip + "\": " + why);
}

// Both bounds are allowed values. The fallback is returned without a range check, so a caller must
// pass one that is fit for use.
float Number(const std::string& clip, const nlohmann::json& recipe, const char* key, float fallback,
             bool required, float lo, float hi) {
    auto it = recipe.find(key);
    if (it == recipe.end()) {
        if (required)
            Fail(clip, std::string("\"") + key + "\" is missing");
        return fallback;
    }
    if (!it->is_number())
        Fail(clip, std::string("\"") + key + "\" is not a number");
    float v = it->get<float>();
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    if (!(v >= lo && v <= hi))
        Fail(clip, std::string("\"") + key + "\" is out of range");
    return v;
}

std::string Text(const std::string& clip, const nlohmann::json& recipe, const char* key,
                 const char* fallback) {
    auto it = recipe.find(key);
    if (it == recipe.end())
        return fallback;
    if (!it->is_string())
        Fail(clip, std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

enum class Wave { Sine, Square, Triangle, Saw };

Wave WaveOf(const std::string& clip, const nlohmann::json& recipe) {
    std::string name = Text(clip, recipe, "wave", "sine");
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    // Fail always throws, which is why no return follows.
    Fail(clip, "unknown \"wave\" \"" + name + "\"");
}

// One period's value at phase in [0, 1).
float Oscillator(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase * 2 * Mathf::PI);
    case Wave::Square:
        return phase < 0.5f ? 1.f : -1.f;
    case Wave::Triangle:
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back through 0 at
        // 0.75.
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
        return 2 * phase - 1;
    }
    return 0;
}

// Frequency at each sample (0 for silence), from which every tonal recipe is made.
template <typename F> std::vector<float> Tone(size_t count, Wave wave, F&& frequencyAt) {
    std::vector<float> out(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        float f = frequencyAt(i);
        out[i] = f > 0 ? Oscillator(wave, static_cast<float>(phase)) : 0.f;
        // The phase is carried from sample to sample, so a change of frequency bends the wave
        // without a jump. At 441 Hz each sample adds 0.01, giving a period of 100 samples. A
        // frequency of 0 leaves the phase where it was.
        phase = std::fmod(phase + f / AudioClip::kSampleRate, 1.0);
    }
    return out;
}

size_t SampleCount(float seconds) {
    // Fractions of a sample are dropped: 0.5 seconds gives 22050. The minimum of one keeps a clip
    // from being empty.
    return std::max<size_t>(1, static_cast<size_t>(seconds * AudioClip::kSampleRate));
}
} // namespace

ClipSynth::Plan ClipSynth::Read(const std::string& clip, const nlohmann::json& recipe) {
    if (!recipe.is_object())
        Fail(clip, "the recipe is not an object");
    Plan plan;
    std::string type = Text(clip, recipe, "type", "");
    plan.volume = Number(clip, recipe, "volume", 0.5f, false, 0, 1);
    if (type == "tone") {
        plan.type = Type::Tone;
        plan.from = plan.to = Number(clip, recipe, "frequency", 0, true, 1, 20000);
        plan.samples = SampleCount(Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds));
        plan.wave = static_cast<int>(WaveOf(clip, recipe));
    } else if (type == "sweep") {
        plan.type = Type::Sweep;
        plan.from = Number(clip, recipe, "from", 0, true, 1, 20000);
        plan.to = Number(clip, recipe, "to", 0, true, 1, 20000);
        plan.samples = SampleCount(Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds));
        plan.wave = static_cast<int>(WaveOf(clip, recipe));
    } else if (type == "noise") {
        plan.type = Type::Noise;
        plan.samples = SampleCount(Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds));
        plan.decay = Number(clip, recipe, "decay", 0, false, 0, 1000);
    } else if (type == "loop") {
        plan.type = Type::Loop;
        auto notes = recipe.find("notes");
        if (notes == recipe.end() || !notes->is_array() || notes->empty())
            Fail(clip, "\"notes\" must be a list of frequencies");
        for (auto& n : *notes) {
            // Zero is accepted here, unlike in a tone, and serves as a rest because Tone writes
            // silence for it.
            if (!n.is_number() || n.get<float>() < 0 || n.get<float>() > 20000)
                Fail(clip, "\"notes\" holds something that is not a frequency");
            plan.notes.push_back(n.get<float>());
        }
        // Notes are measured in whole samples, so the total is an exact multiple: four notes of
        // 0.25 seconds are 11025 samples each and 44100 together. Render relies on this when it
        // divides a sample index by perNote to find the note.
        plan.perNote = SampleCount(Number(clip, recipe, "note", 0, true, 0.01f, 5));
        if (plan.perNote * plan.notes.size() > SampleCount(kMaxSeconds))
            Fail(clip, "the loop is longer than 30 seconds");
        plan.samples = plan.perNote * plan.notes.size();
        plan.wave = static_cast<int>(WaveOf(clip, recipe));
    } else {
        Fail(clip, "unknown \"type\" \"" + type + "\"");
    }
    // Read for all types. The two times may exceed the clip's length, since Render copes with
    // ramps that overlap.
    plan.attack = Number(clip, recipe, "attack", 0.005f, false, 0, kMaxSeconds);
    plan.release = Number(clip, recipe, "release", 0.02f, false, 0, kMaxSeconds);
    return plan;
}

std::vector<int16_t> ClipSynth::Render(const Plan& plan) {
    // The Plan carries the wave as a plain int because the Wave type is local to this file. Noise
    // leaves it unset by Read and does not use it.
    auto waveform = static_cast<Wave>(plan.wave);
    size_t n = plan.samples;
    std::vector<float> wave;
    switch (plan.type) {
    case Type::Tone:
        wave = Tone(n, waveform, [f = plan.from](size_t) { return f; });
        break;
    case Type::Sweep: {
        // Exponential, so that the pitch moves evenly to the ear.
        float ratio = plan.to / plan.from;
        // From 200 to 800 Hz the ratio is 4, so halfway through the frequency is 200 * 4^0.5 =
        // 400. The exponent stays below 1, so the last sample falls just short of the end
        // frequency.
        wave = Tone(n, waveform, [&](size_t i) {
            return plan.from * std::pow(ratio, static_cast<float>(i) / static_cast<float>(n));
        });
        break;
    }
    case Type::Noise: {
        // A fixed linear congruential source: the same clip on every start and every machine.
        uint32_t state = 0x2545F491u;
        wave.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // Relies on unsigned arithmetic wrapping at 32 bits.
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly, and the scaling maps them to [-1, 1).
            float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            // Decay is a rate per second: with 10, the level 0.1 seconds in is e^-1, about 0.37.
            // With 0 the noise keeps its level.
            wave[i] = white * std::exp(-plan.decay * static_cast<float>(i) / AudioClip::kSampleRate);
        }
        break;
    }
    case Type::Loop: {
        size_t perNote = plan.perNote;
        // The fade takes at most an eighth of a note at each end: 800 samples per note give 100,
        // while 11025 are held to 400.
        size_t fade = std::min<size_t>(perNote / 8, 400);
        wave = Tone(n, waveform, [&](size_t i) { return plan.notes[i / perNote]; });
        // Each note gets a short fade at both ends so the steps do not click.
        for (size_t i = 0; i < wave.size(); ++i) {
            size_t in = i % perNote;
            // Distance to the nearer end of the note. With 800 samples per note, positions 0 and
            // 799 both give 0 and are silent.
            size_t edge = std::min(in, perNote - 1 - in);
            if (edge < fade)
                wave[i] *= static_cast<float>(edge) / static_cast<float>(fade);
        }
        break;
    }
    }

    // Ramp lengths in samples. When one is 0 its branch below is never entered, so nothing is
    // divided by zero.
    size_t a = static_cast<size_t>(plan.attack * AudioClip::kSampleRate);
    size_t r = static_cast<size_t>(plan.release * AudioClip::kSampleRate);
    std::vector<int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        float envelope = 1;
        if (i < a)
            envelope = static_cast<float>(i) / static_cast<float>(a);
        size_t fromEnd = wave.size() - 1 - i;
        if (fromEnd < r)
            envelope = std::min(envelope, static_cast<float>(fromEnd) / static_cast<float>(r));
        // Clamped before scaling, so the result stays within -32767 to 32767 and fits 16 bits.
        out[i] = static_cast<int16_t>(std::clamp(wave[i] * envelope * plan.volume, -1.f, 1.f) * 32767);
    }
    return out;
}

std::vector<int16_t> ClipSynth::Make(const std::string& clip, const nlohmann::json& recipe) {
    return Render(Read(clip, recipe));
}

} // namespace engine
