/*
 * Passes local-notification calls straight to the platform service and turns push messages into a
 * flag in Static. Awake claims the single instance and initializes the service, and Start resets
 * the home popup index for that instance only. The message handlers are static and touch no
 * member, so they work without an instance.
 */
#include "online/platform/NotificationManager.h"

#include "core/PersistentInstance.h"
#include "core/Static.h"
#include "data/save/UnlockProgress.h"
#include "state/CheckLiveTime.h"

#include "engine/object/GameObject.h"
#include "engine/services/LocalNotifications.h"

using namespace engine;

void NotificationManager::Awake() {
    // Only the copy that wins the claim initializes the service, so later copies don't repeat it.
    if (!ClaimPersistentInstance(instance, this))
        return;
    LocalNotifications::Current().Initialize();
}

void NotificationManager::Start() {
    // A later copy is on its way out and must not restart the home popups of every scene.
    if (instance.get() != this)
        return;
    Static::indexShowPopupOnHome = 0;
}

void NotificationManager::HandleMessageFCM(std::string_view key, std::string_view value) {
    HandleMessageFCM(key, value, Static::CurrentTimeInSecond());
}

void NotificationManager::HandleMessageFCM(std::string_view key, std::string_view, int64_t localSeconds) {
    // Whole minutes since local midnight, with the seconds cut off: 16:30:59 is 59459 s and gives
    // 990, while 17:30:59 is 63059 s and gives 1050. The window therefore stays open until
    // 17:31:00.
    int minute = static_cast<int>((localSeconds - Static::LocalMidnightInSecond(localSeconds)) / 60);
    if (key == kFreeBoxKey) {
        // Without a CheckLiveTime the unlock can't be confirmed, so no box is granted. The grant
        // is a flag, not a count: a repeated message leaves it as it is.
        CheckLiveTime* live = CheckLiveTime::Instance();
        if (minute >= kFreeBoxFrom && minute <= kFreeBoxTo && live &&
            live->IsUnlockProgression(UNLOCK_PROGRESS::UNLOCK_GACHA))
            Static::isFreeClassicSupplyBoxFromNoti = true;
    } else if (key == kTestBoxKey && Static::inTesting) {
        // A free box on demand is a tester's tool: only the developer switch lets a message grant it.
        Static::isFreeClassicSupplyBoxFromNoti = true;
    }
}

void NotificationManager::RegisterLocalNotification(double dTime, const std::string& message,
                                                    const std::string& title) {
    LocalNotifications::Current().Register(dTime, message, title);
}

bool NotificationManager::IsLocalNotificaionPermittedLocalNotification() const {
    return LocalNotifications::Current().IsPermitted();
}

void NotificationManager::OpenAppSettingLocalNotification() {
    LocalNotifications::Current().OpenAppSettings();
}

void NotificationManager::CancelAllLocalNotification() {
    LocalNotifications::Current().CancelAll();
}
