#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
} // namespace engine

// The player's own profile popup: stars, levels won, best endless wave, the pilot-training levels,
// the owned ships, the social-network avatar and the name field.
class PopupUserInfor : public SingletonLayer<PopupUserInfor> {
public:
    static constexpr const char* kTemplate = "UI/PopupUserInfor";

    engine::Ref<engine::GameObject> listShips;
    engine::Ref<engine::GameObject> trainingGunUpgrade, trainingOverload, trainingShield, trainingMissile,
        trainingWealth;
    engine::Ref<engine::Text> lb_campaign_stars, lb_campaign_max_level, lb_endless_highest_wave;
    engine::Ref<engine::InputField> inputText;
    engine::Ref<engine::Image> avatarIcon;

    PopupUserInfor() { _type = typeid(PopupUserInfor); }
    void OnEnable() override;
    void Update() override;
    void LoadContentView();
    void Close_OnClick();
    void EditNameOnClick();
};
