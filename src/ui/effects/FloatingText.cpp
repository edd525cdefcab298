#include "ui/effects/FloatingText.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

void FloatingText::OnEnable() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!rect || !group)
        return;
    group->alpha = 1;
    engine::GameObject* text = gameObject();
    engine::Tweens::AnchorPos(rect, rect->anchoredPosition() + engine::Vector2{0, kRise}, kSeconds);
    engine::Tweens::Fade(group, 0, kSeconds).OnComplete([text] { text->SetActive(false); });
}

void FloatingText::OnDisable() {
    // Shown again before it ended: the new rise starts from the new place, with nothing left over.
    engine::Tweens::Kill(transform());
    engine::Tweens::Kill(GetComponent<engine::CanvasGroup>());
}
