#include "engine/shots/BulletMover.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

struct BulletMover::State {
    Transform* transform = nullptr;
    Vector2 direction;
    float angle = 0, speed = 0, acceleration = 0;
    bool moving = false;
};

namespace {
// The movers' states in blocks that never move, handed out in the order the movers are made (a pool's
// bullets are made together, so their states lie together) and reused once a mover goes.
class MoverStore {
public:
    // Never destroyed: objects may still go during the program's exit, after the statics.
    static MoverStore& Get() {
        static MoverStore& store = *new MoverStore;
        return store;
    }
    BulletMover::State* Take() {
        if (free_.empty()) {
            blocks_.push_back(std::make_unique<BulletMover::State[]>(kBlock));
            for (size_t i = kBlock; i-- > 0;)
                free_.push_back(&blocks_.back()[i]);
        }
        BulletMover::State* state = free_.back();
        free_.pop_back();
        *state = {};
        return state;
    }
    void Give(BulletMover::State* state) { free_.push_back(state); }

private:
    static constexpr size_t kBlock = 256;
    std::vector<std::unique_ptr<BulletMover::State[]>> blocks_;
    std::vector<BulletMover::State*> free_;
};

void Step(BulletMover::State& s) {
    if (!s.moving)
        return;
    float dt = Time::deltaTime();
    s.speed += s.acceleration * dt;
    s.transform->Translate(Vector3(s.direction * (s.speed * dt)));
}
} // namespace

BulletMover::BulletMover() : state_(MoverStore::Get().Take()) {}

BulletMover::BulletMover(const BulletMover& other) : Component(other), state_(MoverStore::Get().Take()) {
    *state_ = *other.state_;
    state_->transform = nullptr; // the copy's own, once it is attached
}

BulletMover::~BulletMover() {
    MoverStore::Get().Give(state_);
}

Component::DirectUpdate BulletMover::directUpdate() {
    state_->transform = transform();
    return {[](void* state) { Step(*static_cast<State*>(state)); }, state_};
}

void BulletMover::Begin(float angle, float speed, float acceleration) {
    State& s = *state_;
    s.transform = transform();
    s.angle = angle;
    s.speed = speed;
    s.acceleration = acceleration;
    float radians = angle * Mathf::Deg2Rad;
    s.direction = {-std::sin(radians), std::cos(radians)};
    transform()->setRotationZ(angle);
    s.moving = true;
}

void BulletMover::Stop() {
    state_->moving = false;
}
bool BulletMover::moving() const {
    return state_->moving;
}
float BulletMover::angle() const {
    return state_->angle;
}
float BulletMover::speed() const {
    return state_->speed;
}
float BulletMover::acceleration() const {
    return state_->acceleration;
}
Vector2 BulletMover::direction() const {
    return state_->direction;
}

void BulletMover::Update() {
    state_->transform = transform();
    Step(*state_);
}

} // namespace engine
