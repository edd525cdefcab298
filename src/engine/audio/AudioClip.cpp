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
    nlohmann::json recipes = nlohmann::json::object();
    nlohmann::json fallback = BuiltInBlip();
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;

    Catalogue() {
        auto table = Resources::LoadJson("Audio/recipes");
        if (!table)
            return;
        if (!table->is_object())
            throw ContentError("Audio/recipes.json: the table is not an object");
        if (auto it = table->find("default"); it != table->end())
            fallback = *it;
        if (auto it = table->find("clips"); it != table->end()) {
            if (!it->is_object())
                throw ContentError("Audio/recipes.json: \"clips\" is not an object");
            recipes = *it;
        }
        // Every clip is made now, so a faulty recipe is reported at start-up, not when first heard.
        ClipSynth::Make("default", fallback);
        for (auto& [name, recipe] : recipes.items())
            clips.emplace(name, std::make_unique<AudioClip>(name, ClipSynth::Make(name, recipe)));
    }
};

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
    auto clip = std::make_unique<AudioClip>(key, ClipSynth::Make(key, c.fallback));
    return c.clips.emplace(key, std::move(clip)).first->second.get();
}

} // namespace engine
