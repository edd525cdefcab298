#pragma once

#include "core/ui/CreateInstance.h"

#include <string>

// Opens the result popup of a redeemed gift code, which grants the code's content.
class CreatePopupReceivedGiftCode : public CreateInstance<CreatePopupReceivedGiftCode> {
public:
    static constexpr const char* kTemplate = "UI/GiftCode/PopupReceivedGiftCode";

    // Nothing opens for an empty content.
    void Init(const std::string& data);
    void Close() { CloseFaded(); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
