#include "progression/ProgressionTemplates.h"

#include "shell/LayerManager.h"

namespace ProgressionTemplates {
void RegisterAll() {}
void AddLayers(LayerManager&) {}
} // namespace ProgressionTemplates
