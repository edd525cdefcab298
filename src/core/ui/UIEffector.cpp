/*
 * Starts short tweens on objects the caller owns and returns without waiting for them to finish.
 */
#include "core/ui/UIEffector.h"

#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void UIEffector::MoveUIEffect(GameObject* object, Vector3 position, float time,
                              std::function<void()> onDone) {
    Tween tween = Tweens::LocalMove(object->transform(), position, time);
    if (onDone)
        tween.OnComplete(std::move(onDone));
}

void UIEffector::ShowTextNotiSystem(Text* text) {
    // Ends an earlier note's sequence on this text, which SetTarget ties to it; its hide step
    // would otherwise cut the new note short.
    Tweens::Kill(text);
    // Any alpha of 1 or more is fully opaque; the note stays for a second.
    Tweens::NewSequence()
        .SetTarget(text)
        .AppendCallback([ref = Ref<Text>(text)] {
            // The text may be destroyed before a step runs, so each step checks its Ref first.
            if (ref)
                ref->setAlpha(255);
        })
        .AppendInterval(1)
        .AppendCallback([ref = Ref<Text>(text)] {
            if (ref)
                ref->setAlpha(0);
        });
}

void UIEffector::MoveBouceOutButton(GameObject* object) {
    Transform* t = object->transform();
    // The target is relative to the present position, so two finished moves from y 0 end at 40.
    Tweens::LocalMove(t, t->localPosition() + Vector3{0, 20, 0}, 0.2f);
}

void UIEffector::MoveBouceInButton(Transform* transform, Vector3 position) {
    // A running move would overwrite the position on its next step, so it is killed before the
    // jump.
    Tweens::Kill(transform);
    transform->setLocalPosition(position);
}

void UIEffector::ChangeSizeUIEff(RectTransform* rect, Vector2 size) {
    Tweens::Property<&RectTransform::sizeDelta, &RectTransform::setSizeDelta>(rect, size, 0.1f);
}
