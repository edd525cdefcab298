#pragma once

#include <string>

// A country: its code (lower case, as the flag sprites are named), its name and its flag sprite.
struct DataFlag {
    std::string countryCode;
    std::string countryName;
    std::string flag;
};
