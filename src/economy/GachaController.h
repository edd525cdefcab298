#pragma once

#include "data/types/UIReward.h"
#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <vector>

class LootBox;

// An older, empty gacha layer that only the developer test layer opens.
class GachaController : public SingletonLayer<GachaController> {
public:
    std::vector<engine::Ref<LootBox>> listPack;
    std::vector<UIReward> listRewardBox;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void InitListPackGacha() {}

    // Back (with no settings, announcement or profile open) goes to the play tab; shared with the older shop.
    static void BackToPlay();
};
