#pragma once

#include "core/CreateInstance.h"

// The gift-code overlay under "UICanvas". Placeholder until the online services: its title and a
// close button.
class CreateGiftCode : public CreateInstance<CreateGiftCode> {
public:
    static constexpr const char* kTemplate = "UI/GiftCode/GiftCode";

    // An earlier overlay is destroyed first.
    void Init() { OpenUnderUICanvas(kTemplate); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
