#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class PageView;
class Text;
} // namespace engine

// The ship chooser: the owned ships in unlock order on a page-snapping list, with the preview and power
// of the ship in focus. Every choice is written at once; OK only closes and runs the opener's refresh.
class PopupSelectShip : public SingletonLayer<PopupSelectShip> {
public:
    engine::Ref<engine::Button> btn_ok;
    std::string shipCellTemplate; // ItemSelectShipInMap, ButtonPressed and a button
    engine::Ref<engine::GameObject> listViewShip;
    engine::Ref<engine::Image> img_pre_ship;
    engine::Ref<engine::Text> lb_power;
    engine::Ref<engine::PageView> scrollShip;
    std::vector<engine::Ref<engine::GameObject>> listItemShip;
    int curIdShip = 0;
    int curIdShipInView = 0;
    std::function<void()> callBackSelectShip;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void SetCallBackShipChoose(std::function<void()> action) { callBackSelectShip = std::move(action); }
    void Ok_OnClick();
    void ClosePopup();
    void NextShip_OnClick();
    void PreShip_OnClick();
    void ShipBtn_OnClick(engine::Button* button);
    void SelectShip_OnClick(int shipId);

private:
    void LoadShip();
    void ShowContentSelectShip(int shipId);
    void AutoMoveList(int shipId);
    int ShipAt(int position) const;
};
