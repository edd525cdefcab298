/*
 * Turns loosely typed JSON values into the game's plain types and back. The keyed readers fetch a
 * value through Get or List and hand it to the matching As function, so the conversion rules live
 * in one place. A missing key becomes a shared null node, which those functions turn into their
 * default. The writers go through the shortest text of a number, so that widening a float to
 * double does not add digits.
 */
#include "data/content/ContentJson.h"

#include "engine/formats/ParseNumber.h"
#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace {
const ContentNode& Null() {
    static const ContentNode node;
    return node;
}
const ContentNode& EmptyArray() {
    static const ContentNode node = ContentNode::array();
    return node;
}

// A read of one key, whose content error names that key.
template <typename Read> auto Keyed(std::string_view key, Read read) {
    try {
        // Only content errors get the key put in front; any other exception passes through
        // unchanged.
        return read();
    } catch (const engine::ContentError& e) {
        throw engine::ContentError(fmt::format("key \"{}\": {}", key, e.what()));
    }
}

double NumberOf(const ContentNode& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        double result = 0;
        // Reads the number at the start of the text and ignores what follows, so "12abc" gives 12.
        // Text that starts with a letter, a space or a plus sign usually gives no number and so
        // reads as 0.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
        return ec == std::errc{} ? result : 0;
    }
    return 0;
}
} // namespace

bool ContentJson::Has(const ContentNode& object, std::string_view key) {
    return object.is_object() && object.contains(key);
}

const ContentNode& ContentJson::Get(const ContentNode& object, std::string_view key) {
    if (!object.is_object())
        return Null();
    auto it = object.find(key);
    // Both branches are lvalues, so no node is copied; the reference lasts as long as object does.
    return it == object.end() ? Null() : *it;
}

int ContentJson::AsInt(const ContentNode& value) {
    if (value.is_number_integer())
        return value.get<int>();
    double number = NumberOf(value);
    // The test must come before the cast, because converting a double outside the int range is
    // undefined in C++.
    if (!engine::FitsInteger<int>(number))
        throw engine::ContentError(fmt::format("{} is beyond the whole-number range", value.dump()));
    // Truncation goes toward zero: 2.7 becomes 2 and -2.7 becomes -2.
    return static_cast<int>(std::trunc(number));
}
int ContentJson::Int(const ContentNode& object, std::string_view key) {
    return Keyed(key, [&] { return AsInt(Get(object, key)); });
}

float ContentJson::AsFloat(const ContentNode& value) {
    return static_cast<float>(NumberOf(value));
}
float ContentJson::Float(const ContentNode& object, std::string_view key) {
    return AsFloat(Get(object, key));
}

std::string ContentJson::AsText(const ContentNode& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (value.is_number())
        return FormatReal(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return "";
}
std::string ContentJson::Text(const ContentNode& object, std::string_view key) {
    return AsText(Get(object, key));
}

bool ContentJson::FlagT(const ContentNode& object, std::string_view key) {
    const auto& value = Get(object, key);
    // Only a real boolean counts; the number 1 reads as false here.
    return value.is_boolean() && value.get<bool>();
}
bool ContentJson::FlagN(const ContentNode& object, std::string_view key) {
    const auto& value = Get(object, key);
    // The counterpart for numbers: 1 and 1.9 read as true, while JSON true and the text "1" read
    // as false.
    return value.is_number() && AsInt(value) == 1;
}

engine::Vector3 ContentJson::AsPoint(const ContentNode& value) {
    if (!value.is_array())
        return {};
    // Short arrays are filled up with zeros, so [3] becomes (3, 0, 0); elements after the second
    // are ignored.
    float x = value.size() > 0 ? AsFloat(value[0]) : 0;
    float y = value.size() > 1 ? AsFloat(value[1]) : 0;
    return {x, y, 0};
}
engine::Vector3 ContentJson::Point(const ContentNode& object, std::string_view key) {
    return AsPoint(Get(object, key));
}

const ContentNode& ContentJson::List(const ContentNode& object, std::string_view key) {
    const auto& value = Get(object, key);
    return value.is_array() ? value : EmptyArray();
}

std::vector<int> ContentJson::IntList(const ContentNode& object, std::string_view key) {
    // An element that cannot be read is reported under the key of the whole list, without its
    // index.
    return Keyed(key, [&] {
        std::vector<int> result;
        for (const auto& value : List(object, key))
            result.push_back(AsInt(value));
        return result;
    });
}

std::vector<engine::Vector3> ContentJson::PointList(const ContentNode& object, std::string_view key) {
    std::vector<engine::Vector3> result;
    for (const auto& value : List(object, key))
        result.push_back(AsPoint(value));
    return result;
}

std::string ContentJson::FormatReal(double value) {
    return fmt::format("{}", value);
}

ContentNode ContentJson::FlagAsNumber(bool value) {
    // Writes the form that FlagN reads; FlagT would take the result as false.
    return value ? 1 : 0;
}

ContentNode ContentJson::Real(float value) {
    // Widening 0.1f to double would write 0.10000000149011612; its shortest float text is what the
    // table means.
    if (!std::isfinite(value))
        return 0;
    return ContentNode::parse(fmt::format("{}", value));
}

ContentNode ContentJson::PointText(engine::Vector3 point, bool roundToThreePlaces) {
    std::string text;
    if (roundToThreePlaces) {
        // nearbyint rounds halves to even in the default rounding mode.
        auto round3 = [](float v) { return std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0; };
        text = fmt::format("[{0},{1}]", FormatReal(round3(point.x)), FormatReal(round3(point.y)));
    } else {
        // Unrounded coordinates are formatted as floats, which keeps 0.1f as 0.1.
        text = fmt::format("[{0},{1}]", point.x, point.y);
    }
    return ContentNode::parse(text);
}

ContentNode ContentJson::PointArray(engine::Vector3 point) {
    return ContentNode::array({Real(point.x), Real(point.y)});
}

ContentDictionary<std::string, engine::Vector3> ContentJson::NamedPoints(const ContentNode& object,
                                                                         std::string_view key) {
    ContentDictionary<std::string, engine::Vector3> points;
    for (const auto& pair : List(object, key)) {
        // An entry that is not an array gets the empty name and the origin. One such entry is
        // accepted, but a second repeats the empty name and throws.
        std::string name = pair.is_array() && !pair.empty() ? AsText(pair[0]) : "";
        engine::Vector3 position = pair.is_array() && pair.size() > 1 ? AsPoint(pair[1]) : engine::Vector3{};
        if (!points.TryAdd(name, position))
            throw engine::ContentError(fmt::format("key \"{}\": name \"{}\" repeated", key, name));
    }
    return points;
}

ContentNode ContentJson::NamedPointsNode(const ContentDictionary<std::string, engine::Vector3>& points,
                                         bool roundToThreePlaces) {
    ContentNode pairs = ContentNode::array();
    // The dictionary iterates in the order of adding, so pairs are written back in the order they
    // were read.
    for (const auto& [name, position] : points)
        pairs.push_back(ContentNode::array({name, PointText(position, roundToThreePlaces)}));
    return pairs;
}
