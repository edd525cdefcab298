/*
 * Fills the rows of a promoted-app list and fetches their icons. FillList creates the rows and
 * hands each its advert through SetAdapter, which sets the texts at once and the icon when the
 * download arrives.
 */
#include "online/plugin/CrossAdsItem.h"

#include "online/plugin/ZelNetworkUtils.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Browser.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

namespace QOVPlugins {

void CrossAdsItem::SetAdapter(const AdsItem& adsItem) {
    // Kept as a copy, since OnButtonClick needs the address long after the caller's item may be
    // gone.
    data = adsItem;
    if (title)
        title->setText(adsItem.adsTitle);
    if (description)
        description->setText(adsItem.adsDescription);
    // A row that already holds a picture reuses it and starts no download.
    if (cachedTexture) {
        if (icon)
            icon->setPicture(cachedTexture);
        return;
    }
    // The row can be destroyed while the download runs, so the callback tests the Ref before
    // touching it.
    engine::Ref<CrossAdsItem> self(this);
    ZelNetworkUtils::DownloadImage(*this, std::make_shared<CrossAdTextureInfo>(adsItem.adsIconUrl),
                                   [self](std::shared_ptr<CrossAdTextureInfo> info) {
                                       if (!self)
                                           return;
                                       self->cachedTexture = info->texture;
                                       if (self->icon)
                                           self->icon->setPicture(info->texture);
                                   });
}

// Adds rows after those already under content and removes none; without a template or a parent it
// does nothing.
void CrossAdsItem::FillList(const std::string& rowTemplate, engine::Transform* content,
                            const std::vector<AdsItem>& items) {
    const engine::Template* row = engine::Templates::Load(rowTemplate);
    if (!row || !content)
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(*row, content);
        copy->setName(std::to_string(i));
        if (auto* item = copy->GetComponent<CrossAdsItem>())
            item->SetAdapter(items[i]);
    }
}

void CrossAdsItem::OnButtonClick() {
    engine::Browser::OpenURL(data.adsUrl);
}

// Only x is tested, but a value other than 1 resets all three axes.
void CrossAdsItem::Update() {
    engine::Vector3 scale = transform()->localScale();
    if (scale.x != 1)
        transform()->setLocalScale({1, 1, 1});
}

} // namespace QOVPlugins
