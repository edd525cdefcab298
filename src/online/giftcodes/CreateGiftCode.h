#pragma once

#include "core/ui/CreateInstance.h"

// Opens and closes the gift-code redeem popup over the scene's "UICanvas".
class CreateGiftCode : public CreateInstance<CreateGiftCode> {
public:
    static constexpr const char* kTemplate = "UI/GiftCode/GiftCode";

    void Init() { OpenUnderUICanvas(kTemplate); }
    void Close() { CloseFaded(); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
