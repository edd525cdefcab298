/*
 * Shows the state of a match as gameplay calls in, and keeps little of its own. Banner texts are
 * written to the text and its shadow together, after which the banner is switched off and on to
 * play its animation anew. Pick-up texts take turns in a ring whose cursor stands on the next
 * entry, so styling one must follow showing it. The boss bar needs its cells laid out by
 * SetBossPhases before fills can show. The shield's switches arrive as events, the rest as direct
 * calls, and widgets that are not set are mostly skipped.
 */
#include "ui/UIInGame.h"

#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "core/ui/UIBuilder.h"
#include "data/GameData.h"
#include "data/types/PlayEvents.h"
#include "match/GameController.h"
#include "progression/quests/QuestDataCollection.h"
#include "shell/FaderScene.h"
#include "ships/craft/ShipController.h"
#include "ui/effects/FloatingText.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Device.h"
#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

using namespace engine;
using UiCalls::Localized;
using UiCalls::SetActive;

namespace {
constexpr std::array<const char*, 4> kGreat = {"txt_congrat_awesome", "txt_congrat_excellent",
                                               "txt_congrat_exceptional", "txt_congrat_outstanding"};
constexpr std::array<const char*, 3> kGood = {"txt_congrat_good", "txt_congrat_nice", "txt_congrat_cool"};

// The praise's text into the kept buffer: the key itself when there is no language table.
void LocalizedInto(std::string_view key, std::string& text) {
    if (UILocalization::Instance())
        Localization::LocalizationManager::Instance()->GetLocalizedValue(key, text);
    else
        text = key;
}

// The space a boss bar cell leaves free on each side, in canvas units: the gap between two cells is
// twice its width.
constexpr Vector2 kBossCellInset{4, 3};

// A cell of the boss bar: the empty back with the phase's fill over it.
Image* AddBossPhaseCell(Transform* bar, size_t index) {
    // The fill is what gets returned and stored, as it is what changes during the fight.
    // SetBossPhases reaches the cell as the fill's parent, so the fill must stay a direct child of
    // it.
    RectTransform* cell = UIBuilder::Stretch(fmt::format("Phase{}", index), bar);
    UIBuilder::AddImage(cell, "boss_phase_back")->raycastTarget = false;
    Image* fill = UIBuilder::AddImage(UIBuilder::Stretch("Fill", cell), "boss_phase_fill");
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    return fill;
}
} // namespace

void UIInGame::Awake() {
    current = this;
    EventDispatcher::Instance()->Subscribe<ShieldChanged>(
        this, "shield", [this](const ShieldChanged& shield) { shield.on ? ShieldOn() : ShieldOff(); });
}

void UIInGame::OnDestroy() {
    // Another instance may have taken over in its Awake before this one is destroyed; clearing
    // without the test would drop the newer one.
    if (current.get() == this)
        current = nullptr;
}

void UIInGame::Start() {
    // The scene's texts were made before the language table was read.
    if (UILocalization* localization = UILocalization::Instance())
        localization->GetSceneUIText();
    // Room for the longest praise, so that not even the first wave's end allocates for its text.
    for (const char* praise : kGreat)
        LocalizedInto(praise, praiseText_);
    for (const char* praise : kGood)
        LocalizedInto(praise, praiseText_);
    if (!Static::testMode)
        SetPickerShown(false);
}

const std::string& UIInGame::BannerText() const {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return waveText ? waveText->text() : empty;
}

void UIInGame::RestartBanner() {
    // Switching on a banner that is already on would change nothing, so it goes off first.
    SetActive(waveBanner, false);
    SetActive(waveBanner, true);
    // The switch-on put its animator back at rest: the announcement comes in, stays and goes.
    if (auto* animator = waveBanner ? waveBanner->GetComponent<Animator>() : nullptr)
        animator->SetTrigger("WaveIn");
}

void UIInGame::SetBannerText(const std::string& text) {
    if (waveText)
        waveText->setText(text);
    if (waveTextShadow)
        waveTextShadow->setText(text);
}

void UIInGame::ShowText(const std::string& text) {
    SetBannerText(text);
    RestartBanner();
}

void UIInGame::SetTextStyle(std::string_view key) {
    UILocalization* localization = UILocalization::Instance();
    for (Text* text : {waveText.get(), waveTextShadow.get()})
        if (localization && text)
            localization->SetStyleText(key, text);
}

void UIInGame::StartWaveText(int currentWave, int maxWave) {
    Localized("txt_currentwave", waveTextShadow.get());
    // ShowText writes the formatted text over both labels afterwards. With a count of 0 the second
    // argument is empty, so a result such as "Wave 3/" becomes "Wave 3" below; every slash is
    // removed, including one in a translation's own words.
    std::string text = Localization::LocalizationManager::Format(
        Localized("txt_currentwave", waveText.get()), currentWave, maxWave ? std::to_string(maxWave) : "");
    if (maxWave == 0)
        text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
    ShowText(text);
}

void UIInGame::WaveEndText(int rating) {
    // Hidden before the rating is looked at, so a rating without praise also takes down a wave
    // text still showing.
    SetActive(waveBanner, false);
    const char* key = nullptr;
    if (rating == 1)
        key = kGreat[static_cast<size_t>(Random::Range(0, static_cast<int>(kGreat.size())))];
    else if (rating == 2)
        key = kGood[static_cast<size_t>(Random::Range(0, static_cast<int>(kGood.size())))];
    if (!key)
        return;
    // Every wave's end shows one: the text goes through a kept buffer, so it allocates nothing.
    SetTextStyle(key);
    LocalizedInto(key, praiseText_);
    SetBannerText(praiseText_);
    RestartBanner();
}

void UIInGame::WarningUI(bool show) {
    SetActive(warningUI, show);
}

void UIInGame::SetPickerShown(bool shown) {
    if (!levelButtonContainer)
        return;
    levelButtonContainer->gameObject()->SetActive(shown);
    if (Transform* panel = levelButtonContainer->parent())
        panel->gameObject()->SetActive(shown);
}

void UIInGame::LoadLevelButton() {
    if (!levelButtonContainer)
        return;
    SetPickerShown(true);
    std::string pattern = Localized("txt_current_level");
    float y = 0;
    for (int level : GameData::Instance()->GetLevels()) {
        auto* cell = UIBuilder::Node(fmt::format("Level{}", level), levelButtonContainer.get(),
                                     UIBuilder::kTop, {0, y}, {420, 70});
        // Cells are 70 high and 80 apart, which leaves a gap of 10: the tops lie at 0, -80, -160
        // and so on.
        y -= 80;
        Button* button = UIBuilder::AddButton(cell, "button_blue",
                                              Localization::LocalizationManager::Format(pattern, level), 30);
        // The level is captured by value, because the loop variable is gone by the time of the
        // click.
        button->onClick.AddListener([this, level] {
            SetPickerShown(false);
            if (GameController* match = GameController::Instance())
                match->LoadLevel(level);
        });
    }
}

void UIInGame::ShowGetItemText(const std::string& itemName, Vector3 position) {
    if (itemTextObjects.empty())
        return;
    // The modulo keeps the index inside the list. With six entries and the cursor at 5, entry 5 is
    // used and the cursor returns to 0, so the oldest text is the one reused.
    auto e = static_cast<size_t>(currentInuseItemText) % itemTextObjects.size();
    if (e < itemNameTexts.size() && itemNameTexts[e])
        itemNameTexts[e]->setText(itemName);
    if (GameObject* entry = itemTextObjects[e].get()) {
        // The entry is moved while off, so that whatever starts with its switch-on starts from the
        // new place.
        entry->SetActive(false);
        PlaceOverWorld(entry, position);
        entry->SetActive(true);
    }
    currentInuseItemText = static_cast<int>((e + 1) % itemTextObjects.size());
}

void UIInGame::PlaceOverWorld(GameObject* entry, Vector3 world) {
    auto* rect = dynamic_cast<RectTransform*>(entry->transform());
    auto* canvas = rect ? dynamic_cast<RectTransform*>(transform()) : nullptr;
    Camera* camera = Camera::main();
    Vector2Int screen = Device::ScreenSize();
    // Without a canvas, a camera or a screen size the entry keeps its old position, and the caller
    // still shows it.
    if (!canvas || !camera || screen.x <= 0 || screen.y <= 0)
        return;
    Vector3 at = camera->WorldToScreenPoint(world);
    Rect area = canvas->rect();
    // Canvas units for each screen pixel. On a canvas 1080 wide and a screen of 540 pixels this is
    // 2: a point at pixel 100 lies at 200, and an entry 300 wide starts at 50. The clamp needs an
    // entry no wider than the canvas, or its bounds would cross.
    Vector2 perPixel{area.width / static_cast<float>(screen.x), area.height / static_cast<float>(screen.y)};
    Vector2 size = rect->sizeDelta();
    // Centred on the point but whole on the screen, and with its rise clear of the wave banner, where
    // the wave number and the rating are read.
    float x = std::clamp(at.x * perPixel.x - size.x / 2, 0.f, area.width - size.x);
    float y = at.y * perPixel.y;
    if (auto* banner = waveBanner ? dynamic_cast<RectTransform*>(waveBanner->transform()) : nullptr) {
        // The entry sweeps from y up to y plus its height and its rise; if that meets the banner's
        // band, it is lowered until the sweep ends at the band's lower edge. With a band from 1000
        // to 1200, a height of 60 and a rise of, say, 100, a y of 900 becomes 840.
        Rect band = banner->screenRect();
        float bottom = band.y * perPixel.y, top = (band.y + band.height) * perPixel.y;
        if (y < top && y + size.y + FloatingText::kRise > bottom)
            y = bottom - size.y - FloatingText::kRise;
    }
    rect->setAnchoredPosition({x, y});
}

void UIInGame::SetTextStyleItemText(std::string_view key) {
    if (itemNameTexts.empty())
        return;
    size_t n = itemNameTexts.size();
    // The cursor has already moved on, so the entry last shown is one behind it. Adding n before
    // taking 1 keeps the unsigned value from wrapping: with six entries, cursor 0 gives 5. This
    // holds only while both item lists have the same length.
    size_t last = (static_cast<size_t>(currentInuseItemText) + n - 1) % n;
    if (UILocalization* localization = UILocalization::Instance(); localization && itemNameTexts[last])
        localization->SetStyleText(key, itemNameTexts[last].get());
}

// Tells the quest data as well as the overlay, whereas ShieldBreak changes the overlay alone.
void UIInGame::ShieldOn() {
    SetActive(shieldUI, true);
    QuestDataCollection::EnableShield();
}

void UIInGame::ShieldOff() {
    SetActive(shieldUI, false);
    QuestDataCollection::DisableShield();
}

void UIInGame::ShieldBreak(bool sbreak) {
    // The overlay is a plain label: a break shows it off, a restart shows it again.
    SetActive(shieldUI, !sbreak);
}

void UIInGame::OverloadOn() {
    SetActive(overloadUI, true);
}

void UIInGame::OverloadOff() {
    SetActive(overloadUI, false);
}

void UIInGame::SetBossPhases(int phaseCount) {
    if (!bossHealthBar)
        return;
    // A count of zero or less empties the bar; the layout loop then does not run, so nothing is
    // divided by zero.
    const size_t count = phaseCount > 0 ? static_cast<size_t>(phaseCount) : 0;
    while (bossHealthPhases.size() > count) {
        // Destroying the cell, not just the fill, takes the empty back away too.
        if (Image* fill = bossHealthPhases.back().get())
            Destroy(fill->transform()->parent()->gameObject());
        bossHealthPhases.pop_back();
    }
    Transform* bar = bossHealthBar->transform();
    while (bossHealthPhases.size() < count)
        bossHealthPhases.emplace_back(AddBossPhaseCell(bar, bossHealthPhases.size()));
    const auto n = static_cast<float>(count);
    // Cells that were kept are laid out again as well, since their share depends on the count:
    // with four phases, cell 1 spans 0.25 to 0.5 of the width. Their fill amounts are left as they
    // were; ShowBossHealthBar with isReset refills them.
    for (size_t i = 0; i < count; ++i) {
        auto* cell = static_cast<RectTransform*>(bossHealthPhases[i]->transform()->parent());
        cell->setAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
        cell->setOffsetMin(kBossCellInset);
        cell->setOffsetMax(-kBossCellInset);
    }
}

// The two flags are independent: a reset also refills a hidden bar, and isShow false does not hide
// it, which is left to HideBossHealthBar.
void UIInGame::ShowBossHealthBar(bool isShow, bool isReset) {
    if (isShow)
        SetActive(bossHealthBar, true);
    if (isReset)
        for (const auto& phase : bossHealthPhases)
            if (phase)
                phase->setFillAmount(1);
}

void UIInGame::HideBossHealthBar() {
    SetActive(bossHealthBar, false);
}

void UIInGame::SetBossHealth(int index, float healthPercent) {
    // The bar has a cell for each phase of its boss; any other index has nothing to show.
    if (index < 0 || static_cast<size_t>(index) >= bossHealthPhases.size())
        return;
    // Despite its name the value is a fraction, passed on as the fill amount: 0.25 leaves a
    // quarter, and 1 is what a reset sets.
    if (Image* phase = bossHealthPhases[static_cast<size_t>(index)].get())
        phase->setFillAmount(healthPercent);
}

void UIInGame::SwitchShipButton() {
    GameController* match = GameController::Instance();
    // Does nothing while there is no match or no player ship.
    if (ShipController* ship = match ? match->PlayerShip() : nullptr)
        ship->ChangeShip(true);
}

void UIInGame::Back() {
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::HOME);
}
