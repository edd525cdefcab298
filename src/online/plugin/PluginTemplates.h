#pragma once

namespace QOVPlugins {

// The plug-in's object templates: the floating icon "FloadAdsManager", its canvas "Canvas", the popup
// manager "PopupManager" and the popups and rows it makes.
void RegisterPluginTemplates();

} // namespace QOVPlugins
