#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdTextureInfo.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

namespace QOVPlugins {

// The promoted app's card that the house adverts show: its icon, title, description and rating, each
// on the part the advert's template has.
inline void ShowAdCard(const AdsItem& item, CrossAdTextureInfo::Texture iconTex, engine::Image* icon,
                       engine::Text* title, engine::Text* desc, engine::Text* rate) {
    if (icon)
        icon->setPicture(std::move(iconTex));
    if (title)
        title->setText(item.adsTitle);
    if (desc)
        desc->setText(item.adsDescription);
    if (rate)
        rate->setText(item.adsRate);
}

} // namespace QOVPlugins
