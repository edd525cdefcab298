/*
 * Decimal points and separators go too, so the three sample prices run together as 19924000099.
 */
#include "devtools/TestCode.h"

#include "engine/io/Log.h"

#include <regex>

std::string TestCode::TestRegex() {
    std::string sample(kSamplePrices);
    std::string digits = std::regex_replace(sample, std::regex("[^0-9]"), "");
    engine::Log::Info("___________Result: {}", digits);
    return digits;
}
