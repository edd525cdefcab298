/*
 * Reads the balance asset into a DifficultScaling and writes it back as JSON. Tables pair each key
 * with a pointer to its member, and both directions loop over the same tables, so the two cannot
 * disagree on a name. FieldReader checks the kind of every value and reports the place of a wrong
 * one. Absent keys are accepted and leave the defaults; whether the rows are enough and in order
 * is checked later by ContentCheck::CheckBalance.
 */
#include "data/content/DifficultScaling.h"

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <utility>

namespace {
using Json = nlohmann::json;

// A new float field needs one line here to be both read and written. A member left out would keep
// its default on load and be missing from the output.
const std::pair<const char*, float DifficultScaling::*> kReals[] = {
    {"initialSpeed", &DifficultScaling::initialSpeed},
    {"diveAcceleration", &DifficultScaling::diveAcceleration},
    {"diveCoolDown", &DifficultScaling::diveCoolDown},
    {"turnRate", &DifficultScaling::turnRate},
    {"bulletSpeed", &DifficultScaling::bulletSpeed},
    {"bulletCoolDown", &DifficultScaling::bulletCoolDown},
    {"stalkCoolDown", &DifficultScaling::stalkCoolDown},
    {"stalkAccel", &DifficultScaling::stalkAccel},
    {"fastAsteroidSpeed", &DifficultScaling::fastAsteroidSpeed},
    {"endlessScaleFactor", &DifficultScaling::endlessScaleFactor},
    {"endlessFirstWaveDif", &DifficultScaling::endlessFirstWaveDif},
    {"baseShipPower", &DifficultScaling::baseShipPower},
    {"upgradeAmount", &DifficultScaling::upgradeAmount},
    {"evolvePower", &DifficultScaling::evolvePower},
    {"baseMod", &DifficultScaling::baseMod},
    {"maxMod", &DifficultScaling::maxMod},
    {"modChange", &DifficultScaling::modChange},
    {"minBossDifficult", &DifficultScaling::minBossDifficult},
    {"maxBossDifficult", &DifficultScaling::maxBossDifficult},
};

// Kept apart from the floats because the member type picks the check: these accept whole numbers
// only.
const std::pair<const char*, int DifficultScaling::*> kInts[] = {
    {"maxDiveNumber", &DifficultScaling::maxDiveNumber},
    {"maxBulletNumber", &DifficultScaling::maxBulletNumber},
    {"hoarderWaveGold", &DifficultScaling::hoarderWaveGold},
    {"bossWaveGold", &DifficultScaling::bossWaveGold},
    {"miniBossWaveGold", &DifficultScaling::miniBossWaveGold},
    {"eliteWaveGold", &DifficultScaling::eliteWaveGold},
    {"normalWaveGold", &DifficultScaling::normalWaveGold},
    {"easierWaveAmount", &DifficultScaling::easierWaveAmount},
};

const std::pair<const char*, float Difficult::*> kDifficultReals[] = {
    {"difficulty", &Difficult::difficulty},
    {"mobHP", &Difficult::mobHP},
    {"mobType", &Difficult::mobType},
    {"mobBehavior", &Difficult::mobBehavior},
};

// These keys belong to one row of "difficults"; the mobBehaviorDifficults rows take their names
// from MobBehaviorDifficult instead.
const std::pair<const char*, int Difficult::*> kDifficultInts[] = {
    {"level", &Difficult::level},
    {"mobNumber", &Difficult::mobNumber},
};

// Reads the fields that are present, checking their kind; `where` names the place for the error.
class FieldReader {
public:
    FieldReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        // Checked once here, so Read and Array can search for keys without testing the kind again.
        if (!object_.is_object())
            throw engine::ContentError(fmt::format("{}: not an object", where_));
    }

    template <typename T> void Read(const char* key, T& target) const {
        auto it = object_.find(key);
        // An absent key is no error: target keeps the value it had, which is the member's default
        // in FromJson.
        if (it == object_.end())
            return;
        if (!it->is_number())
            throw engine::ContentError(fmt::format("{}: field \"{}\" is not a number", where_, key));
        if constexpr (std::is_integral_v<T>) {
            // The library tells whole numbers from reals by how they are written, so 3.0 is
            // refused for an int although its value is whole. A float target accepts both 3 and
            // 3.0.
            if (!it->is_number_integer())
                throw engine::ContentError(
                    fmt::format("{}: field \"{}\" is not a whole number", where_, key));
        }
        target = it->get<T>();
    }

    // The array under key, or nullptr when absent.
    const Json* Array(const char* key) const {
        auto it = object_.find(key);
        if (it == object_.end())
            return nullptr;
        if (!it->is_array())
            throw engine::ContentError(fmt::format("{}: field \"{}\" is not a list", where_, key));
        // Points into the object being read, so it is valid only while that object lives.
        return &*it;
    }

    const std::string& Where() const { return where_; }

private:
    // Held by reference and not copied, so the JSON passed in must outlive the reader.
    const Json& object_;
    std::string where_;
};
} // namespace

DifficultScaling DifficultScaling::FromJson(const Json& asset, const std::string& assetName) {
    DifficultScaling scaling;
    FieldReader reader(asset, assetName);
    for (auto [key, field] : kReals)
        reader.Read(key, scaling.*field);
    for (auto [key, field] : kInts)
        reader.Read(key, scaling.*field);
    // Both members are lists of whole numbers, so one loop over key and member pointer fills them
    // in turn.
    for (auto [key, list] : {std::pair{"upgradeShipBaseGolds", &DifficultScaling::upgradeShipBaseGolds},
                             std::pair{"shipUpgradeKs", &DifficultScaling::shipUpgradeKs}}) {
        if (const Json* values = reader.Array(key)) {
            for (size_t i = 0; i < values->size(); ++i) {
                int value = 0;
                // Read works on named fields, so the bare element is wrapped in a one-field object
                // under "v". The temporary lives until the end of the full statement, which
                // includes the Read call. A text as third element gives: shipUpgradeKs[2]: field
                // "v" is not a number, with the asset's name in front.
                FieldReader(Json{{"v", (*values)[i]}}, fmt::format("{}: {}[{}]", assetName, key, i))
                    .Read("v", value);
                (scaling.*list).push_back(value);
            }
        }
    }
    if (const Json* rows = reader.Array("difficults")) {
        for (size_t i = 0; i < rows->size(); ++i) {
            // The row's index goes into the error place, counted from 0 as in CheckBalance's
            // messages.
            FieldReader row(rows->at(i), fmt::format("{}: difficults[{}]", assetName, i));
            // A fresh row each time, so a key missing from one row takes the default and not the
            // value of the row before.
            Difficult difficult;
            for (auto [key, field] : kDifficultReals)
                row.Read(key, difficult.*field);
            for (auto [key, field] : kDifficultInts)
                row.Read(key, difficult.*field);
            scaling.difficults.push_back(difficult);
        }
    }
    // If the list is absent, no row is added and loading still succeeds; the minimum of two rows
    // is enforced by CheckBalance.
    if (const Json* rows = reader.Array("mobBehaviorDifficults")) {
        for (size_t i = 0; i < rows->size(); ++i) {
            FieldReader row(rows->at(i), fmt::format("{}: mobBehaviorDifficults[{}]", assetName, i));
            MobBehaviorDifficult behavior;
            row.Read("difficulty", behavior.difficulty);
            // Names and member pointers are two parallel lists joined by index m, so they must
            // keep the same length and order.
            for (size_t m = 0; m < MobBehaviorDifficult::Multipliers().size(); ++m)
                row.Read(MobBehaviorDifficult::MultiplierNames()[m],
                         behavior.*MobBehaviorDifficult::Multipliers()[m]);
            scaling.mobBehaviorDifficults.push_back(behavior);
        }
    }
    // Rows keep the order of the asset; nothing is sorted here.
    return scaling;
}

Json DifficultScaling::ToJson() const {
    // Every field is written, also those still at their default, so the output is complete even if
    // the asset read was not. This JSON type sorts its keys, so the order of the tables does not
    // show in the result.
    Json asset = Json::object();
    for (auto [key, field] : kReals)
        asset[key] = this->*field;
    for (auto [key, field] : kInts)
        asset[key] = this->*field;
    // The library turns the vector into a JSON array; an empty one becomes [], which FromJson
    // reads back as an empty list.
    asset["upgradeShipBaseGolds"] = upgradeShipBaseGolds;
    asset["shipUpgradeKs"] = shipUpgradeKs;
    Json rows = Json::array();
    for (const auto& difficult : difficults) {
        Json row = Json::object();
        // Uses the same tables as the reader, so each row written has all the keys FromJson looks
        // for.
        for (auto [key, field] : kDifficultInts)
            row[key] = difficult.*field;
        for (auto [key, field] : kDifficultReals)
            row[key] = difficult.*field;
        rows.push_back(std::move(row));
    }
    asset["difficults"] = std::move(rows);
    Json behaviors = Json::array();
    for (const auto& behavior : mobBehaviorDifficults) {
        Json row = Json::object();
        row["difficulty"] = behavior.difficulty;
        // The same index pairing as in FromJson, so each multiplier goes back under the name it
        // was read from.
        for (size_t m = 0; m < MobBehaviorDifficult::Multipliers().size(); ++m)
            row[MobBehaviorDifficult::MultiplierNames()[m]] =
                behavior.*MobBehaviorDifficult::Multipliers()[m];
        // The row is moved since it is not used again; the next pass starts with a new object.
        behaviors.push_back(std::move(row));
    }
    asset["mobBehaviorDifficults"] = std::move(behaviors);
    return asset;
}
