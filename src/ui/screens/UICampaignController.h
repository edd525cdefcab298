#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine
class TutFocusController;

// The campaign map: one button per level in a scrolling column (child i is level i + 1), with stars,
// locks, mini-boss and boss looks and an effect on the newest open level. It scrolls to the level the
// player is at and opens the level confirmation for a pressed open level.
class UICampaignController : public engine::Component {
public:
    static constexpr float kScrollSeconds = 0.5f;
    static constexpr float kBossEffectScale = 1.3f;

    engine::Ref<engine::Transform> levelMap;
    std::string spUnlockLevel, spLockLevel, ringDefault, ringLocked;
    std::string sprMiniBoss, sprMiniBossRing, spMarkBossUnlock, spMarkBossLock, spRingBoss;
    // Templates of the newest-level effect, by the level's kind.
    std::string fx_normalLevel, fx_minibossLevel, fx_bossLevel;
    engine::Ref<engine::Image> img_ShipSelected;
    engine::Ref<engine::Text> lb_sumStars;
    engine::Ref<TutFocusController> selectShipTutFocusController;
    bool isContentLoaded = false;
    // Where the map brings the level it aims at (world position).
    engine::Vector3 pos4;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void Level_OnClick(int level);
    void SelectShip_Onclick();
    void UpdateUI();
    void InitLevelView();
    void UpdatePosition();
    void SetStarLevel(engine::Transform* btn_level, int level);
    void SetLevelBoss(engine::Transform* levelButton, bool isUnlock);
    void SetLevelMiniBoss(engine::Transform* levelButton, bool isUnlock);

    static bool IsMiniBossLevel(int index) { return index % 8 == 3; }
    static bool IsBossLevel(int index) { return index % 8 == 7; }

private:
    // Two fifths up the map's viewport: clear of the mode bar over its top and of the ship button in
    // its bottom corner, whatever the window's shape.
    static constexpr float kRestingHeight = 0.4f;
    engine::Vector3 RestingPlace() const;
    void ScrollBy(engine::Vector3 offset);
    void AddNewestLevelEffect(engine::Transform* button, int index);
};
