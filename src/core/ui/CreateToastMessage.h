#pragma once

#include "core/ui/CreateInstance.h"

#include <string>

// Owns the one toast on screen: a new message replaces the old one at once.
class CreateToastMessage : public CreateInstance<CreateToastMessage> {
public:
    static constexpr const char* kTemplate = "UI/ToastMessage/ToastMessage";

    void ShowMessage(const std::string& message, float dTime);
    void Close();
    bool IsShowing() const { return static_cast<bool>(m_Object); }
};
