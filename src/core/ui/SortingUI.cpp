/*
 * Lifts the object by giving it a Canvas that overrides sorting, and lowers it by removing that
 * Canvas.
 */
#include "core/ui/SortingUI.h"

#include "engine/gui/Canvas.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

using namespace engine;

void SortingUI::SetHighestSorting() {
    Log::Info("lifting {} above the UI", name());
    auto* canvas = GetComponent<Canvas>();
    if (!canvas)
        canvas = gameObject()->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->setSortingLayerName("UI");
}

void SortingUI::SetNormal() {
    // Destroyed at once, so a lift later in the same frame adds a new canvas.
    if (auto* canvas = GetComponent<Canvas>())
        DestroyImmediate(canvas);
}
