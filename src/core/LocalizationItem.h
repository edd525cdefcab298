#pragma once

#include <string>

namespace Localization {

// One row of a language table. Every field is text as the table writes it; the style fields are
// empty when the row leaves that part of the style alone.
struct LocalizationItem {
    std::string key;
    // May hold {0} and {1}; the two characters backslash and n stand for a line break.
    std::string value;
    std::string Font;
    std::string FontStyle;
    std::string FontSize;
    std::string LineSpacing;
};

} // namespace Localization
