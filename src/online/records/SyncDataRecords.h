#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// The records of the save exchange with the game server.
namespace SyncData {

enum class RequestType : int32_t { Save = 2, Load = 3 };

// Whether the id of a save exchange is a device id or a social-network id; the other two are never sent.
enum class DeviceType : int32_t { WINDOW = 0, ANDROID = 1, IOS = 2, FACEBOOK = 3 };

struct BaseRequest {
    RequestType type = RequestType::Save;

    template <typename V> void Members(V& v) { v("type", type); }
};

struct BaseResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success

    template <typename V> void Members(V& v) { v("status", status); }
};

// One backup: the id the server keeps it under and the backup document as JSON text.
struct SaveData {
    std::string id;
    std::string data;

    template <typename V> void Members(V& v) {
        v("id", id);
        v("data", data);
    }
};

struct SaveRequest : BaseRequest {
    std::optional<SaveData> data;
    DeviceType deviceType = DeviceType::ANDROID;

    SaveRequest() { type = RequestType::Save; }
    template <typename V> void Members(V& v) {
        BaseRequest::Members(v);
        v("data", data);
        v("deviceType", deviceType);
    }
};

struct SaveResponse : BaseResponse {};

struct LoadRequest : BaseRequest {
    std::string id;
    DeviceType deviceType = DeviceType::ANDROID;

    LoadRequest() { type = RequestType::Load; }
    LoadRequest(std::string id, DeviceType deviceType) : id(std::move(id)), deviceType(deviceType) {
        type = RequestType::Load;
    }
    template <typename V> void Members(V& v) {
        BaseRequest::Members(v);
        v("id", id);
        v("deviceType", deviceType);
    }
};

// No data when the server holds no backup under the id.
struct LoadResponse : BaseResponse {
    std::optional<SaveData> data;

    template <typename V> void Members(V& v) {
        BaseResponse::Members(v);
        v("data", data);
    }
};

} // namespace SyncData
