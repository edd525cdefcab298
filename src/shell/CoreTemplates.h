#pragma once

// Registers the shared UI templates: the touch effect, the toast and the network-wait overlay.
void RegisterCoreTemplates();
