/*
 * Keeps the catalogue of sounds by name and renders their samples on demand. The first Load builds
 * the catalogue from the recipe table, and later calls look names up in it. Clips are held by
 * pointer and never removed, so the addresses handed out stay valid as the map grows.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace engine {

namespace {
// The built-in blip, for a table that has no "default" of its own.
const nlohmann::json& BuiltInBlip() {
    static const nlohmann::json blip = {
        {"type", "tone"}, {"wave", "square"}, {"frequency", 880}, {"duration", 0.06}, {"volume", 0.3}};
    return blip;
}

struct Catalogue {
    // Initialised before the constructor body runs, so the blip is already in place when the body
    // returns early for lack of a table.
    ClipSynth::Plan fallbackPlan = ClipSynth::Read("default", BuiltInBlip());
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;

    Catalogue() {
        auto table = Resources::LoadJson("Audio/recipes");
        if (!table)
            return;
        if (!table->is_object())
            throw ContentError("Audio/recipes.json: the table is not an object");
        if (auto it = table->find("default"); it != table->end())
            fallbackPlan = ClipSynth::Read("default", *it);
        auto recipes = table->find("clips");
        if (recipes == table->end())
            return;
        if (!recipes->is_object())
            throw ContentError("Audio/recipes.json: \"clips\" is not an object");
        // Every recipe is read now, so a faulty one is reported at start-up, not when first heard.
        for (auto& [name, recipe] : recipes->items())
            clips.emplace(name, std::make_unique<AudioClip>(name, ClipSynth::Read(name, recipe)));
    }
};

// If the constructor throws, the static stays unbuilt and the next call tries again.
Catalogue& C() {
    static Catalogue catalogue;
    return catalogue;
}
} // namespace

const AudioClip* AudioClip::Load(std::string_view name) {
    auto& c = C();
    if (auto it = c.clips.find(name); it != c.clips.end())
        return it->second.get();
    std::string key(name);
    auto clip = std::make_unique<AudioClip>(key, c.fallbackPlan);
    return c.clips.emplace(key, std::move(clip)).first->second.get();
}

const std::vector<int16_t>& AudioClip::samples() const {
    // A flag of its own marks the work as done; the vector is filled once, so references to it
    // stay good.
    if (!made_) {
        samples_ = ClipSynth::Render(plan_);
        made_ = true;
    }
    return samples_;
}

} // namespace engine
