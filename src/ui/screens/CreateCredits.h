#pragma once

#include "core/ui/CreateInstance.h"

// Owns the credits roll under "UICanvas"; a new roll replaces an old one.
class CreateCredits : public CreateInstance<CreateCredits> {
public:
    static constexpr const char* kTemplate = "UI/Credits/Credits";

    void Init() { OpenUnderUICanvas(kTemplate); }
    void CloseBoard() { CloseFaded(); }
    bool IsOpen() const { return static_cast<bool>(m_Object); }
};
