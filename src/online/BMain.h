#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The leaderboard manager. Its first copy lives on across scene changes and later copies remove
// themselves; profile-picture downloads run as its routines, so they end with it.
class BMain : public engine::Component {
public:
    static BMain* Instance() { return instance.get(); }

    void Awake() override;

private:
    static inline engine::Ref<BMain> instance;
};
