#pragma once

#include "engine/object/Component.h"
#include "engine/object/LiveSet.h"
#include "engine/render/Painter.h"

#include <string>
#include <vector>

namespace engine {

class Camera;

// Sorting layers by name, back to front. The list comes from assets/Render/sorting_layers.json.
class SortingLayers {
public:
    static int IndexOf(std::string_view name); // unknown names sort as "Default"
    static const std::vector<std::string>& Names();
};

// Anything the renderer draws. World drawables are drawn through the main camera, back to front by
// sorting layer, then order in layer, then creation; screen drawables (canvases) are drawn over them.
class Drawable : public Component {
public:
    Drawable();
    Drawable(const Drawable& other);
    ~Drawable() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name);
    int sortingLayerIndex() const { return sortingLayer_; }
    int sortingOrder = 0;

    virtual bool screenSpace() const { return false; }
    virtual void Draw(Painter& painter, const Camera* camera) = 0;
    // World-space bounds for visibility; an empty rect means "not visible anywhere".
    virtual Rect worldBounds() const { return {}; }

    bool isVisible = false; // kept by the visibility pass
    // Not kept while nobody on the object listens; found again, without a notice, when one comes.
    bool visibilityStale = false;

    // Every drawable that exists, in no set order (serial() gives creation order); inactive ones too.
    static const std::vector<Drawable*>& All();
    // The places in All() of the drawables that may be in view: every one that became active and
    // enabled, until the visibility pass finds it neither so nor in view. The pass walks only these,
    // so a pool's parked drawables cost it nothing.
    static LiveSet& Watched();
    uint64_t serial() const { return serial_; }

protected:
    void TakeMakingPlace() override;

private:
    void MayHaveWoken() override;
    // Takes the next place in All() and in the creation order, unless the drawable is made ahead.
    void Register();

    static constexpr size_t kUnlisted = ~size_t{0};
    std::string sortingLayerName_ = "Default";
    int sortingLayer_;
    uint64_t serial_ = 0;
    size_t registryIndex_ = kUnlisted;
};

} // namespace engine
