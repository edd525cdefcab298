#pragma once

#include "online/records/GiftcodeType.h"

#include "engine/formats/MsgPackRecord.h"

#include <cstdint>
#include <string>

// A gift code as the game server keeps it. Times are milliseconds since 1970 on the creating device's
// local clock.
struct Giftcode {
    std::string code;
    GiftcodeType type = GiftcodeType::ONE_TIME;
    int64_t createdTime = 0;
    int64_t expiredTime = 0;
    bool enable = false;
    bool used = false;
    int64_t usedTime = 0;
    std::string title;
    std::string content;
    std::string description;
    int32_t remain = 0;

    // A map without a code and a content is no gift code, whatever else it holds: a reply of another
    // kind.
    template <typename V> void Members(V& v) {
        v("code", code, engine::MsgPackRecord::kRequired);
        v("type", type);
        v("createdTime", createdTime);
        v("expiredTime", expiredTime);
        v("enable", enable);
        v("used", used);
        v("usedTime", usedTime);
        v("title", title);
        v("content", content, engine::MsgPackRecord::kRequired);
        v("description", description);
        v("remain", remain);
    }
};
