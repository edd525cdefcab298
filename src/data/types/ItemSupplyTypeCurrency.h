#pragma once

// What a supply-shop good is paid with; GoldAds goods are paid by watching a rewarded video.
enum class ItemSupplyTypeCurrency { Gold = 0, Crystal = 1, GoldAds = 2 };
