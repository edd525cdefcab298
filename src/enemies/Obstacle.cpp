/*
 * Builds a group of barrier nodes and joining lasers from pooled objects, shows it at once or
 * while it falls, and takes it apart again. Init must come before FallingDown: it spawns the
 * children hidden and works out the heights at which Update shows them and stops the fall. The
 * nodes map serves the linking, while barrierLazers lets NodeDestroyed find the lasers of a lost
 * node. Parenthood marks what the group still holds: a child no longer under mytransform has
 * already been handed back.
 */
#include "enemies/Obstacle.h"

#include "arena/MatchFace.h"

#include "core/EventDispatcher.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/ContentCheck.h"
#include "enemies/hazards/Barrier.h"
#include "enemies/hazards/BarrierLaser.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr const char* kFolder = "Obstacles/";
constexpr const char* kLaserName = "BarrierLazer";
} // namespace

// The dots on both sides keep ids apart: LaserKey(3, 12) gives ".3.12.", which holds ".12." but
// not ".1." or ".2.".
std::string Obstacle::LaserKey(int a, int b) {
    return fmt::format(".{}.{}.", a, b);
}

void Obstacle::Awake() {
    mytransform = transform();
}

void Obstacle::Start() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::WaveEnd,
        EventDispatcher::Callback(this, "OnWaveEnd", [this](const std::any&) { OnWaveEnd(); }));
}

void Obstacle::Update() {
    if (!isFalling)
        return;
    Vector3 p = mytransform->position();
    p.y -= fallingSpeed * engine::Time::deltaTime();
    mytransform->setPosition(p);
    // The fall ends here, but the group is not cleared; that is left to ClearAndDisappear.
    if (p.y < minY)
        isFalling = false;
    if (childShow && p.y < maxY) {
        childShow = false;
        ShowChildren();
    }
}

void Obstacle::Init(const ObstacleObject& obstacleObject, const Difficult& waveDiffcult) {
    // Taken here as well, so that Init does not depend on Awake having run.
    mytransform = transform();
    mytransform->setLocalPosition(obstacleObject.localPosition);
    obstacleType = obstacleObject.obstacleType;
    fallingSpeed = obstacleObject.floatSpeed;
    // Read whatever nodes the group has, so the "Barrier" record must exist even for a group
    // without a plain barrier.
    const Enemy& barrierRecord = *GameData::Instance()->enemies["Barrier"];
    // A reused group may still have children from its last use; they go back before new ones are
    // added.
    ReturnChildren();
    nodes.clear();
    MatchFace* match = MatchFace::Current();
    // Both start at 0, so the extent always includes the group's own origin and bottom is never
    // above 0.
    float top = 0, bottom = 0;
    for (const ObstacleNode& node : obstacleObject.obstacleNodes) {
        GameObject* object = Pooling::Instance()->SpawnObject(node.obstacleName, kFolder);
        auto* body = object->GetComponent<Barrier>();
        object->transform()->SetParent(mytransform, false);
        const float y = node.localPosition.y;
        const float reach = node.isRotate ? kArmReach : 0;
        bottom = std::min(bottom, y - reach);
        top = std::max(top, y + reach);
        // Only a plain "Barrier" scales with the wave: a baseHP of 50 and a mobHP of 2 give 100.
        float nodeHealth =
            node.obstacleName == "Barrier" ? barrierRecord.baseHP * waveDiffcult.mobHP : kHardNodeHealth;
        body->Setup(node.nodeId, nodeHealth, node, this);
        nodes[node.nodeId] = {node, body};
        object->SetActive(false);
        if (!node.autoDestroy && match)
            match->AddEnemy(body);
    }
    // Linking waits until the loop above has finished, because a pair needs the records and bodies
    // of both nodes.
    barrierLazers.clear();
    for (const std::string& pair : obstacleObject.pairNodes) {
        int a = 0, b = 0;
        // The content check refuses a pair that is not two of the group's nodes.
        if (ContentCheck::ParsePair(pair, a, b) && nodes.contains(a) && nodes.contains(b))
            LinkNodes(a, b);
    }
    // Both limits are heights of the group's origin. With a top of 5.5 and a screen bottom of -5,
    // the fall stops below -11, when the highest part is half a unit off screen. With a bottom of
    // -4 and a screen top of 5, the children appear below 9.5, while the lowest part is still half
    // a unit above the screen.
    minY = Static::MinY() - top - kShowMargin;
    maxY = std::fabs(bottom) + Static::MaxY() + kShowMargin;
}

void Obstacle::LinkNodes(int a, int b) {
    GameObject* object = Pooling::Instance()->SpawnObject(kLaserName, kFolder);
    engine::Transform* laser = object->transform();
    laser->SetParent(mytransform, false);
    const Vector3 pa = nodes[a].record.localPosition;
    const Vector3 pb = nodes[b].record.localPosition;
    // The laser sits at the midpoint and its line runs along its local x axis. Nodes at (-2, 1)
    // and (4, 1) put it at (1, 1) with a length of 6 and ends at -3 and 3.
    laser->setLocalPosition((pa + pb) * 0.5f);
    laser->setLocalRotationZ(0);
    const float d = Vector3::Distance(pa, pb);
    if (auto* line = object->GetComponent<engine::LineRenderer>()) {
        line->setPositionCount(2);
        line->SetPosition(0, {-d / 2, 0, 0});
        line->SetPosition(1, {d / 2, 0, 0});
    }
    if (auto* box = object->GetComponent<engine::BoxCollider2D>())
        box->setSize({d, kLaserWidth});
    // The line is symmetric about the midpoint, so turning it towards node a also points its other
    // end at node b.
    Static::LookAtDirection2D(laser, nodes[a].body->transform()->position());
    object->SetActive(false);
    barrierLazers[LaserKey(a, b)] = object;
    if (auto* link = object->GetComponent<BarrierLaser>())
        link->Init(nodes[a].body.get(), nodes[b].body.get());
}

// A falling group stays hidden until Update brings it below maxY; one that does not fall is shown
// at once, as Update skips it.
void Obstacle::FallingDown(bool falling) {
    childShow = true;
    isFalling = falling;
    if (!falling)
        ShowChildren();
}

void Obstacle::ShowChildren() {
    for (int i = 0; i < mytransform->childCount(); ++i)
        mytransform->GetChild(i)->gameObject()->SetActive(true);
}

void Obstacle::NodeDestroyed(const std::string& nodeId) {
    const std::string needle = "." + nodeId + ".";
    for (auto& [key, laser] : barrierLazers)
        // A laser already handed back (its other node died first) is not handed back twice.
        if (laser && key.find(needle) != std::string::npos && laser->transform()->parent() == mytransform)
            Pooling::Instance()->ReturnObject(kLaserName, laser.get(), 0);
}

void Obstacle::OnWaveEnd() {
    // A group waiting in the pool may still be registered for the event and must not be returned a
    // second time.
    if (gameObject()->activeInHierarchy())
        ClearAndDisappear(true);
}

void Obstacle::ClearAndDisappear(bool spawnExplode) {
    // Taking the last live node out ends the wave, whose end would clear the group a second time.
    if (clearing)
        return;
    clearing = true;
    // Handing a child back can change the child list, so the loop below walks a copy.
    childScratch.clear();
    for (int i = mytransform->childCount() - 1; i >= 0; --i)
        childScratch.push_back(mytransform->GetChild(i)->gameObject());
    MatchFace* match = MatchFace::Current();
    for (auto& child : childScratch) {
        // A node's removal may already have handed its lasers back.
        if (!child || child->transform()->parent() != mytransform)
            continue;
        if (child->name() == kLaserName) {
            Pooling::Instance()->ReturnObject(kLaserName, child.get(), 0);
            continue;
        }
        auto* node = child->GetComponent<Barrier>();
        if (!node)
            continue;
        if (spawnExplode)
            node->Explode();
        // Without a match the node is not removed here; ReturnChildren collects what is still
        // parented when the group is next built.
        if (match)
            match->RemoveEnemy(node, false);
    }
    // Cleared before the group goes back, or its next use could not be cleared.
    clearing = false;
    Pooling::Instance()->ReturnObject("Obstacle", gameObject(), 0);
}

// The child's name serves as its pool key, so a spawned node or laser must keep the name it was
// pooled under.
void Obstacle::ReturnChildren() {
    childScratch.clear();
    for (int i = mytransform->childCount() - 1; i >= 0; --i)
        childScratch.push_back(mytransform->GetChild(i)->gameObject());
    for (auto& child : childScratch)
        if (child)
            Pooling::Instance()->ReturnObject(child->name(), child.get(), 0);
}
