#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

// The campaign map's part that shows friends: on start and on every later enable it asks the game
// server for the friends' profiles and puts each on the level node of the level the friend has won up
// to. A level node's child 3 is its friend marker (an FbFriendController). The rest of the map (level
// buttons, modes, tutorials) is built by the home screens.
class TabPlayMode : public engine::Component {
public:
    static TabPlayMode* Instance() { return instance.get(); }

    std::vector<engine::Ref<engine::GameObject>> levelNodes;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void ShowFBFriends();

private:
    bool isContentLoaded = false;
    static inline engine::Ref<TabPlayMode> instance;
};
