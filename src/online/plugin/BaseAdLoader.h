#pragma once

#include "online/plugin/AdsItem.h"

#include "engine/object/Component.h"

#include <functional>

namespace QOVPlugins {

// A loader of one house advert: loads its images (and streams), answers whether it is ready, shows it.
class BaseAdLoader : public engine::Component {
public:
    AdsItem mConfig;
    bool isLoading = false;

    virtual void Load(const AdsItem& config, bool /*forceReload*/) { mConfig = config; }
    virtual void ShowAd(std::function<void()> /*callback*/) {}
    virtual bool IsReady() { return false; }

protected:
    static constexpr const char* kNotReady = "Nên kiểm tra IsReady trước khi gọi hàm ShowAd()";
};

} // namespace QOVPlugins
