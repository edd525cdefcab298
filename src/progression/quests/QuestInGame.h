#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

// The notice a won campaign level shows: one finished, not yet viewed quest.
class QuestInGame : public engine::Component {
public:
    engine::Ref<engine::Text> questRequire;

    // Names one finished daily quest (else achievement) at random and saves the quest file; false when
    // there is none or on any failure.
    bool SetContent();
};
