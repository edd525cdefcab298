/*
 * Switches a part's decoration objects on or off together, passing over references that are empty.
 */
#include "bosses/framework/DamagedPart.h"

#include "engine/object/GameObject.h"

void DamagedPart::Show() const {
    for (const auto& object : damaged)
        if (object)
            object->SetActive(true);
}

void DamagedPart::Hide() const {
    for (const auto& object : damaged)
        if (object)
            object->SetActive(false);
}
