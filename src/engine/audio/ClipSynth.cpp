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
    if (!(v >= lo && v <= hi))
        Fail(clip, std::string("\"") + key + "\" is out of range");
    return v;
}

enum class Wave { Sine, Square, Triangle, Saw };

Wave WaveOf(const std::string& clip, const nlohmann::json& recipe) {
    std::string name = recipe.value("wave", std::string("sine"));
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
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
        phase = std::fmod(phase + f / AudioClip::kSampleRate, 1.0);
    }
    return out;
}

size_t SampleCount(float seconds) {
    return std::max<size_t>(1, static_cast<size_t>(seconds * AudioClip::kSampleRate));
}
} // namespace

std::vector<int16_t> ClipSynth::Make(const std::string& clip, const nlohmann::json& recipe) {
    if (!recipe.is_object())
        Fail(clip, "the recipe is not an object");
    std::string type = recipe.value("type", std::string());
    float volume = Number(clip, recipe, "volume", 0.5f, false, 0, 1);
    std::vector<float> wave;

    if (type == "tone") {
        float f = Number(clip, recipe, "frequency", 0, true, 1, 20000);
        float d = Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds);
        wave = Tone(SampleCount(d), WaveOf(clip, recipe), [f](size_t) { return f; });
    } else if (type == "sweep") {
        float from = Number(clip, recipe, "from", 0, true, 1, 20000);
        float to = Number(clip, recipe, "to", 0, true, 1, 20000);
        size_t n = SampleCount(Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds));
        // Exponential, so that the pitch moves evenly to the ear.
        float ratio = to / from;
        wave = Tone(n, WaveOf(clip, recipe), [&](size_t i) {
            return from * std::pow(ratio, static_cast<float>(i) / static_cast<float>(n));
        });
    } else if (type == "noise") {
        size_t n = SampleCount(Number(clip, recipe, "duration", 0, true, 0.001f, kMaxSeconds));
        float decay = Number(clip, recipe, "decay", 0, false, 0, 1000);
        // A fixed linear congruential source: the same clip on every start and every machine.
        uint32_t state = 0x2545F491u;
        wave.resize(n);
        for (size_t i = 0; i < n; ++i) {
            state = state * 1664525u + 1013904223u;
            float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            wave[i] = white * std::exp(-decay * static_cast<float>(i) / AudioClip::kSampleRate);
        }
    } else if (type == "loop") {
        auto notes = recipe.find("notes");
        if (notes == recipe.end() || !notes->is_array() || notes->empty())
            Fail(clip, "\"notes\" must be a list of frequencies");
        std::vector<float> hz;
        for (auto& n : *notes) {
            if (!n.is_number() || n.get<float>() < 0 || n.get<float>() > 20000)
                Fail(clip, "\"notes\" holds something that is not a frequency");
            hz.push_back(n.get<float>());
        }
        float note = Number(clip, recipe, "note", 0, true, 0.01f, 5);
        size_t perNote = SampleCount(note);
        if (perNote * hz.size() > SampleCount(kMaxSeconds))
            Fail(clip, "the loop is longer than 30 seconds");
        size_t fade = std::min<size_t>(perNote / 8, 400);
        wave = Tone(perNote * hz.size(), WaveOf(clip, recipe), [&](size_t i) { return hz[i / perNote]; });
        // Each note gets a short fade at both ends so the steps do not click.
        for (size_t i = 0; i < wave.size(); ++i) {
            size_t in = i % perNote;
            size_t edge = std::min(in, perNote - 1 - in);
            if (edge < fade)
                wave[i] *= static_cast<float>(edge) / static_cast<float>(fade);
        }
    } else {
        Fail(clip, "unknown \"type\" \"" + type + "\"");
    }

    float attack = Number(clip, recipe, "attack", 0.005f, false, 0, kMaxSeconds);
    float release = Number(clip, recipe, "release", 0.02f, false, 0, kMaxSeconds);
    size_t a = static_cast<size_t>(attack * AudioClip::kSampleRate);
    size_t r = static_cast<size_t>(release * AudioClip::kSampleRate);
    std::vector<int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        float envelope = 1;
        if (i < a)
            envelope = static_cast<float>(i) / static_cast<float>(a);
        size_t fromEnd = wave.size() - 1 - i;
        if (fromEnd < r)
            envelope = std::min(envelope, static_cast<float>(fromEnd) / static_cast<float>(r));
        out[i] = static_cast<int16_t>(std::clamp(wave[i] * envelope * volume, -1.f, 1.f) * 32767);
    }
    return out;
}

} // namespace engine
