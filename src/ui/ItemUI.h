#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

// The HUD's count-down readouts of the timed power-ups (overload, shield, magnet).
class ItemUI : public engine::Component {
public:
    struct Dial {
        engine::Ref<engine::Text> label;
        float time = 0;
        bool running = false;
    };

    static ItemUI* Instance() { return instance.get(); }

    Dial overload, shield, magnet;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Sets the time left; with reset false the dial is also shown and starts running. Overload and
    // shield run at the match's power-up count-down rate, the magnet at frame time.
    void OverLoadCoolDown(float time, bool reset);
    void ShieldCoolDown(float time, bool reset);
    void MagnetCoolDown(float time, bool reset);
    void CancelOverloadCoolDown();
    void CancelMagnetCoolDown();

private:
    static inline engine::Ref<ItemUI> instance;
    static void Set(Dial& dial, float time, bool reset);
    static void Cancel(Dial& dial);
    static void Run(Dial& dial, float dt);
};
