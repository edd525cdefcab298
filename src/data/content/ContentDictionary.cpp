/*
 * Throws the error for a failed table lookup, as in: enemies: no record "X".
 */
#include "data/content/ContentDictionary.h"

#include "engine/io/ContentError.h"

#include <fmt/format.h>

void ThrowMissingContentRecord(const std::string& tableName, std::string_view key) {
    throw engine::ContentError(fmt::format("{}: no record \"{}\"", tableName, key));
}
