/*
 * Starts a routine that ends at once, without a wait.
 */
#include "online/server/DetectInternetSpeed.h"

void DetectInternetSpeed::Start() {
    StartRoutine(CallWebPage());
}

engine::Routine DetectInternetSpeed::CallWebPage() {
    co_return;
}
