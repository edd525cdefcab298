#include "engine/physics/Physics2D.h"

#include "engine/loop/Application.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/LiveSet.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeTests.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace detail {

namespace {
// Room for twice the need whenever the need outgrows the buffer: the grid of a busy scene changes size
// a little from step to step as its bounds wander, and must not reallocate at each new largest one.
template <typename T> void Reserve(std::vector<T>& v, size_t n) {
    if (n > v.capacity())
        v.reserve(2 * n);
}

// A polygon's bounds where it is placed, worked out as the library works them out (the same operations
// in the same order, so the same box to the bit) without a call into it for every collider and step.
void PolygonBounds(const b2PolygonShape& shape, const b2Transform& xf, b2AABB& box) {
    b2Vec2 lower = b2Mul(xf, shape.m_vertices[0]), upper = lower;
    for (int32 i = 1; i < shape.m_count; ++i) {
        b2Vec2 corner = b2Mul(xf, shape.m_vertices[i]);
        lower = b2Min(lower, corner);
        upper = b2Max(upper, corner);
    }
    b2Vec2 rim(shape.m_radius, shape.m_radius);
    box.lowerBound = lower - rim;
    box.upperBound = upper + rim;
}
} // namespace

class PhysicsWorld {
public:
    static PhysicsWorld& Get() {
        static PhysicsWorld world;
        return world;
    }
    // Room for a busy moment from the start, so that a new peak in the middle of a level does not
    // grow the step's lists (past it they still grow, with room to spare).
    PhysicsWorld() {
        constexpr size_t kProxyRoom = 1024, kCellRoom = 64 * 64, kItemRoom = 4096, kContactRoom = 1024;
        proxies_.reserve(kProxyRoom);
        byLayer_.reserve(kProxyRoom);
        cellStart_.reserve(kCellRoom + 1);
        cellFill_.reserve(kCellRoom);
        cellItems_.reserve(kItemRoom);
        for (auto* contacts : {&contacts_, &found_, &merged_})
            contacts->reserve(kContactRoom);
    }

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Forget(Collider2D* c);
    void Refresh(Collider2D* c) {
        if (c->slot_ >= 0)
            Sync(slots_[static_cast<size_t>(c->slot_)]);
    }
    void ShapeChanged(Collider2D* c) {
        if (c->slot_ >= 0)
            slots_[static_cast<size_t>(c->slot_)].dirty = true;
    }
    bool Placement(const Collider2D* c, b2Transform& xf) const {
        if (c->slot_ < 0)
            return false;
        const Slot& s = slots_[static_cast<size_t>(c->slot_)];
        if (s.proxy < 0)
            return false;
        xf = s.xf;
        return true;
    }
    void Build();
    void Step();
    size_t CountPairsBruteForce() const;
    size_t contactCount() const {
        return static_cast<size_t>(std::count_if(contacts_.begin(), contacts_.end(),
                                                 [](const Contact& e) { return e.is && !e.cancelled; }));
    }

    // Calls `visit(slot)` once for every placed collider whose box meets `box`, on the mask and depths.
    template <typename Visitor>
    void ForEachNear(const b2AABB& box, int layerMask, float minDepth, float maxDepth, Visitor&& visit);
    // The farthest any placed shape can be from `origin`.
    float Reach(Vector2 origin) const;

    float cell = 1.f;
    Rect worldBounds;
    Physics2D::OutOfWorld outOfWorld = nullptr;

private:
    enum class Call { Enter, Stay, Exit };

    // What the pair search reads of each placed collider, in half a cache line: a busy step's proxies
    // do not fit in the nearest cache, and the search visits each several times in the order of the
    // cells. The rest, which only a pair whose boxes meet needs, is read from the collider's slot.
    struct alignas(32) Proxy {
        // Left unset: the build sizes the list for every slot and then writes only the placed ones, and
        // a scene that once had hundreds of colliders must not clear them all again at every step.
        Proxy() {}
        b2AABB box;
        int16_t x0, y0, x1, y1; // the cells it covers (at most 256 a side)
        int16_t layer;
        bool wide; // kept out of the grid (see Wide)
        uint32_t slot;
    };
    static_assert(sizeof(Proxy) == 32);

    struct Contact {
        Collider2D* a; // created first
        Collider2D* b;
        ObjectId ida, idb;
        bool was = false, is = true;
        // Each side's components were told of the contact and not yet of its end.
        bool toldA = false, toldB = false;
        bool cancelled = false;
        // The next contact (index in contacts_) of the same collider as a, and as b; -1 at the end.
        int nextA = -1, nextB = -1;
        bool operator<(const Contact& o) const {
            return a->serial() != o.a->serial() ? a->serial() < o.a->serial() : b->serial() < o.b->serial();
        }
    };

    bool Touch(uint32_t i, uint32_t j) const {
        const Proxy &p = proxies_[i], &q = proxies_[j];
        return (touches_[static_cast<size_t>(p.layer)] >> q.layer & 1u) && b2TestOverlap(p.box, q.box) &&
               ShapesTouch(p, q);
    }
    // Whether the shapes of two proxies whose boxes meet touch.
    bool ShapesTouch(const Proxy& p, const Proxy& q) const {
        const Slot &a = slots_[p.slot], &b = slots_[q.slot];
        if (a.owner == b.owner)
            return false;
        if (a.radius >= 0 && b.radius >= 0)
            return ShapeTests::Circles(b2Mul(a.xf, a.centre), a.radius, b2Mul(b.xf, b.centre), b.radius);
        return ShapeTests::Overlap(*a.shape, a.isBox, a.xf, *b.shape, b.isBox, b.xf);
    }
    // Whether the proxy's collider is still where the last build placed it.
    bool Live(uint32_t i) const {
        const Slot& s = slots_[proxies_[i].slot];
        return s.collider && s.proxy == static_cast<int>(i);
    }
    static Contact MakeContact(Collider2D* x, Collider2D* y) {
        if (y->serial() < x->serial())
            std::swap(x, y);
        return Contact{x, y, x->id(), y->id()};
    }
    // Clamped in floats first: a far query point must not overflow the integer conversion.
    // The cell sizes are taken as their inverses (a multiplication instead of a division for each side
    // of each box): any order-keeping lookup finds the same pairs, since boxes that meet share a cell.
    // `last` is the last cell's index, as a float; NaN goes to the first cell.
    static int CellOf(float v, float origin, float perCell, float last) {
        float f = (v - origin) * perCell;
        f = f > 0 ? f : 0;
        return static_cast<int>(f < last ? f : last);
    }
    int CellX(float x) const { return CellOf(x, originX_, perCellX_, lastCellX_); }
    int CellY(float y) const { return CellOf(y, originY_, perCellY_, lastCellY_); }
    // A pair sharing several cells is tested only in the cell of its overlap's lower corner (the cell
    // lookup keeps order, so that cell is the larger of the two lower cells on each axis).
    size_t CornerCell(const Proxy& p, const Proxy& q) const {
        return static_cast<size_t>(std::max(p.y0, q.y0) * nx_ + std::max(p.x0, q.x0));
    }
    // A box over many cells of the chosen size (a side wall as tall as the field) stays out of the grid
    // and is tested against every proxy of the layers it touches: entered in each of its cells, and
    // spreading the grid over its length, it would make most of the grid's work for a few colliders.
    bool Wide(const b2AABB& box) const {
        b2Vec2 extent = box.upperBound - box.lowerBound;
        return (extent.x * perCell_ + 1) * (extent.y * perCell_ + 1) > kWideCells;
    }
    // Calls `visit(cell)` for each cell from (x0, y0) to (x1, y1), on a grid `nx` cells wide. Most boxes
    // lie in one cell, which costs no loop.
    template <typename Visit> static void ForEachCell(int x0, int y0, int x1, int y1, int nx, Visit&& visit) {
        if (x0 == x1 && y0 == y1) {
            visit(y0 * nx + x0);
            return;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                visit(y * nx + x);
    }
    // Cell order: by layer, then by proxy (the order in which a cell holds its items).
    static bool Before(const Proxy& p, uint32_t i, const Proxy& q, uint32_t j) {
        return p.layer != q.layer ? p.layer < q.layer : i < j;
    }
    // The smallest box around the boxes taken; lower above upper before the first.
    struct Bounds {
        b2Vec2 lower{b2_maxFloat, b2_maxFloat}, upper{-b2_maxFloat, -b2_maxFloat};
        void Take(const b2AABB& box) {
            lower = b2Min(lower, box.lowerBound);
            upper = b2Max(upper, box.upperBound);
        }
    };
    // What placing the enabled colliders found.
    struct Placed {
        uint32_t count, narrowCount;
        Bounds narrow, wide;
        std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerFill; // each layer's count one place on
    };
    void FindPairs();
    void FindWidePairs();
    void LinkContacts();
    // The grid's cells on one axis from lo to hi.
    void Axis(float lo, float hi, float least, float& origin, float& size, int& count) const;
    void PlaceGrid(b2Vec2 lower, b2Vec2 upper, uint32_t boxes);
    bool Bounded() const { return worldBounds.width > 0 && worldBounds.height > 0; }
    bool OutOfWorld(const b2AABB& box) const {
        return box.upperBound.x < worldBounds.xMin() || box.lowerBound.x > worldBounds.xMax() ||
               box.upperBound.y < worldBounds.yMin() || box.lowerBound.y > worldBounds.yMax();
    }
    void TellOutOfWorld();
    void Deliver(Collider2D* self, ObjectId selfId, Collider2D* other, ObjectId otherId, Call call);
    void EndContact(Contact& e);

    static constexpr int kMaxCells = 256;
    static constexpr int kWideCells = 16;
    // How far ahead of the build the transforms are asked for: enough slots to cover a fetch from
    // memory, few enough that the lines are still there when their turn comes.
    static constexpr size_t kTransformsAhead = 8;

    // Every collider that was ever enabled, in the order it first was, with whether it takes part now.
    // The step walks the enabled ones in this order (a disabled one costs it a bit of a live set), which is
    // close to the order they lie in memory: a pool's bullets parked and relaunched keep their places, so a
    // busy scene is read front to back instead of at random. Each slot holds everything the step reads of
    // its collider but the transform, kept up to date by the collider's notices (enabled, layer, body,
    // simulated flag, shape), and the placement of the last build: a step reads this list and one line of
    // each transform, not the collider, its object and its body. What every build reads and writes is
    // in the slot's first cache line; the second holds what only a shape built again, a pair whose boxes
    // meet or a query reads, so a busy build reads one line a slot.
    struct alignas(64) Slot {
        const Transform* transform;
        b2Transform xf; // the last build's placement; its rotation made from builtAngle
        // A circle's centre in the object's frame and its radius, as last built; radius < 0 for any other
        // shape.
        b2Vec2 centre;
        float radius;
        float builtAngle; // radians
        Vector2 builtScale;
        float depth; // the last build's
        int proxy;   // index in proxies_ since the last build; -1 when not placed
        int16_t layer;
        bool registered;
        bool takesPart; // on a layer of the matrix, and with no body or a simulated one
        bool dirty;     // the shape is built again before the next placement
        bool hasArea;

        alignas(64) Collider2D* collider; // null once destroyed
        const void* owner;                // the body, or the object when it has none
        const b2Shape* shape;
        // A polygon's corners' bounds in the object's frame, as last built: an unturned one is placed by
        // moving them, which gives the same box as turning and placing every corner.
        b2Vec2 cornersLower, cornersUpper;
        bool isBox;
    };
    static_assert(offsetof(Slot, hasArea) < 64 && sizeof(Slot) == 128);
    static Slot MakeSlot(Collider2D* c);
    void Sync(Slot& s);
    // Takes the collider's current placement into the slot; false when it has no area.
    [[gnu::always_inline]] inline bool Place(Slot& s);
    static void ShapeBounds(const Slot& s, b2AABB& box);
    void CompactSlots();
    Placed PlaceAll();
    void SortIntoCells(std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerFill);
    std::vector<Slot> slots_;
    LiveSet registered_; // the slots of enabled colliders
    size_t slotHoles_ = 0;
    // Where a grid over all of the last build's boxes would end: rays reach that far, though in a
    // bounded world the grid itself stops at the world's edge.
    b2Vec2 reachLower_{0, 0}, reachUpper_{0, 0};
    std::vector<ObjectId> outside_; // the colliders the last build found outside the world
    std::vector<Proxy> proxies_;
    std::array<uint32_t, LayerMatrix::kLayerCount> touches_{};        // the layers each layer touches
    std::vector<uint32_t> byLayer_;                                   // proxy indices in layer order
    std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerStart_{}; // each layer's first in byLayer_
    std::vector<uint32_t> wide_;                                      // the proxies kept out of the grid
    std::vector<uint32_t> cellStart_, cellFill_, cellItems_;
    float originX_ = 0, originY_ = 0, cellX_ = 1, cellY_ = 1;
    float perCellX_ = 1, perCellY_ = 1, perCell_ = 1; // the inverses of the grid's and the chosen cell sizes
    float lastCellX_ = 0, lastCellY_ = 0;             // the grid's last cell on each axis
    float wideRadius_ = 1;                            // the radius above which a circle is wide
    int nx_ = 0, ny_ = 0;
    // The contacts of the last step; ended and cancelled ones stay until the next step, so that indices
    // hold for the per-collider lists between steps.
    std::vector<Contact> contacts_, found_, merged_;
    uint64_t linkEpoch_ = 0;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    std::vector<std::vector<ObjectId>> receivers_;
    size_t depth_ = 0;
    bool hooked_ = false;
};

void PhysicsWorld::Register(Collider2D* c) {
    if (c->registered_)
        return;
    if (!hooked_) {
        hooked_ = true;
        Application::AddHook(FramePhase::Physics, [] { Physics2D::Step(); });
    }
    c->registered_ = true;
    if (c->slot_ < 0) {
        c->slot_ = static_cast<int>(slots_.size());
        slots_.push_back(MakeSlot(c));
    }
    Slot& s = slots_[static_cast<size_t>(c->slot_)];
    s.registered = true;
    registered_.Set(static_cast<size_t>(c->slot_));
    Sync(s);
}

PhysicsWorld::Slot PhysicsWorld::MakeSlot(Collider2D* c) {
    Slot s{};
    s.collider = c;
    s.transform = c->transform();
    s.shape = c->shape();
    s.xf.SetIdentity();
    s.radius = -1;
    s.proxy = -1;
    s.dirty = true;
    s.isBox = c->kind() == Collider2D::Kind::Box;
    return s;
}

void PhysicsWorld::Sync(Slot& s) {
    const Collider2D* c = s.collider;
    const Rigidbody2D* body = c->body_;
    int layer = c->gameObject()->layer();
    s.layer = static_cast<int16_t>(layer);
    s.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(c->gameObject());
    s.takesPart = layer >= 0 && layer < LayerMatrix::kLayerCount && (!body || body->simulated());
}

inline bool PhysicsWorld::Place(Slot& s) {
    const Transform* t = s.transform;
    Vector3 scale = t->lossyScale();
    if (s.dirty || scale.x != s.builtScale.x || scale.y != s.builtScale.y) {
        s.builtScale = {scale.x, scale.y};
        s.hasArea = s.collider->BuildShape(s.builtScale);
        s.dirty = false;
        if (s.collider->kind() == Collider2D::Kind::Circle) {
            const auto& circle = static_cast<const b2CircleShape&>(*s.shape);
            s.centre = circle.m_p;
            s.radius = circle.m_radius;
        } else if (s.shape->m_type == b2Shape::e_polygon) {
            const auto& polygon = static_cast<const b2PolygonShape&>(*s.shape);
            s.cornersLower = s.cornersUpper = polygon.m_vertices[0];
            for (int32 i = 1; i < polygon.m_count; ++i) {
                s.cornersLower = b2Min(s.cornersLower, polygon.m_vertices[i]);
                s.cornersUpper = b2Max(s.cornersUpper, polygon.m_vertices[i]);
            }
        }
    }
    if (!s.hasArea)
        return false;
    Vector3 p = t->position();
    // Most shapes never turn: the sine and cosine are worked out again only when the angle changed.
    if (float angle = t->rotationZ() * Mathf::Deg2Rad; angle != s.builtAngle) {
        s.xf.q.Set(angle);
        s.builtAngle = angle;
    }
    s.xf.p.Set(p.x, p.y);
    s.depth = p.z;
    return true;
}

void PhysicsWorld::Forget(Collider2D* c) {
    if (c->slot_ < 0)
        return;
    Slot& s = slots_[static_cast<size_t>(c->slot_)];
    s.collider = nullptr;
    s.registered = false;
    registered_.Reset(static_cast<size_t>(c->slot_));
    c->slot_ = -1;
    ++slotHoles_;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c->registered_)
        return;
    c->registered_ = false;
    Slot& s = slots_[static_cast<size_t>(c->slot_)];
    s.registered = false;
    registered_.Reset(static_cast<size_t>(c->slot_));
    s.proxy = -1;

    // Each side still told of a contact hears of its end now, once; a side that leaves during another
    // side's callback is handled by its own nested sweep before it goes. Only this collider's own
    // contacts are visited: with thousands of bullets used up per second, a walk over every contact
    // for each would grow with the square of the scene. The list does not move during the callbacks.
    if (c->linkEpoch_ != linkEpoch_)
        return;
    for (int i = c->firstContact_; i >= 0;) {
        Contact& e = contacts_[static_cast<size_t>(i)];
        i = e.a == c ? e.nextA : e.nextB;
        if (e.cancelled)
            continue;
        e.cancelled = true;
        EndContact(e);
    }
}

// Threads each collider's contacts into a list in contact order, newest step only.
void PhysicsWorld::LinkContacts() {
    ++linkEpoch_;
    for (size_t k = contacts_.size(); k-- > 0;) {
        Contact& e = contacts_[k];
        int index = static_cast<int>(k);
        for (auto [side, next] : {std::pair{e.a, &e.nextA}, std::pair{e.b, &e.nextB}}) {
            *next = side->linkEpoch_ == linkEpoch_ ? side->firstContact_ : -1;
            side->linkEpoch_ = linkEpoch_;
            side->firstContact_ = index;
        }
    }
}

void PhysicsWorld::EndContact(Contact& e) {
    if (e.toldA) {
        e.toldA = false;
        Deliver(e.a, e.ida, e.b, e.idb, Call::Exit);
    }
    if (e.toldB) {
        e.toldB = false;
        Deliver(e.b, e.idb, e.a, e.ida, Call::Exit);
    }
}

void PhysicsWorld::Deliver(Collider2D* self, ObjectId selfId, Collider2D* other, ObjectId otherId,
                           Call call) {
    if (!Object::Resolve(selfId) || !Object::Resolve(otherId) || !self->gameObject()->hasTriggerListeners())
        return;
    // Callbacks may add, remove or destroy components and objects: the receivers are taken first and
    // each is looked up again before its call. Nested deliveries use their own list.
    size_t d = depth_++;
    if (receivers_.size() <= d)
        receivers_.emplace_back();
    receivers_[d].clear();
    for (const auto& slot : self->gameObject()->slots())
        if (slot.component->hearsTriggers())
            receivers_[d].push_back(slot.component->id());
    for (size_t k = 0; k < receivers_[d].size(); ++k) {
        if (!Object::Resolve(selfId) || !Object::Resolve(otherId))
            break;
        auto* c = static_cast<Component*>(Object::Resolve(receivers_[d][k]));
        if (!c)
            continue;
        switch (call) {
        case Call::Enter:
            c->OnTriggerEnter2D(other);
            break;
        case Call::Stay:
            c->OnTriggerStay2D(other);
            break;
        case Call::Exit:
            c->OnTriggerExit2D(other);
            break;
        }
    }
    --depth_;
}

void PhysicsWorld::Build() {
    CompactSlots();
    // Written in place, each entry once: a busy step places thousands, and building each on the side
    // and copying it in costs as much as placing it. The list ends at the number placed.
    proxies_.resize(slots_.size());
    const LayerMatrix& matrix = LayerMatrix::Get();
    for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer)
        touches_[static_cast<size_t>(layer)] = matrix.MaskOf(layer);
    perCell_ = 1 / cell;
    // A circle's box is wide (see Wide) once (2r / cell + 1)^2 passes kWideCells.
    wideRadius_ = (std::sqrt(static_cast<float>(kWideCells)) - 1) / 2 * cell;
    outside_.clear();
    wide_.clear();
    Placed placed = PlaceAll();
    proxies_.resize(placed.count);
    stamps_.resize(placed.count);
    if (placed.count == 0) {
        nx_ = ny_ = 0;
        return;
    }
    b2Vec2 lower = b2Min(placed.narrow.lower, placed.wide.lower);
    b2Vec2 upper = b2Max(placed.narrow.upper, placed.wide.upper);
    Axis(lower.x, upper.x, 0, originX_, cellX_, nx_);
    Axis(lower.y, upper.y, 0, originY_, cellY_, ny_);
    reachLower_.Set(originX_, originY_);
    reachUpper_.Set(originX_ + cellX_ * static_cast<float>(nx_), originY_ + cellY_ * static_cast<float>(ny_));
    if (placed.narrowCount > 0)
        PlaceGrid(placed.narrow.lower, placed.narrow.upper, placed.narrowCount);
    else
        PlaceGrid(lower, upper, 1);
    for (size_t l = 1; l < placed.layerFill.size(); ++l)
        placed.layerFill[l] += placed.layerFill[l - 1];
    layerStart_ = placed.layerFill;
    SortIntoCells(placed.layerFill);
}

// The slots of destroyed colliders go once they are half of the list.
void PhysicsWorld::CompactSlots() {
    if (slotHoles_ * 2 <= slots_.size())
        return;
    size_t out = 0;
    registered_.Clear();
    for (const Slot& slot : slots_) {
        if (!slot.collider)
            continue;
        slot.collider->slot_ = static_cast<int>(out);
        if (slot.registered)
            registered_.Set(out);
        slots_[out++] = slot;
    }
    slots_.resize(out);
    slotHoles_ = 0;
}

// A proxy for each enabled collider that takes part and has an area, in slot order, with the counts
// per layer for the sort into cells, taken while each proxy is at hand.
PhysicsWorld::Placed PhysicsWorld::PlaceAll() {
    const size_t count = slots_.size();
    Slot* const slots = slots_.data();
    Proxy* const proxies = proxies_.data();
    const bool bounded = Bounded();
    const float wideRadius = wideRadius_;
    // The narrow boxes' bounds and the wide ones', each box taken in one of them only.
    Bounds narrow, wide;
    uint32_t placed = 0, narrowCount = 0;
    std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerFill{};
    registered_.ForEachSteady(count, [&](size_t k) {
        // The transforms lie apart from this list: each is asked for a few slots before it is read.
        if (size_t ahead = k + kTransformsAhead; ahead < count && slots[ahead].registered)
            slots[ahead].transform->Prefetch();
        Slot& s = slots[k];
        s.proxy = -1;
        if (!s.takesPart || !Place(s))
            return;
        Proxy& p = proxies[placed];
        bool isWide;
        if (s.radius >= 0) {
            // Box2D's circle bounds, without the call into the library.
            b2Vec2 centre = b2Mul(s.xf, s.centre);
            p.box.lowerBound.Set(centre.x - s.radius, centre.y - s.radius);
            p.box.upperBound.Set(centre.x + s.radius, centre.y + s.radius);
            isWide = s.radius > wideRadius;
        } else {
            ShapeBounds(s, p.box);
            isWide = Wide(p.box);
        }
        p.layer = s.layer;
        p.slot = static_cast<uint32_t>(k);
        p.wide = isWide;
        if (!isWide) {
            narrow.Take(p.box);
            ++narrowCount;
        } else {
            wide.Take(p.box);
        }
        if (bounded && OutOfWorld(p.box))
            outside_.push_back(s.collider->id());
        ++layerFill[static_cast<size_t>(s.layer) + 1];
        s.proxy = static_cast<int>(placed++);
    });
    return {placed, narrowCount, narrow, wide, layerFill};
}

// The box of a shape other than a circle, placed.
void PhysicsWorld::ShapeBounds(const Slot& s, b2AABB& box) {
    if (s.shape->m_type != b2Shape::e_polygon) {
        s.shape->ComputeAABB(&box, s.xf, 0);
        return;
    }
    const auto& polygon = static_cast<const b2PolygonShape&>(*s.shape);
    if (s.builtAngle != 0) {
        PolygonBounds(polygon, s.xf, box);
        return;
    }
    b2Vec2 rim(polygon.m_radius, polygon.m_radius);
    box.lowerBound = (s.cornersLower + s.xf.p) - rim;
    box.upperBound = (s.cornersUpper + s.xf.p) + rim;
}

// Counting sort of the proxies into the cells they cover, taken in layer order so that each cell
// holds its items grouped by layer. The layer order and the cells come from one pass: a busy step's
// proxies do not stay in the nearest cache from one pass to the next. `layerFill` holds each layer's
// first place in the layer order.
void PhysicsWorld::SortIntoCells(std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerFill) {
    const auto count = static_cast<uint32_t>(proxies_.size());
    byLayer_.resize(count);
    const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
    Reserve(cellStart_, cells + 1);
    Reserve(cellFill_, cells);
    cellStart_.assign(cells + 1, 0);
    // The grid's values and the lists' starts in locals: the stores into the lists would otherwise have
    // each of them read again for every box.
    const int nx = nx_;
    const float originX = originX_, originY = originY_, perCellX = perCellX_, perCellY = perCellY_;
    const float lastX = lastCellX_, lastY = lastCellY_;
    Proxy* const proxies = proxies_.data();
    uint32_t* const order = byLayer_.data();
    uint32_t* const cellCounts = cellStart_.data() + 1;
    for (uint32_t i = 0; i < count; ++i) {
        Proxy& p = proxies[i];
        order[layerFill[static_cast<size_t>(p.layer)]++] = i;
        // The cells are tested as worked out, not read back: a read of two of them at once, which the
        // compiler makes of the tests, waits for the separate writes to reach the cache.
        int x0 = CellOf(p.box.lowerBound.x, originX, perCellX, lastX);
        int x1 = CellOf(p.box.upperBound.x, originX, perCellX, lastX);
        int y0 = CellOf(p.box.lowerBound.y, originY, perCellY, lastY);
        int y1 = CellOf(p.box.upperBound.y, originY, perCellY, lastY);
        p.x0 = static_cast<int16_t>(x0);
        p.x1 = static_cast<int16_t>(x1);
        p.y0 = static_cast<int16_t>(y0);
        p.y1 = static_cast<int16_t>(y1);
        // A box wide for the chosen cell size may still cover few cells of the grid as placed (a sparse
        // scene's cells are larger, and the grid stops at the world's edge): it goes in the grid then,
        // and meets only what shares its cells instead of every proxy of its layers.
        if (p.wide) {
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kWideCells) {
                wide_.push_back(i);
                continue;
            }
            p.wide = false;
        }
        ForEachCell(x0, y0, x1, y1, nx, [cellCounts](int c) { ++cellCounts[c]; });
    }
    for (size_t c = 1; c <= cells; ++c)
        cellStart_[c] += cellStart_[c - 1];
    Reserve(cellItems_, cellStart_[cells]);
    cellItems_.resize(cellStart_[cells]);
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    uint32_t* const fill = cellFill_.data();
    uint32_t* const items = cellItems_.data();
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t i = order[k];
        const Proxy& p = proxies[i];
        if (!p.wide)
            ForEachCell(p.x0, p.y0, p.x1, p.y1, nx, [fill, items, i](int c) { items[fill[c]++] = i; });
    }
}

// Cells of the chosen size, or of `least`, unless the field is so wide that the grid would grow past
// its limit.
void PhysicsWorld::Axis(float lo, float hi, float least, float& origin, float& size, int& count) const {
    float extent = hi - lo;
    origin = lo;
    size = std::max({cell, extent / kMaxCells, least});
    count = std::clamp(static_cast<int>(extent / size) + 1, 1, kMaxCells);
}

// The grid over the boxes it holds. In a bounded world whatever is beyond the edge shares the edge
// cells, and is handed to the game to be taken out of play. A sparse scene gets cells large enough
// for about one box each: a grid of mostly empty cells costs its walk and gains nothing.
void PhysicsWorld::PlaceGrid(b2Vec2 lower, b2Vec2 upper, uint32_t boxes) {
    if (Bounded()) {
        lower.Set(std::clamp(lower.x, worldBounds.xMin(), worldBounds.xMax()),
                  std::clamp(lower.y, worldBounds.yMin(), worldBounds.yMax()));
        upper.Set(std::clamp(upper.x, worldBounds.xMin(), worldBounds.xMax()),
                  std::clamp(upper.y, worldBounds.yMin(), worldBounds.yMax()));
    }
    b2Vec2 extent = upper - lower;
    float spread = std::sqrt(extent.x * extent.y / static_cast<float>(boxes));
    Axis(lower.x, upper.x, spread, originX_, cellX_, nx_);
    Axis(lower.y, upper.y, spread, originY_, cellY_, ny_);
    perCellX_ = 1 / cellX_;
    perCellY_ = 1 / cellY_;
    lastCellX_ = static_cast<float>(nx_ - 1);
    lastCellY_ = static_cast<float>(ny_ - 1);
}

void PhysicsWorld::TellOutOfWorld() {
    if (!outOfWorld)
        return;
    // The handler parks and destroys: each collider is looked up again, and the list, which a build
    // inside a handler would refill, is walked by index over what this step found.
    size_t count = outside_.size();
    for (size_t k = 0; k < count && k < outside_.size(); ++k)
        if (auto* c = static_cast<Collider2D*>(Object::Resolve(outside_[k])); c && c->registered_)
            outOfWorld(c);
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    // Only the layer groups of a cell that the matrix lets touch are paired up: most of a busy cell is
    // enemy bullets and enemies, which touch neither each other nor themselves.
    struct Group {
        uint32_t begin, end;
        int layer;
    };
    std::array<Group, LayerMatrix::kLayerCount> groups;
    size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
    for (size_t cellIndex = 0; cellIndex < cells; ++cellIndex) {
        uint32_t begin = cellStart_[cellIndex], end = cellStart_[cellIndex + 1];
        if (end - begin < 2)
            continue;
        size_t groupCount = 0;
        for (uint32_t m = begin; m < end; ++m) {
            int layer = proxies_[cellItems_[m]].layer;
            if (groupCount == 0 || groups[groupCount - 1].layer != layer)
                groups[groupCount++] = {m, m, layer};
            groups[groupCount - 1].end = m + 1;
        }
        for (size_t g = 0; g < groupCount; ++g) {
            uint32_t touches = touches_[static_cast<size_t>(groups[g].layer)];
            for (size_t h = g; h < groupCount; ++h) {
                if (!(touches >> groups[h].layer & 1u))
                    continue;
                for (uint32_t m = groups[g].begin; m < groups[g].end; ++m) {
                    uint32_t i = cellItems_[m];
                    const Proxy& p = proxies_[i];
                    for (uint32_t k = h == g ? m + 1 : groups[h].begin; k < groups[h].end; ++k) {
                        uint32_t j = cellItems_[k];
                        const Proxy& q = proxies_[j];
                        // The layers touch (the groups were chosen so); most boxes in a cell do not
                        // meet, which costs less to find than whether this is the pair's cell.
                        if (b2TestOverlap(p.box, q.box) && CornerCell(p, q) == cellIndex && ShapesTouch(p, q))
                            found_.push_back(MakeContact(slots_[p.slot].collider, slots_[q.slot].collider));
                    }
                }
            }
        }
    }
    FindWidePairs();
    std::sort(found_.begin(), found_.end());
}

// Each pair with a wide proxy once, tested in the order a shared cell would have held them.
void PhysicsWorld::FindWidePairs() {
    for (uint32_t w : wide_) {
        const Proxy& p = proxies_[w];
        uint32_t touches = touches_[static_cast<size_t>(p.layer)];
        for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) {
            if (!(touches >> layer & 1u))
                continue;
            for (uint32_t m = layerStart_[static_cast<size_t>(layer)];
                 m < layerStart_[static_cast<size_t>(layer) + 1]; ++m) {
                uint32_t j = byLayer_[m];
                const Proxy& q = proxies_[j];
                if (j == w || (q.wide && Before(q, j, p, w)))
                    continue;
                bool first = Before(p, w, q, j);
                if (first ? Touch(w, j) : Touch(j, w))
                    found_.push_back(MakeContact(slots_[p.slot].collider, slots_[q.slot].collider));
            }
        }
    }
}

float PhysicsWorld::Reach(Vector2 origin) const {
    float reach = 0;
    for (float x : {reachLower_.x, reachUpper_.x})
        for (float y : {reachLower_.y, reachUpper_.y})
            reach = std::max(reach, Vector2::Distance(origin, {x, y}));
    return reach + 1;
}

size_t PhysicsWorld::CountPairsBruteForce() const {
    size_t count = 0;
    for (size_t i = 0; i < proxies_.size(); ++i)
        for (size_t j = i + 1; j < proxies_.size(); ++j)
            if (Live(static_cast<uint32_t>(i)) && Live(static_cast<uint32_t>(j)) &&
                Touch(static_cast<uint32_t>(i), static_cast<uint32_t>(j)))
                ++count;
    return count;
}

void PhysicsWorld::Step() {
    Build();
    FindPairs();

    // What ended last step goes now: until here its place in the list kept the per-collider lists
    // whole. The rest was touching then, and may last.
    std::erase_if(contacts_, [](const Contact& e) { return e.cancelled || !e.is; });
    for (Contact& e : contacts_)
        e.was = true;

    // Merge the last step's contacts with this step's, both in creation order.
    merged_.clear();
    // The two lists trade places every step: both keep the same room.
    size_t most = contacts_.size() + found_.size();
    Reserve(merged_, most);
    Reserve(contacts_, most);
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            merged_.push_back(contacts_[i++]);
            merged_.back().is = false;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            merged_.push_back(found_[j++]);
        } else {
            merged_.push_back(contacts_[i++]);
            ++j;
        }
    }
    contacts_.swap(merged_);
    LinkContacts();

    // Contacts may end inside callbacks (Unregister flags them); the list itself does not move.
    for (size_t k = 0; k < contacts_.size(); ++k) {
        Contact& e = contacts_[k];
        if (e.cancelled)
            continue;
        if (!e.is) {
            EndContact(e);
        } else if (!e.was) {
            e.toldA = true;
            Deliver(e.a, e.ida, e.b, e.idb, Call::Enter);
            if (e.cancelled)
                continue;
            e.toldB = true;
            Deliver(e.b, e.idb, e.a, e.ida, Call::Enter);
        } else {
            if (e.toldA)
                Deliver(e.a, e.ida, e.b, e.idb, Call::Stay);
            if (!e.cancelled && e.toldB)
                Deliver(e.b, e.idb, e.a, e.ida, Call::Stay);
        }
    }
    TellOutOfWorld();
}

template <typename Visitor>
void PhysicsWorld::ForEachNear(const b2AABB& box, int layerMask, float minDepth, float maxDepth,
                               Visitor&& visit) {
    if (proxies_.empty())
        return;
    ++stamp_;
    auto mask = static_cast<uint32_t>(layerMask);
    int x0 = CellX(box.lowerBound.x), x1 = CellX(box.upperBound.x);
    int y0 = CellY(box.lowerBound.y), y1 = CellY(box.upperBound.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            size_t cellIndex = static_cast<size_t>(y * nx_ + x);
            for (uint32_t m = cellStart_[cellIndex]; m < cellStart_[cellIndex + 1]; ++m) {
                uint32_t index = cellItems_[m];
                if (stamps_[index] == stamp_)
                    continue;
                stamps_[index] = stamp_;
                const Proxy& p = proxies_[index];
                if (!(mask >> p.layer & 1u) || !b2TestOverlap(p.box, box))
                    continue;
                const Slot& s = slots_[p.slot];
                if (Live(index) && s.depth >= minDepth && s.depth <= maxDepth)
                    visit(s);
            }
        }
    for (uint32_t index : wide_) {
        const Proxy& p = proxies_[index];
        const Slot& s = slots_[p.slot];
        if ((mask >> p.layer & 1u) && b2TestOverlap(p.box, box) && Live(index) && s.depth >= minDepth &&
            s.depth <= maxDepth)
            visit(s);
    }
}

} // namespace detail

namespace {
detail::PhysicsWorld& W() {
    return detail::PhysicsWorld::Get();
}

// The hits of the casts that want the first one, with room made as the program starts, so that the
// first cast that hits anything in play allocates nothing.
std::vector<RaycastHit2D> castHits = [] {
    constexpr size_t kCastRoom = 64;
    std::vector<RaycastHit2D> room;
    room.reserve(kCastRoom);
    return room;
}();

bool BySerial(const Collider2D* a, const Collider2D* b) {
    return a->serial() < b->serial();
}

// Every collider whose shape overlaps `query` placed at `xf`, in creation order.
// `query` is a circle or a box made by Box().
void OverlapAll(const b2Shape& query, const b2Transform& xf, int layerMask, float minDepth, float maxDepth,
                std::vector<Collider2D*>& out) {
    bool queryIsBox = query.m_type == b2Shape::e_polygon;
    b2AABB box;
    query.ComputeAABB(&box, xf, 0);
    out.clear();
    W().ForEachNear(box, layerMask, minDepth, maxDepth, [&](const auto& s) {
        if (ShapeTests::Overlap(query, queryIsBox, xf, *s.shape, s.isBox, s.xf))
            out.push_back(s.collider);
    });
    std::sort(out.begin(), out.end(), BySerial);
}

std::vector<Collider2D*> OverlapAll(const b2Shape& query, const b2Transform& xf, int layerMask,
                                    float minDepth, float maxDepth) {
    std::vector<Collider2D*> out;
    OverlapAll(query, xf, layerMask, minDepth, maxDepth, out);
    return out;
}

Collider2D* OverlapFirst(const b2Shape& query, const b2Transform& xf, int layerMask, float minDepth,
                         float maxDepth) {
    bool queryIsBox = query.m_type == b2Shape::e_polygon;
    b2AABB box;
    query.ComputeAABB(&box, xf, 0);
    Collider2D* first = nullptr;
    W().ForEachNear(box, layerMask, minDepth, maxDepth, [&](const auto& s) {
        if ((!first || BySerial(s.collider, first)) &&
            ShapeTests::Overlap(query, queryIsBox, xf, *s.shape, s.isBox, s.xf))
            first = s.collider;
    });
    return first;
}

b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.f);
    return circle;
}

b2PolygonShape Box(Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) / 2, std::fabs(size.y) / 2);
    box.m_radius = 0;
    return box;
}

b2Transform At(Vector2 point, float angleDegrees = 0) {
    return b2Transform(b2Vec2(point.x, point.y), b2Rot(angleDegrees * Mathf::Deg2Rad));
}

void RaycastInto(std::vector<RaycastHit2D>& hits, Vector2 origin, Vector2 direction, float distance,
                 int layerMask, float minDepth, float maxDepth) {
    Vector2 dir = direction.normalized();
    if (dir == Vector2{} || !(distance >= 0))
        return;
    // An endless ray ends past the last placed shape.
    distance = std::min(distance, W().Reach(origin));
    b2RayCastInput input;
    input.p1.Set(origin.x, origin.y);
    input.p2.Set(origin.x + dir.x * distance, origin.y + dir.y * distance);
    input.maxFraction = 1;
    b2AABB box;
    box.lowerBound = b2Min(input.p1, input.p2);
    box.upperBound = b2Max(input.p1, input.p2);
    W().ForEachNear(box, layerMask, minDepth, maxDepth, [&](const auto& s) {
        if (s.shape->TestPoint(s.xf, input.p1)) {
            hits.push_back({s.collider, origin, -dir, 0, 0});
            return;
        }
        b2RayCastOutput output;
        if (s.shape->RayCast(&output, input, s.xf, 0))
            hits.push_back({s.collider,
                            origin + dir * (output.fraction * distance),
                            {output.normal.x, output.normal.y},
                            output.fraction * distance,
                            output.fraction});
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : BySerial(a.collider, b.collider);
    });
}
} // namespace

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth,
                                     float maxDepth) {
    return OverlapFirst(Circle(radius), At(point), layerMask, minDepth, maxDepth);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                     float minDepth, float maxDepth) {
    return OverlapAll(Circle(radius), At(point), layerMask, minDepth, maxDepth);
}

void Physics2D::OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                 int layerMask, float minDepth, float maxDepth) {
    OverlapAll(Circle(radius), At(point), layerMask, minDepth, maxDepth, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    return OverlapFirst(Box(size), At(point, angle), layerMask, minDepth, maxDepth);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                                                  float minDepth, float maxDepth) {
    return OverlapAll(Box(size), At(point, angle), layerMask, minDepth, maxDepth);
}

void Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& results,
                              int layerMask, float minDepth, float maxDepth) {
    OverlapAll(Box(size), At(point, angle), layerMask, minDepth, maxDepth, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    b2Vec2 p(point.x, point.y);
    Collider2D* first = nullptr;
    W().ForEachNear(b2AABB{p, p}, layerMask, minDepth, maxDepth, [&](const auto& shape) {
        if ((!first || BySerial(shape.collider, first)) && shape.shape->TestPoint(shape.xf, p))
            first = shape.collider;
    });
    return first;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                float minDepth, float maxDepth) {
    // Beams cast every frame: the list keeps its room between calls (nothing is called back while
    // it fills, so no cast can start inside another).
    castHits.clear();
    RaycastInto(castHits, origin, direction, distance, layerMask, minDepth, maxDepth);
    return castHits.empty() ? RaycastHit2D{} : castHits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> hits;
    RaycastInto(hits, origin, direction, distance, layerMask, minDepth, maxDepth);
    return hits;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerMatrix::Get().SetCollides(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !LayerMatrix::Get().Collides(layerA, layerB);
}

void Physics2D::setCellSize(float size) {
    if (size > 0)
        W().cell = size;
}

float Physics2D::cellSize() {
    return W().cell;
}

void Physics2D::setWorldBounds(Rect bounds) {
    W().worldBounds = bounds;
}

void Physics2D::setOutOfWorldHandler(OutOfWorld handler) {
    W().outOfWorld = handler;
}

void Physics2D::SyncTransforms() {
    W().Build();
}

void Physics2D::Step() {
    W().Step();
}

size_t Physics2D::CountPairsBruteForce() {
    return W().CountPairsBruteForce();
}

size_t Physics2D::contactCount() {
    return W().contactCount();
}

void Physics2D::Register(Collider2D* collider) {
    W().Register(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    W().Unregister(collider);
}

void Physics2D::Forget(Collider2D* collider) {
    W().Forget(collider);
}

void Physics2D::Refresh(Collider2D* collider) {
    W().Refresh(collider);
}

void Physics2D::ShapeChanged(Collider2D* collider) {
    W().ShapeChanged(collider);
}

bool Physics2D::Placement(const Collider2D* collider, b2Transform& xf) {
    return W().Placement(collider, xf);
}

} // namespace engine
