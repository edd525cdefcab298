/*
 * Keeps the process-wide list of drawables and resolves sorting-layer names to indices. A drawable
 * joins the list when constructed, or in TakeMakingPlace() if the world was making it ahead. Its
 * index in the list is also its bit in the watched set, so the two must change together when a
 * drawable is removed.
 */
#include "engine/render/Drawable.h"

#include "engine/io/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Visibility.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string> LoadLayerNames() {
    std::vector<std::string> names;
    if (auto json = Resources::LoadJson("Render/sorting_layers"); json && json->is_array())
        for (auto& n : *json)
            if (n.is_string())
                names.push_back(n.get<std::string>());
    // IndexOf() falls back to "Default", so the list must hold it even when the JSON is missing or
    // omits it.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    return names;
}

struct Registry {
    std::vector<Drawable*> all;
    LiveSet watched;
    uint64_t nextSerial = 1;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = LoadLayerNames();
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

Drawable::Drawable() : sortingLayer_(SortingLayers::IndexOf("Default")) {
    Visibility::EnsureHooked();
    Register();
}

// The copy takes its own serial and place, and its visibility flags start out false instead of
// following the source.
Drawable::Drawable(const Drawable& other)
    : Component(other), sortingOrder(other.sortingOrder), sortingLayerName_(other.sortingLayerName_),
      sortingLayer_(other.sortingLayer_) {
    Register();
}

void Drawable::Register() {
    if (World::Get().makingAhead())
        return;
    serial_ = R().nextSerial++;
    registryIndex_ = R().all.size();
    R().all.push_back(this);
}

// As made now: the place it would have taken in All(), and the watch that being added gives.
void Drawable::TakeMakingPlace() {
    // Registering comes first, since MayHaveWoken() ignores a drawable without a place.
    Register();
    MayHaveWoken();
}

Drawable::~Drawable() {
    if (registryIndex_ == kUnlisted)
        return;
    auto& all = R().all;
    LiveSet& watched = R().watched;
    // The last drawable fills the gap, so removal needs no shifting. With five listed, destroying
    // place 1 moves drawable 4 and its watched bit there, then drops place 4. Clearing the last
    // bit after the copy also covers a drawable that is itself last.
    size_t last = all.size() - 1;
    if (watched.Test(last))
        watched.Set(registryIndex_);
    else
        watched.Reset(registryIndex_);
    watched.Reset(last);
    all[registryIndex_] = all.back();
    all[registryIndex_]->registryIndex_ = registryIndex_;
    all.pop_back();
}

void Drawable::MayHaveWoken() {
    if (registryIndex_ != kUnlisted)
        R().watched.Set(registryIndex_);
}

void Drawable::setSortingLayerName(std::string name) {
    // The lookup must precede the move, which empties the argument. An unknown name is stored as
    // given but sorts as "Default".
    sortingLayer_ = SortingLayers::IndexOf(name);
    sortingLayerName_ = std::move(name);
}

const std::vector<Drawable*>& Drawable::All() {
    return R().all;
}

LiveSet& Drawable::Watched() {
    return R().watched;
}

} // namespace engine
