#pragma once

#include <string_view>

// The phone's back key (Escape on the desktop) and the rule by which home screens leave it to an open
// popup: a popup is open when the copy of its layout template, "<template>(Clone)", exists.
class BackKey {
public:
    static bool Down();
    static bool IsOpen(std::string_view templateName);
};
