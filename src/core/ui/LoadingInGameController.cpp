#include "core/ui/LoadingInGameController.h"

#include "core/ui/CreateLoading.h"
#include "core/ui/CreateToastMessage.h"

#include "engine/loop/Time.h"

using namespace engine;

void LoadingInGameController::Update() {
    if (countTime <= 0)
        return;
    countTime -= Time::deltaTime();
    if (countTime < 0) {
        // The request waited for is not cancelled: a late answer still runs its own code.
        CreateLoading::Instance().Close();
        CreateToastMessage::Instance().ShowMessage(kTimeOutMessage, 3);
    }
}
