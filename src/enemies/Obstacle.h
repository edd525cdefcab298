#pragma once

#include "data/content/Difficult.h"
#include "data/content/FormationEnums.h"
#include "data/content/ObstacleObject.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <string>
#include <vector>

class Barrier;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// An obstacle group of a formation: it builds its barrier nodes and the lasers that join them, puts
// the nodes that must be destroyed into the match's live enemy list, shows the group at once or lets
// it fall down the screen, drops the lasers of a destroyed node and clears itself at the wave's end.
class Obstacle : public engine::Component {
public:
    engine::Transform* myTransform() const { return mytransform; }

    ObstacleType obstacleType = ObstacleType::Barrier;
    bool isFalling = false;
    bool childShow = false;
    float fallingSpeed = 1;
    float minY = -40;
    float maxY = 40;
    // Keyed ".a.b." by the two node ids.
    std::map<std::string, engine::Ref<engine::GameObject>> barrierLazers;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init(const ObstacleObject& obstacleObject, const Difficult& waveDiffcult);
    void FallingDown(bool falling);
    void NodeDestroyed(const std::string& nodeId);
    void ClearAndDisappear(bool spawnExplode);
    void OnWaveEnd();

    static std::string LaserKey(int a, int b);

    static constexpr float kArmReach = 2.5f;
    static constexpr float kShowMargin = 0.5f;
    static constexpr float kLaserWidth = 0.2f;
    static constexpr float kHardNodeHealth = 100000;

private:
    void ReturnChildren();
    void ShowChildren();
    void LinkNodes(int a, int b);

    struct Node {
        ObstacleNode record;
        engine::Ref<Barrier> body;
    };
    engine::Transform* mytransform = nullptr;
    std::map<int, Node> nodes;
    std::vector<engine::Ref<engine::GameObject>> childScratch;
    bool clearing = false;
};
