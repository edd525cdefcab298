#pragma once

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Rows and counts of the save records.
namespace keeper {

template <typename Row, typename Match> Row* FindRow(std::vector<Row>& rows, Match match) {
    auto it = std::find_if(rows.begin(), rows.end(), match);
    return it == rows.end() ? nullptr : &*it;
}

// The row that `found` points at, or, when there is none, a new one that `make` gives, at the end.
template <typename Row, typename Make> Row& RowOrNew(std::vector<Row>& rows, Row* found, Make make) {
    if (found)
        return *found;
    rows.push_back(make());
    return rows.back();
}

// Adds a signed amount to a count; taking more than is held is refused and changes nothing.
inline bool AddToCount(int& count, int value) {
    if (value < 0 && count < -static_cast<int64_t>(value))
        return false;
    count = engine::Mathf::SaturatingAdd(count, value);
    return true;
}

} // namespace keeper
