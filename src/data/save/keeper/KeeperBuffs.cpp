/*
 * Keeps one row per buff name and measures what is left of it against the clock. Adding time
 * either restarts a lapsed buff or extends a running one, and the remaining-time getters derive
 * their answer from the stored expiry on each call. Nothing ticks or removes a row here: an
 * expired buff simply reads as 0.
 */
#include "data/save/keeper/KeeperBuffs.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

KeeperBuffs::KeeperBuffs(SaveRecords& records) : records_(records) {}

BuffInfo* KeeperBuffs::GetBuffInfo(const std::string& buffName) {
    return FindRow(records_.PD().buffInfos, [&](const BuffInfo& row) { return row.buffName == buffName; });
}

BuffInfo& KeeperBuffs::BuffRow(const std::string& buffName) {
    return RowOrNew(records_.PD().buffInfos, GetBuffInfo(buffName), [&] {
        BuffInfo fresh;
        fresh.buffName = buffName;
        return fresh;
    });
}

void KeeperBuffs::AddBuffTime(const std::string& buffName, float hours) {
    BuffInfo& row = BuffRow(buffName);
    int seconds = static_cast<int>(hours * 60.0f * 60.0f);
    int now = Now();
    // A lapsed buff starts over from now: at 1000 with expiry 900, one hour gives start 1000 and
    // expiry 4600. Adding another hour at 2000 takes the other branch, moving the expiry to 8200
    // and keeping the start.
    if (row.expireTime < now) {
        row.startTime = now;
        row.expireTime = engine::Mathf::SaturatingAdd(now, seconds);
    } else {
        row.expireTime = engine::Mathf::SaturatingAdd(row.expireTime, seconds);
    }
    // Sums all time granted since the last reset, across lapses.
    row.totalBuffTime = engine::Mathf::SaturatingAdd(row.totalBuffTime, seconds);
}

void KeeperBuffs::ResetBuff(const std::string& buffName) {
    BuffInfo& row = BuffRow(buffName);
    row.startTime = 0;
    row.expireTime = 0;
    row.totalBuffTime = 0;
}

int KeeperBuffs::GetBuffRemainTime(const std::string& buffName) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row)
        return 0;
    // The difference goes negative after expiry, hence the floor at 0.
    return ToInt(std::max<int64_t>(SecondsUntil(row->expireTime), 0));
}

float KeeperBuffs::GetBuffRemainHour(const std::string& buffName) {
    return static_cast<float>(GetBuffRemainTime(buffName)) / 60.0f / 60.0f;
}

float KeeperBuffs::GetBuffRemainPercentage(const std::string& buffName) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row)
        return 0;
    int length = row->expireTime - row->startTime;
    // A cleared or zero-length buff has nothing left of its run.
    if (length <= 0)
        return 0;
    // A fraction, not a number out of 100: 1800 seconds left of a 7200-second run give 0.25.
    return static_cast<float>(GetBuffRemainTime(buffName)) / static_cast<float>(length);
}
