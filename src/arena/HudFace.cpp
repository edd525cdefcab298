/*
 * Fills a text pattern with a number and a string; a pattern that fmt rejects is returned
 * unformatted.
 */
#include "arena/HudFace.h"

#include <fmt/format.h>

std::string HudFace::FormatText(const std::string& pattern, int first, const std::string& second) {
    try {
        return fmt::format(fmt::runtime(pattern), first, second);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}
