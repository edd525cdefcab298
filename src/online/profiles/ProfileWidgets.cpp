/*
 * Draws skill pips and ship entries by walking fixed child positions, so reordering the children
 * in a template changes what gets drawn.
 */
#include "online/profiles/ProfileWidgets.h"

#include "data/config/UIConfig.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
// Returns null for a null parent or an index out of range, so calls can be nested and a missing
// part is simply skipped.
GameObject* Child(GameObject* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform()->childCount())
        return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}
} // namespace

void ProfileWidgets::ShowSkill(GameObject* widget, int level) {
    GameObject* pips = Child(widget, 1);
    if (!pips)
        return;
    int count = pips->transform()->childCount();
    // With three pips, level 2 lights indexes 2 and 1; a level above three lights all of them and
    // zero lights none. Pips are only switched on, so they should start unlit.
    for (int lit = 0; lit < level && lit < count; ++lit)
        Child(pips, count - 1 - lit)->SetActive(true);
}

void ProfileWidgets::ShowShip(GameObject* entry, int shipId, int level, int evolve, bool showLevel,
                              bool showStars) {
    GameObject* picture = Child(entry, 0);
    if (!picture)
        return;
    picture->SetActive(true);
    if (auto* image = picture->GetComponent<Image>()) {
        image->setSprite(UIConfig::Instance().GetUpgradeConfig().GetSpriteEvoleShip(shipId, evolve));
        // Must follow setSprite, since the size is taken from the new sprite.
        image->SetNativeSize();
    }
    if (GameObject* cover = Child(entry, 1))
        cover->SetActive(false);
    if (GameObject* label = Child(picture, 0)) {
        label->SetActive(showLevel);
        if (auto* text = label->GetComponent<Text>())
            text->setText("Lv " + std::to_string(level));
    }
    if (GameObject* stars = Child(picture, 1)) {
        stars->SetActive(showStars);
        for (int i = 0; i < stars->transform()->childCount(); ++i)
            if (GameObject* lit = Child(Child(stars, i), 0))
                lit->SetActive(i <= evolve);
    }
}
