#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>

namespace engine {
class Text;
}

// The player's profile card: pilot name, chosen ship and leaderboard id (kept current while shown), and
// the campaign levels won, the stars and the best endless wave (read when the card starts).
class UpdateInfoPilot : public engine::Component {
public:
    engine::Ref<engine::Text> shipName, pilotName, levelCampaign, stars, endless, deviceID;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetInfo(const std::any& ignored = {});
};
