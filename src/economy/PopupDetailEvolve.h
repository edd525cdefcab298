#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class UIUpgradeController;

// The detail of a ship's next evolve or its unlock: the rank letters before and after, the pieces held
// against those needed, and an evolve button that has the upgrade screen evolve or unlock. At the evolve
// cap it shows only the max-evolve button.
class PopupDetailEvolve : public engine::Component {
public:
    static constexpr float HEIGHT_EVOLVE = 534.4f;
    static constexpr float HEIGHT_NOT_EVOLVE = 729.1f;

    engine::Ref<engine::GameObject> g_notEvolve, g_NotUnlock;
    engine::Ref<engine::Text> lb_tile_Evolve, lb_CurPeice, lb_From, lb_To, lb_btnEvolve;
    engine::Ref<engine::Button> btnEvolve, btnMaxEvolve;
    engine::Ref<engine::Image> imgContent, imgShip, img_FromTo;
    std::string spFromTo1, spFromTo2;
    engine::Ref<UIUpgradeController> mTarget;
    int idShip = 0;

    void SetDelegate(UIUpgradeController* target);
    void SetDetailContent(int idShip);
    void Evolve_OnClick();
    void Close_OnClick();
    static engine::Color GetColorTxtRankShip(int evolve);

private:
    void Letters(const std::string& sprite, const char* from, int fromStep, const char* to, int toStep);
};
