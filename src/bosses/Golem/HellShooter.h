#pragma once

#include "engine/object/Ref.h"
#include "engine/shots/BaseShot.h"

// One child of a group shooter and how often the group has fired it.
struct HellShooter {
    engine::Ref<engine::BaseShot> shot;
    int shotCount = 0;
};
