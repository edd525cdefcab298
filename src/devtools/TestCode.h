#pragma once

#include <string>
#include <string_view>

// A developer check of the price clean-up: every character that is not a digit leaves the text.
class TestCode {
public:
    static constexpr std::string_view kSamplePrices = "$1.99 | 24,000 VND | 0.99 EUR";

    // Logs "___________Result: " and the digits of the sample; returns them.
    static std::string TestRegex();
};
