/*
 * Gathers helpers for random draws, screen extents, scrambled text, item and player texts, and
 * colours. Encrypt writes a text as a comma-joined list of a stride, filler numbers and the text's
 * byte values, and Decrypt undoes it. Decrypt first tries ReadPlainNumberList with Unscramble and
 * turns to the JSON reader only when that refuses the text; both routes find the fillers with
 * NextFiller.
 */
#include "core/Static.h"

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"
#include "engine/io/Device.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The portrait reference view (720 x 1280 at 100 pixels a unit), for when no camera exists.
constexpr float kReferenceOrthographicSize = 6.4f;
// Half the height is 1280 / 100 / 2 = 6.4 and half the width 6.4 * 0.5625 = 3.6, which is what
// MaxY and MaxX return without a camera.
constexpr float kReferenceAspect = 720.0f / 1280.0f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int Static::Random::Next() {
    return Next(0, 2147483647);
}

int Static::Random::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int Static::Random::Next(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

double Static::Random::NextDouble() {
    return engine::Random::NextDouble();
}

float Static::MaxY() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->orthographicSize : kReferenceOrthographicSize;
}

float Static::MaxX() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->orthographicSize * camera->aspect()
                  : kReferenceOrthographicSize * kReferenceAspect;
}

float Static::RandomAttackCoolDown() {
    // Drawing whole numbers and dividing by 10 gives steps of one tenth: a draw of 47 becomes 4.7.
    return static_cast<float>(engine::Random::Range(40, 60)) / 10.0f;
}

float Static::RandomDiveCoolDown() {
    return static_cast<float>(engine::Random::Range(20, 40)) / 10.0f;
}

std::string Static::strPathSavedRData() {
    return engine::Device::PersistentDataPath().string() + "/../da/00/";
}

std::string Static::strPathSavedData() {
    return engine::Device::PersistentDataPath().string() + "/../da/aa/";
}

// A filler comes before each group of stride characters. With stride 3 and fillers 42 and 7,
// "abcd" becomes "3,42,97,98,99,7,100". An empty text gives the stride alone, which Decrypt reads
// back as empty.
std::string Static::Encrypt(std::string_view text) {
    int stride = rng.Next(3, 10);
    std::string out = std::to_string(stride);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i % static_cast<size_t>(stride) == 0) {
            out += ',';
            out += std::to_string(rng.Next(1, 100));
        }
        out += ',';
        out += std::to_string(static_cast<unsigned char>(text[i]));
    }
    return out;
}

namespace {

// The written form of a scrambled text, plain decimal integers joined by ",", read without building a
// JSON tree (saves are read on every start and restore). Anything else is left to the JSON reader.
bool ReadPlainNumberList(std::string_view text, std::vector<int64_t>& numbers) {
    size_t pos = 0;
    while (true) {
        bool negative = pos < text.size() && text[pos] == '-';
        if (negative)
            ++pos;
        size_t digits = 0;
        int64_t value = 0;
        // Eighteen digits always fit in 64 bits. A longer number stops here with a digit still
        // next, which is not a comma, so the list is refused and goes to the JSON reader.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 18) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        // Refuses a missing number, as after a trailing comma, and a leading zero such as 07,
        // which JSON does not allow either.
        if (digits == 0 || (digits > 1 && text[pos - digits] == '0'))
            return false;
        numbers.push_back(negative ? -value : value);
        if (pos == text.size())
            return true;
        if (text[pos] != ',')
            return false;
        ++pos;
    }
}

// Where the filler after the one at index sits. A stride past the end of any list (a damaged or
// foreign file may hold any number there) means no further filler, without overflowing.
int64_t NextFiller(int64_t index, int64_t stride) {
    // The limit is compared by subtraction, so a sum that is too large is never formed. From index
    // 1 with stride 3 the next filler is at 5, past the three bytes at 2, 3 and 4.
    return stride > std::numeric_limits<int64_t>::max() - index - 1 ? std::numeric_limits<int64_t>::max()
                                                                    : index + stride + 1;
}

// A JSON number of the list as a whole number; a fraction is cut off as the written form never holds
// one. A number beyond the 64-bit range cannot be a byte or a stride.
int64_t ListNumber(const nlohmann::json& entry) {
    if (!entry.is_number_float())
        return entry.get<int64_t>();
    double value = entry.get<double>();
    // Checked before the cast because converting a double outside the target range is undefined in
    // C++.
    if (!engine::FitsInteger<int64_t>(value))
        throw std::runtime_error("scrambled text holds a number out of range");
    return static_cast<int64_t>(value);
}

std::string Unscramble(const std::vector<int64_t>& numbers) {
    int64_t stride = numbers[0];
    std::string out;
    out.reserve(numbers.size());
    int64_t fillerAt = 1;
    for (size_t k = 1; k < numbers.size(); ++k) {
        auto index = static_cast<int64_t>(k);
        if (index == fillerAt) {
            fillerAt = NextFiller(index, stride);
            continue;
        }
        // Only the low eight bits count, so 353 gives the same byte as 97.
        out += static_cast<char>(static_cast<unsigned char>(numbers[k] & 0xFF));
    }
    return out;
}

} // namespace

std::string Static::Decrypt(std::string_view text) {
    // A number list never holds a brace, so text with one is taken as unscrambled and returned as
    // it is.
    if (text.find('{') != std::string_view::npos)
        return std::string(text);
    std::vector<int64_t> numbers;
    numbers.reserve(text.size() / 3 + 1);
    if (ReadPlainNumberList(text, numbers))
        return Unscramble(numbers);
    // Brackets make the text a JSON array, so a list with spaces such as "3, 42, 97" still reads.
    // A failed parse leaves the list empty, and the check below turns that into the runtime_error
    // callers get for bad text.
    nlohmann::json list;
    try {
        list = engine::ParseJson<nlohmann::json>("[" + std::string(text) + "]");
    } catch (const nlohmann::json::exception&) {
    }
    if (list.empty() || !list[0].is_number())
        throw std::runtime_error("scrambled text is not a number list");
    int64_t stride = ListNumber(list[0]);
    std::string out;
    out.reserve(list.size());
    int64_t fillerAt = 1;
    for (size_t k = 1; k < list.size(); ++k) {
        auto index = static_cast<int64_t>(k);
        if (index == fillerAt) {
            fillerAt = NextFiller(index, stride);
            continue;
        }
        if (!list[k].is_number())
            throw std::runtime_error("scrambled text holds an entry that is not a number");
        out += static_cast<char>(static_cast<unsigned char>(ListNumber(list[k]) & 0xFF));
    }
    return out;
}

// Follows a straight line through (lower, statLower) and (higher, statHigher): z 15 between 10 and
// 20 with stats 100 to 200 gives 150. The result is not clamped, so z 25 gives 250, and lower must
// differ from higher.
float Static::DifficultStatCalculate(float z, float lower, float higher, float statLower, float statHigher) {
    return (z - lower) / (higher - lower) * (statHigher - statLower) + statLower;
}

int Static::GetStarLevelRequirement(int level) {
    if (level < 24)
        return 0;
    // Whole-number division makes steps of eight levels: 24 to 31 need 22, 32 to 39 need 38.
    return level / 8 * 16 - 26;
}

std::string Static::Number2String(int number, bool isCaps) {
    // 1 to 26 map to A to Z or a to z: 3 in capitals gives 64 + 3 = 67, which is C.
    return std::string(1, static_cast<char>(number + (isCaps ? 64 : 96)));
}

int Static::GetRarityByShipId(int shipId) {
    if (shipId == 0)
        return 0;
    if (shipId >= 1 && shipId <= 3)
        return 1;
    return 2;
}

std::string Static::GetTooltipTextby(ITEM_NAME item) {
    // The strings do not always follow the enum names (RANDOM_RARE_SHIP ends in
    // "random_rare_piece"), so they cannot be built from them. An item not listed gives an empty
    // string.
    switch (item) {
    case ITEM_NAME::VALIANT_PIECES:
        return "txt_tooltip_valiant_pieces";
    case ITEM_NAME::SPITFIRE_PIECES:
        return "txt_tooltip_spitfire_pieces";
    case ITEM_NAME::REDTAIL_PIECES:
        return "txt_tooltip_redtail_pieces";
    case ITEM_NAME::PROXIMO_PIECES:
        return "txt_tooltip_proximo_pieces";
    case ITEM_NAME::FIZARD_PIECES:
        return "txt_tooltip_fizard_pieces";
    case ITEM_NAME::CRYO_PIECES:
        return "txt_tooltip_cryo_pieces";
    case ITEM_NAME::CORSAIR_PIECES:
        return "txt_tooltip_corsair_pieces";
    case ITEM_NAME::PLACEHOLDER_PIECE:
        return "txt_tooltip_placeholder_pieces";
    case ITEM_NAME::CORVUS_PIECES:
        return "txt_tooltip_corvus_pieces";
    case ITEM_NAME::TEMPEST_PIECES:
        return "txt_tooltip_tempest_pieces";
    case ITEM_NAME::CRYSTAL_SMALL_AMOUNT:
        return "txt_tooltip_crystal_small";
    case ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT:
        return "txt_tooltip_crystal_medium";
    case ITEM_NAME::GOLD_BOOST:
        return "txt_tooltip_gold_boost";
    case ITEM_NAME::DAMAGE_BOOST:
        return "txt_tooltip_damage_boost";
    case ITEM_NAME::SHIELD_BOOST:
        return "txt_tooltip_shield_boost";
    case ITEM_NAME::GOLD_SMALL_AMOUNT:
        return "txt_tooltip_gold";
    case ITEM_NAME::PIECE:
        return "txt_tooltip_random_piece";
    case ITEM_NAME::TRAINING_CARD:
        return "txt_tooltip_training_card";
    case ITEM_NAME::OVERLOAD_BOOST:
        return "txt_tooltip_overload_boost";
    case ITEM_NAME::FREE_REVIVE:
        return "txt_tooltip_item_free_revive";
    case ITEM_NAME::SUPPLY_BOX:
        return "txt_tooltip_item_supply_box";
    case ITEM_NAME::RANDOM_BOOSTER:
        return "txt_tooltip_random_booster";
    case ITEM_NAME::RANDOM_RARE_SHIP:
        return "txt_tooltip_random_rare_piece";
    case ITEM_NAME::RANDOM_EPIC_SHIP:
        return "txt_tooltip_random_epic_piece";
    default:
        return "";
    }
}

std::string Static::GetNumberItemNameFormatString(ITEM_NAME item, int64_t count) {
    std::string text = FormatNumberAddChar(count, ",", 999999999);
    bool bare = ItemNameIsShipParts(static_cast<int>(item)) || item == ITEM_NAME::CRYSTAL_SMALL_AMOUNT ||
                item == ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT || item == ITEM_NAME::GOLD_SMALL_AMOUNT;
    return bare ? text : "x" + text;
}

std::string Static::GetDeviceId() {
    return engine::Device::UniqueId();
}

std::string Static::GetMyIdLeaderboard() {
    std::string id = engine::SettingsStore::GetString("fbid_leaderboard", "");
    return id.empty() ? GetDeviceId() : id;
}

std::string Static::GetNickName() {
    // playerFbName may be unset, so it is tested before the call. Its name wins over the stored
    // one, and an empty result falls through to the next source.
    if (playerFbName) {
        std::string name = playerFbName();
        if (!name.empty())
            return name;
    }
    std::string stored = engine::SettingsStore::GetString("fbname", "");
    return stored.empty() ? "Unnamed Pilot" : stored;
}

engine::Color Static::Parse(std::string_view hexstring) {
    std::string_view digits = hexstring;
    // The marks are removed in this order, so "#0xFF8000" is accepted too.
    if (digits.starts_with("#"))
        digits.remove_prefix(1);
    if (digits.starts_with("0x"))
        digits.remove_prefix(2);
    auto fail = [&] {
        return std::invalid_argument(std::string(hexstring) + " is not a valid color string.");
    };
    if (digits.size() != 6 && digits.size() != 8)
        throw fail();
    // Alpha starts at 255 and stays so for six digits: "#FF8000" gives 255, 128, 0, 255. Eight
    // digits overwrite it with the last pair.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
        int high = HexDigit(digits[i]);
        int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            throw fail();
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}
