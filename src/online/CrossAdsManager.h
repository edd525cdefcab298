#pragma once

// The maker's cross-promotion adverts. The desktop build shows none; the scene changer still hides
// the floating advert on every change, so the call has a place to go.
class CrossAdsManager {
public:
    static void HideFloatAds() {}
};
