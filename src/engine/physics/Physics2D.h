#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <vector>

struct b2Transform;

namespace engine {

class Collider2D;

// Trigger contacts and shape queries over the enabled colliders of active objects.
//
// Each fixed step (after FixedUpdate) the colliders are sorted into a uniform grid rebuilt from
// scratch, the pairs that the layer matrix lets touch are tested with Box2D's exact shape tests, and
// the result is compared with the previous step's: new pairs get OnTriggerEnter2D, lasting ones
// OnTriggerStay2D, ended ones OnTriggerExit2D. Each callback goes to every component of the one
// object that overrides a trigger call, and then of the other, pairs in the order of the colliders'
// creation, so one seed gives one run. A collider that is disabled, parked or destroyed while touching
// gets its exits at that moment, once per pair. Colliders of one object, or of one Rigidbody2D, never
// touch each other.
//
// The world may be bounded: the grid then covers at most the world's box, colliders beyond it sharing
// its edge cells, and each step hands every collider wholly outside the box to the out-of-world
// handler, after the step's contacts, in the colliders' creation order, for as long as it stays out.
//
// Queries read the placement of the last step (or of SyncTransforms): a collider enabled or moved
// since then is found where it was. Results come in the colliders' creation order; depth is the
// world z of the collider's object.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    // Everything but the layer "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers,
                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kDefaultRaycastLayers,
                                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    // The same into the caller's list (emptied first), so that a query every frame reuses its room.
    static void OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                 int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                 float maxDepth = kInfinity);
    // The box is centred on `point` and turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                  float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers,
                                                  float minDepth = -kInfinity, float maxDepth = kInfinity);
    // The same into the caller's list (emptied first).
    static void OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& results,
                              int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                              float maxDepth = kInfinity);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers,
                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    // The nearest hit within `distance` along `direction` (any length but zero).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers,
                                                float minDepth = -kInfinity, float maxDepth = kInfinity);

    // Run-time changes to the layer matrix loaded from the game's data.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Side of one grid cell in world units (at most 256 cells a side are used; larger fields get
    // larger cells).
    static void setCellSize(float size);
    static float cellSize();

    // What the world covers; an empty box (the default) leaves it unbounded.
    static void setWorldBounds(Rect bounds);
    // Told of each collider outside the bounded world, once a step; null tells no one.
    using OutOfWorld = void (*)(Collider2D* collider);
    static void setOutOfWorldHandler(OutOfWorld handler);

    // Takes every collider's current placement for queries, without reporting contacts.
    static void SyncTransforms();

    // One contact step; the frame loop runs it after every fixed step's FixedUpdate.
    static void Step();

    // The same contacts found by testing every pair, for measuring what the grid saves.
    static size_t CountPairsBruteForce();
    // Contacts found by the last step.
    static size_t contactCount();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static void Forget(Collider2D* collider);
    // The collider's layer, body or body's simulated flag changed.
    static void Refresh(Collider2D* collider);
    // Its size or shape changed: the next step builds the shape again.
    static void ShapeChanged(Collider2D* collider);
    // Where the last step placed it; false when it was not placed.
    static bool Placement(const Collider2D* collider, b2Transform& xf);
};

} // namespace engine
