#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>

// The facade over the local-notification service and the handler of the two push-message keys. Nothing
// schedules a notification and no push service is connected. Its first copy lives on across scene
// changes; later copies remove themselves.
class NotificationManager : public engine::Component {
public:
    static constexpr std::string_view kFreeBoxKey = "free_1_classic_supply_box";
    static constexpr std::string_view kTestBoxKey = "test_add_supply_box";
    // The free-box message counts from 16:30 to 17:30, both included, in minutes of the local day.
    static constexpr int kFreeBoxFrom = 990;
    static constexpr int kFreeBoxTo = 1050;

    static NotificationManager* Instance() { return instance.get(); }

    std::string topic = "TestTopic";

    void Awake() override;
    void Start() override;

    void SetUpPush() {}
    // `localSeconds`: the local clock (Static::CurrentTimeInSecond) when the message came.
    static void HandleMessageFCM(std::string_view key, std::string_view value, int64_t localSeconds);
    static void HandleMessageFCM(std::string_view key, std::string_view value);

    void RegisterLocalNotification(double dTime, const std::string& message, const std::string& title);
    bool IsLocalNotificaionPermittedLocalNotification() const;
    void OpenAppSettingLocalNotification();
    void CancelAllLocalNotification();

private:
    static inline engine::Ref<NotificationManager> instance;
};
