#pragma once

#include "core/ItemName.h"
#include "core/MobBehaviorDifficult.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Transform;
}

// Process-wide constants, switches and stateless helpers that every part of the game shares. The
// switches are plain variables: everything runs on the main thread.
class Static {
public:
    // The draws behind Shuffle, the save-text scramble and the shop's stock. They come from the
    // engine's one seeded source, so --seed and the test host repeat every draw of a run. Next(min,
    // max) excludes max, like every integer range of the game.
    class Random {
    public:
        // 0 to INT32_MAX - 1.
        int Next();
        // 0 to maxExclusive - 1; 0 when maxExclusive is 0 or less.
        int Next(int maxExclusive);
        // minInclusive to maxExclusive - 1; minInclusive when the range is empty.
        int Next(int minInclusive, int maxExclusive);
        // 0 up to (not including) 1.
        double NextDouble();
    };

    // Fixed at build time.
    static constexpr int maxLevel = 96;
    static constexpr int maxEvolve = 3;
    static constexpr float barrierArmLength = 2.5f;
    static constexpr float bgSpeed = 1.0f;
    static constexpr float leapSpeed = 19.0f;
    static constexpr int escape = 27;
    static constexpr float WaveDelay = 2;
    static constexpr float enemyAttackCoolDown = 3;
    static constexpr float FallSpeed = 2.5f;
    // Coin denominations, largest first, used to split dropped gold into coins.
    static constexpr std::array<int, 4> CoinValues = {1250, 250, 50, 10};

    // Process-wide values; the start-up and the screens that own them change them.
    static inline bool inTesting = false;
    static inline bool testMode = false;
    static inline bool useCheatData = false;
    static inline bool useRating = true;
    static inline int resetGachaTime = 21600;
    static inline int resetSupplyShopTime = 14400;
    static inline int resetAdsQuestTime = 10800;
    static inline std::string abtestingKey = "mobhpmod";
    static inline Random rng;
    static inline bool isUnlockAll = false;
    static inline int indexShowPopupOnHome = 0;
    static inline bool isFreeClassicSupplyBoxFromNoti = false;
    static inline ITEM_NAME itemNameSupplyInHome = ITEM_NAME::NONE_ITEM;
    static inline int itemNameSupplyInHomeSale = 0;
    static inline bool supplyShopInHomeclicked = false;
    static inline bool miniBossYellowIsDestroy = false;
    static inline int seedRandomWaveMeteorNew = 0;
    // The enemy-behaviour row of the wave being started; unset until the wave engine starts one.
    static inline std::optional<MobBehaviorDifficult> MobBehaviorDifficult_;

    // The visible world's edges from the main camera's orthographic size and aspect, read afresh each
    // time. They are measured from the world origin, not from the camera's position; without a camera
    // the portrait reference view (size 6.4, aspect 720 / 1280) stands in.
    static float MaxY();
    static float MinY() { return -MaxY(); }
    static float MaxX();
    static float MinX() { return -MaxX(); }
    static float TopEdge() { return MaxY() + 0.3f; }
    static float BottomEdge() { return MinY() - 0.3f; }

    // 4.0 to 5.9 and 2.0 to 3.9 seconds, in tenths.
    static float RandomAttackCoolDown();
    static float RandomDiveCoolDown();

    // Time stamps: whole seconds (milliseconds) from 1970-01-01 00:00 to the device's local clock,
    // that is the local date and time counted as if it were UTC. Daily resets compare against these.
    static int64_t CurrentTimeInSecond();
    static int64_t CurrentTimeInMilisec();
    static int64_t CurrentTimeInMilliSec() { return CurrentTimeInMilisec(); }
    // The local midnight that starts the day of a local time stamp (today's by default).
    static int64_t LocalMidnightInSecond(int64_t localSeconds);
    static int64_t LocalMidnightInSecond() { return LocalMidnightInSecond(CurrentTimeInSecond()); }
    // 1970-01-01 00:00 plus seconds, rounded to the millisecond, with no time zone attached.
    static std::chrono::sys_time<std::chrono::milliseconds> Seconds2Date(double seconds);

    // The save folders, rebuilt on every read from the persistent data path.
    static std::string strPathSavedRData();
    static std::string strPathSavedData();

    // The save-text scramble: a stride, then the UTF-8 bytes as decimal numbers with a random filler
    // before every stride-th byte. Decrypt passes any text holding "{" (plain JSON) through unchanged
    // and throws std::runtime_error for a number list that does not unscramble.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);

    // Angles and directions, in degrees unless said; positive is counter-clockwise.
    static float DegreeToRadian(float degree) { return degree * 3.1415927f / 180; }
    static float RadianToDegree(float radian) { return radian * 180 / 3.1415927f; }
    static engine::Vector2 VectorByRotateAngle(float angle, engine::Vector2 v);
    // Positive when B lies clockwise of A, negative when counter-clockwise, 0 when parallel.
    static float AngleDir(engine::Vector2 A, engine::Vector2 B) { return A.y * B.x - A.x * B.y; }
    static engine::Vector3 GetPointFromPoint(float distance, engine::Vector3 direction,
                                             engine::Vector3 fromPoint);
    static float DurationFromSpeed(engine::Vector2 a, engine::Vector2 b, float speed);
    // The z angle in degrees that turns the +x axis from `from` towards `to`.
    static float LookAtAngle(engine::Vector2 from, engine::Vector2 to);
    // The z angle in degrees that turns a body facing down the screen from `from` towards `to`: the
    // angle between that direction and straight down, positive when `to` lies to the right.
    static float FaceDownAngle(engine::Vector2 from, engine::Vector2 to);
    // A point at range from obj, in a random whole-degree direction within maxAngle around up.
    static engine::Vector3 RandomPointFromObject(const engine::Transform* obj, float range, int maxAngle);
    // (0, 0, the angle of target - position); plusAngle is not applied.
    static engine::Vector3 GetLookAtEulerAngle(const engine::Transform* trans, engine::Vector3 target,
                                               int plusAngle);
    // A homing turn of at most rotateSpeed per fixed step towards target; straight on within 5 degrees.
    static engine::Vector2 CalculateNewDirection(engine::Vector2 moveDirection, float rotateSpeed,
                                                 const engine::Transform* target,
                                                 const engine::Transform* me);
    // World position zero, local rotation none, local scale one.
    static void ResetTransform(engine::Transform* trans);
    // Turn trans about z: its +x axis (LookAtDirection2D), -y axis (Plus90) or +y axis (Minus90 and
    // LookAtTarget) towards the target, in world space; LocalLookAtTarget works in local space.
    static void LookAtDirection2D(engine::Transform* trans, engine::Vector3 target);
    static void LookAtDirection2DPlus90(engine::Transform* trans, engine::Vector3 target);
    static void LookAtDirection2DMinus90(engine::Transform* trans, engine::Vector3 target);
    static void LookAtTarget(engine::Transform* trans, engine::Vector3 target);
    static void LocalLookAtTarget(engine::Transform* trans, engine::Vector3 target, float plusAngle);

    // The linear stat blend of the balance tables; not clamped, so z outside [lower, higher]
    // extrapolates.
    static float DifficultStatCalculate(float z, float lower, float higher, float statLower,
                                        float statHigher);
    static int GetStarLevelRequirement(int level);
    // 1 gives "A" (or "a").
    static std::string Number2String(int number, bool isCaps);
    static bool ItemNameIsShipParts(int item) { return item < 10; }
    // SHIP_RARITY: STARTER 0 for ship 0, RARE 1 for ships 1 to 3, EPIC 2 for the rest.
    static int GetRarityByShipId(int shipId);

    // The localisation key of an item's tooltip; "" for an item without one.
    static std::string GetTooltipTextby(ITEM_NAME item);
    // The count with its digits grouped by "," ("x" in front except for ship pieces, crystals and gold).
    static std::string GetNumberItemNameFormatString(ITEM_NAME item, int64_t count);

    static std::string GetDeviceId();
    // The social-network id of setting "fbid_leaderboard", or the device's id while that is empty.
    static std::string GetMyIdLeaderboard();
    // The social-network name in the player data, else setting "fbname", else "Unnamed Pilot".
    static std::string GetNickName();
    // The social-network name kept in the player's save. The save lives a floor above, so the data
    // registry installs this reader when it is made; unset, GetNickName falls back to the settings.
    static inline std::string (*playerFbName)() = nullptr;

    // Texts for the screens.
    static std::string FormatNumberShorter(int64_t m);
    static std::string FormatNumberAddChar(int64_t m, std::string_view wedge, int64_t max);
    static std::string FormatTime(int64_t t);
    static std::string FormatTimeLong(int64_t t);

    // JSON getters: the child under key read as the asked type when the node has that key, else the
    // default (also for a number that no int holds).
    static bool NodeHasKey(const nlohmann::json& node, std::string_view key);
    static std::string GetNodeStringValue(const nlohmann::json& node, std::string_view key,
                                          std::string_view defaultValue);
    static int GetNodeIntValue(const nlohmann::json& node, std::string_view key, int defaultValue);
    static float GetNodeFloatValue(const nlohmann::json& node, std::string_view key, float defaultValue);
    static bool GetNodeBoolValue(const nlohmann::json& node, std::string_view key, bool defaultValue);

    // A colour from "#RRGGBBAA", "0xRRGGBB" and the like (six digits are opaque). Throws
    // std::invalid_argument "<text> is not a valid color string." for anything else.
    static engine::Color Parse(std::string_view hexstring);

    // In place: item i is swapped with a random item from i to the end, for every i.
    template <typename List> static void Shuffle(List& list) {
        int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i)
            Swap(list, i, rng.Next(i, n));
    }
    template <typename List> static void Swap(List& list, int i, int j) {
        using std::swap;
        swap(list[i], list[j]);
    }
};
