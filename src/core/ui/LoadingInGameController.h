#pragma once

#include "engine/object/Component.h"

// The network-wait overlay: gives up after its time-out with a toast.
class LoadingInGameController : public engine::Component {
public:
    static constexpr const char* kTimeOutMessage = "Cannot connect to server. Please try again later!";

    float countTime = -1; // below zero: no time-out runs

    void SetTimeOut(float seconds) { countTime = seconds; }
    void Update() override;
};
