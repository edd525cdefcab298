#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdTextureInfo.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace QOVPlugins {

// One row of a promoted-app list: icon, title and description; a tap opens the app's page.
class CrossAdsItem : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    CrossAdTextureInfo::Texture cachedTexture;
    AdsItem data;
    engine::Ref<engine::RectTransform> rectTrans;

    void SetAdapter(const AdsItem& adsItem);
    // One row per item under `content`, made from the row template and named by the item's index.
    static void FillList(const std::string& rowTemplate, engine::Transform* content,
                         const std::vector<AdsItem>& items);
    void OnButtonClick();
    void Update() override;
};

} // namespace QOVPlugins
