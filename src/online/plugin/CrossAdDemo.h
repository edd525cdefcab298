#pragma once

#include "engine/object/Component.h"

namespace QOVPlugins {

// The plug-in's demo: preloads the demo documents and then shows the floating icon every ten seconds.
class CrossAdDemo : public engine::Component {
public:
    static constexpr const char* kAndroidPath = "CrossAdsConfigAndroid_morva.txt";
    static constexpr const char* kIosPath = "CrossAdsConfigIOS_morva.txt";
    static constexpr float kFirstShow = 5;
    static constexpr float kShowEvery = 10;

    void Awake() override;
    void TestShowInterAd();
};

} // namespace QOVPlugins
