#pragma once

#include "data/content/ContentDictionary.h"

#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

// The content tables are JSON arrays of small objects with short keys. The reader is lenient in the
// way the tables expect (a missing key reads as zero, false, the empty text or an empty list); the
// writer keeps each record's key order, hence the ordered tree.
using ContentNode = nlohmann::ordered_json;

class ContentJson {
public:
    static bool Has(const ContentNode& object, std::string_view key);
    // The value under key, or null when absent (or when object is not an object).
    static const ContentNode& Get(const ContentNode& object, std::string_view key);

    // Numbers truncate toward zero; a text holding a number reads as that number. A number beyond the
    // int range is a ContentError (naming the key where one is given).
    static int Int(const ContentNode& object, std::string_view key);
    static int AsInt(const ContentNode& value);
    static float Float(const ContentNode& object, std::string_view key);
    static float AsFloat(const ContentNode& value);
    // A number reads as its decimal text.
    static std::string Text(const ContentNode& object, std::string_view key);
    static std::string AsText(const ContentNode& value);
    // Form T: JSON true. Form N: a number whose whole part is exactly 1.
    static bool FlagT(const ContentNode& object, std::string_view key);
    static bool FlagN(const ContentNode& object, std::string_view key);
    // [x, y] -> (x, y, 0); a missing number reads as 0.
    static engine::Vector3 Point(const ContentNode& object, std::string_view key);
    static engine::Vector3 AsPoint(const ContentNode& value);
    // The array under key, or an empty array.
    static const ContentNode& List(const ContentNode& object, std::string_view key);
    static std::vector<int> IntList(const ContentNode& object, std::string_view key);
    static std::vector<engine::Vector3> PointList(const ContentNode& object, std::string_view key);

    // [name, [x, y]] pairs of the array under key; a repeated name is a content error.
    static ContentDictionary<std::string, engine::Vector3> NamedPoints(const ContentNode& object,
                                                                       std::string_view key);
    static ContentNode NamedPointsNode(const ContentDictionary<std::string, engine::Vector3>& points,
                                       bool roundToThreePlaces);

    // A real as the JSON number of its shortest text, so 0.1f is written as 0.1.
    static ContentNode Real(float value);
    static ContentNode FlagAsNumber(bool value);
    // The point as the text "[{0},{1}]" parsed back into a two-number array; rounded to three
    // places (halves to even) for slots, grid cells and carrier entries.
    static ContentNode PointText(engine::Vector3 point, bool roundToThreePlaces);
    // The point as a plain two-number array.
    static ContentNode PointArray(engine::Vector3 point);
    // Shortest round-trip text of a real, "." as the decimal separator whatever the locale.
    static std::string FormatReal(double value);
};
