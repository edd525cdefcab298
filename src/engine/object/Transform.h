#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Position (with depth in z), rotation about z in degrees, and scale, relative to the parent; children
// are kept in sibling order. World values are derived from the parent chain on request.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    float localRotationZ() const { return localRotation_; }
    void setLocalRotationZ(float degrees) {
        localRotation_ = degrees;
        Moved();
    }
    Vector3 localEulerAngles() const { return {0, 0, localRotation_}; }
    void setLocalEulerAngles(Vector3 e) { setLocalRotationZ(e.z); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }

    // Inline: most objects that move every frame are roots, which answer without looking further; a
    // child answers from the world values it keeps until it or an ancestor changes.
    Vector3 position() const { return parent_ ? World().position : localPosition_; }
    void setPosition(Vector3 world) {
        setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
    }
    float rotationZ() const { return parent_ ? World().rotation : localRotation_; }
    void setRotationZ(float degrees) {
        setLocalRotationZ(parent_ ? degrees - parent_->rotationZ() : degrees);
    }
    Vector3 eulerAngles() const { return {0, 0, rotationZ()}; }
    void setEulerAngles(Vector3 e) { setRotationZ(e.z); }
    Vector3 lossyScale() const { return parent_ ? World().scale : localScale_; }

    // Unit vectors of the object's local axes in the world.
    Vector3 up() const;
    Vector3 right() const;
    void setUp(Vector2 direction);

    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(float degreesZ) { setLocalRotationZ(localRotation_ + degreesZ); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of names ("Panel/Title").
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room made ahead in the list of children, and for more of this one's siblings (the scene's
    // roots, for a root): a pool that hands objects out to the top of the scene and takes them back
    // into a folder grows no list in play.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    void ReserveSiblings(size_t more);
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped on every change of the sibling order below this transform's parent (layouts watch it).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Something a UI canvas gathers changed on this object or below it: an object shown or hidden, a
    // UI component added, switched or removed, a child moved. UI transforms pass it on to the hook the
    // UI sets, so that a canvas rebuilds only when its tree has changed; other transforms ignore it.
    static inline void (*uiChanged)(Transform* changed) = nullptr;
    void NoteUiChange() {
        if (canvasRole() && uiChanged)
            uiChanged(this);
    }

    // Asks the cache for what position(), rotationZ() and lossyScale() of a root read, ahead of a
    // pass that will read them.
    void Prefetch() const { __builtin_prefetch(&localPosition_); }

    // A fresh transform of the same kind with the same local values and no family, for copies.
    virtual std::unique_ptr<Transform> CloneTransform() const;

    Transform();

protected:
    Transform(const Transform& other);

private:
    friend class GameObject;
    friend class World;
    void Detach();
    std::vector<Transform*>& siblings() const;

    // A child's values in the world, derived from its parent's and its own local ones.
    struct WorldValues {
        Vector3 position;
        float rotation = 0;
        Vector3 scale;
    };
    const WorldValues& World() const {
        if (worldStale_)
            Derive();
        return world_;
    }
    void Derive() const;
    // Its local values or its parent changed: its own world values, if it is a child, and those of
    // everything below it are derived again when next asked for.
    // A root's are stale always (see Detach), so a root that moves writes only its local values: a pass
    // that moves thousands of roots leaves the line of the world values alone.
    void Moved() {
        if (parent_) {
            if (worldStale_)
                return; // everything below a stale child is stale already
            worldStale_ = true;
        }
        if (!children_.empty())
            MarkChildrenStale();
    }
    void MarkChildrenStale();

    // What a pass over many objects reads (the local values and the parent) lies in the transform's
    // second cache line, right after the component's own: a transform is two whole lines.
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    uint32_t hierarchyVersion_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A child's world values, in the third cache line, which passes over roots never read. Stale
    // always for a root, which answers from its local values.
    mutable WorldValues world_;
    mutable bool worldStale_ = true;
    // The rest of that line, so that the transform stays whole lines.
    [[maybe_unused]] char lineRest_[64 - sizeof(WorldValues) - sizeof(bool)] = {};
};

} // namespace engine
