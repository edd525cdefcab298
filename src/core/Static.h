#pragma once

#include "core/ItemName.h"
#include "core/helpers/JsonFields.h"
#include "core/helpers/PlaneGeometry.h"
#include "core/helpers/TextFormats.h"
#include "core/helpers/TimeStamps.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Transform;
}

// Process-wide constants, switches and stateless helpers that every part of the game shares. The
// switches are plain variables: everything runs on the main thread.
class Static : public TimeStamps, public PlaneGeometry, public TextFormats, public JsonFields {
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

    // The save folders, rebuilt on every read from the persistent data path.
    static std::string strPathSavedRData();
    static std::string strPathSavedData();

    // The save-text scramble: a stride, then the UTF-8 bytes as decimal numbers with a random filler
    // before every stride-th byte. Decrypt passes any text holding "{" (plain JSON) through unchanged
    // and throws std::runtime_error for a number list that does not unscramble.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);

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
