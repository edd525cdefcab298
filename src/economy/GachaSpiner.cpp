/*
 * Lays out a wheel of reward items, turns it to a drawn item and shows the same rewards in a
 * sliding panel. Start places the items and fills the lists; Spin_onClick draws an index, charges
 * the price and hands over to StartSpin, whose routine ends in SpinerFinish_CallBack. The flag
 * isEndSpining decides whether Update keeps resizing the items, and topItem holds the front index
 * from which the next turn is measured.
 */
#include "economy/GachaSpiner.h"

#include "core/OutGameSound.h"
#include "data/GameData.h"
#include "progression/actionquests/QuestMNG.h"
#include "shell/FaderScene.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {
constexpr float kDetailDrop = 234;
constexpr float kDetailSlideSeconds = 0.5f;
// Above the default maxScaleItem of 0.5, so the item that stops in front stands out from the rest.
constexpr float kFrontScale = 0.6f;
// The spin: a small wind-up, the long turn, a small settle.
constexpr float kWindUp = 10, kWindUpSeconds = 0.8f;
constexpr float kSettle = 2, kSettleSeconds = 0.4f;
constexpr float kTurnSeconds = 2;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}
} // namespace

void GachaSpiner::Start() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->StopSoundTrackHome();
    isEndSpining = false;
    isShowDetail = true;
    if (rewardDetailGroup) {
        // The panel's laid-out position counts as the open one; the hidden one is 234 lower.
        posToShowDetail = rewardDetailGroup->transform()->localPosition();
        posToHideDetail = posToShowDetail + Vector3{0, -kDetailDrop, 0};
    }
    // These states match isShowDetail = true, which the first toggle relies on.
    for (auto [part, shown] :
         {std::pair{&img_gacha_slot, false}, {&listViewBrief, false}, {&listViewDetail, true}})
        if (*part)
            (*part)->SetActive(shown);
    InitViewSpiner();
    SetContentListViewReward();
}

void GachaSpiner::InitViewSpiner() {
    // At 6.2 degrees, item 11 sits at 6.2 + 11 * 24 = 270.2 degrees, almost exactly at the bottom,
    // which is the front.
    transform()->setLocalRotationZ(firstAngle);
    transform()->setLocalPosition({0, 2.8f, 0});
    const Template* source = Templates::Load(objItem);
    for (int i = 0; i < static_cast<int>(listTypeItemInLoot.size()); ++i) {
        if (!source)
            break;
        GameObject* item = Instantiate(*source, transform());
        // Items go round counter-clockwise from the wheel's local x axis; fifteen steps of 24
        // degrees close the circle.
        float a = Radians(angleBetWeenItem * i);
        item->transform()->setLocalPosition({radius * std::cos(a), radius * std::sin(a), 0});
        int id = listTypeItemInLoot[i].id;
        // An id outside the sprite list leaves the template's own picture in place.
        if (auto* picture = item->GetComponent<SpriteRenderer>();
            picture && id >= 0 && id < static_cast<int>(listSpriteItem.size()))
            picture->setSprite(listSpriteItem[id]);
        // Pushed in step with listTypeItemInLoot, so one index means the same item in both lists.
        listItem.push_back(item);
        Log::Info("Gia tri value: {}", id + 1);
    }
}

void GachaSpiner::SetContentListViewReward() {
    for (int i = 0; i < static_cast<int>(listTypeItemInLoot.size()); ++i) {
        int id = listTypeItemInLoot[i].id;
        if (id < 0 || id >= static_cast<int>(listSpriteItem.size()))
            continue;
        // The detail list can take every item, the brief list just the first six; cells are
        // matched by child index, and items beyond the last cell are dropped.
        for (GameObject* list : {listViewDetail.get(), i <= 5 ? listViewBrief.get() : nullptr})
            if (list && i < list->transform()->childCount())
                if (auto* image = list->transform()->GetChild(i)->gameObject()->GetComponent<Image>())
                    image->setSprite(listSpriteItem[id]);
    }
}

float GachaSpiner::Depth(const GameObject* item) const {
    // The wheel leans back: the lower an item sits on screen, the nearer it is.
    Vector3 offset = item->transform()->position() - transform()->position();
    return offset.y * std::sin(Radians(kTiltDegrees));
}

void GachaSpiner::Update() {
    if (isEndSpining)
        return;
    for (const Ref<GameObject>& item : listItem) {
        if (!item)
            continue;
        // Cancels the wheel's turn, so the pictures stay upright while they travel round.
        item->transform()->setRotationZ(0);
        float z = Depth(item.get());
        // Items level with or behind the centre keep the base scale; nearer ones grow with depth.
        // An item 3 below the centre has depth -3 * sin 55°, about -2.46, and gets 0.3 + 0.82 *
        // 0.2, about 0.46.
        float s = z >= 0 ? baseScaleItem : baseScaleItem - z / radius * (maxScaleItem - baseScaleItem);
        item->transform()->setLocalScale({s, s, 1});
    }
}

void GachaSpiner::updateTopItem() {
    // Starting from 0 means that only items in front of the centre can win; if there are none,
    // topItem keeps its old value.
    float lowest = 0;
    for (int i = 0; i < static_cast<int>(listItem.size()); ++i)
        if (listItem[i] && Depth(listItem[i].get()) < lowest) {
            lowest = Depth(listItem[i].get());
            topItem = i;
        }
}

void GachaSpiner::RefreshUI() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    if (lb_gold)
        lb_gold->setText(std::to_string(keeper->Gold()));
    if (lb_dyamond)
        lb_dyamond->setText(std::to_string(keeper->Crystal()));
}

void GachaSpiner::Spin_onClick() {
    int count = static_cast<int>(listTypeItemInLoot.size());
    if (count < 2)
        return;
    // The added 1 keeps item 0 from ever being drawn, which is why at least two items are needed.
    int index = 1 + Random::Range(0, count - 1);
    Log::Info("rad value: {}", listTypeItemInLoot[index].id + 1);
    DataKeeper* keeper = GameData::Keeper();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!keeper || !player || keeper->Gold() < priceSpin)
        return;
    // The spin turns only once the wallet took its price.
    if (!player->AddGold(-priceSpin, true))
        return;
    RefreshUI();
    // StartSpin measures from topItem, so the front item has to be found before the wheel moves.
    updateTopItem();
    StartSpin(index);
}

void GachaSpiner::StartSpin(int index) {
    // Lets Update resize the items again, which also removes the enlarged scale of the last
    // winner.
    isEndSpining = false;
    if (img_gacha_slot)
        img_gacha_slot->SetActive(false);
    // With item 11 in front and item 3 drawn, this is 24 * 8 - 720 = -528, which carries item 3
    // from 78.2 degrees to 270.2, the place item 11 held.
    lastTurn = angleBetWeenItem * (topItem - index) - 720;
    StartRoutine(Turn(lastTurn));
}

Routine GachaSpiner::Turn(float degrees) {
    struct Step {
        float by, seconds;
    };
    // The three parts add up to the requested turn: for -528 they are +10, -540 and +2, so the
    // wheel swings 2 degrees too far and comes back.
    for (Step step : {Step{kWindUp, kWindUpSeconds}, Step{degrees - kWindUp - kSettle, kTurnSeconds},
                      Step{kSettle, kSettleSeconds}}) {
        float from = transform()->localRotationZ();
        for (float t = 0; t < step.seconds;) {
            co_await NextFrame();
            // Capping the time makes the last frame of a step land exactly on its end angle,
            // however long that frame took.
            t = std::min(step.seconds, t + Time::deltaTime());
            transform()->setLocalRotationZ(from + step.by * t / step.seconds);
        }
    }
    SpinerFinish_CallBack();
}

void GachaSpiner::SpinerFinish_CallBack() {
    // Set before the scaling below, because a running Update would overwrite the winner's size on
    // the next frame.
    isEndSpining = true;
    if (img_gacha_slot)
        img_gacha_slot->SetActive(true);
    updateTopItem();
    if (topItem < static_cast<int>(listItem.size()) && listItem[topItem])
        listItem[topItem]->transform()->setLocalScale({kFrontScale, kFrontScale, kFrontScale});
    if (QuestMNG* quests = QuestMNG::Instance())
        quests->ListenerQuestOutGame(ACTION_OUTGAME::GACHA);
}

void GachaSpiner::Toogle_detail_onClick() {
    if (!rewardDetailGroup)
        return;
    Transform* panel = rewardDetailGroup->transform();
    if (isShowDetail) {
        Ref<GachaSpiner> self = this;
        // The lists swap only after the slide down, so the detail list stays visible while it
        // moves. The Ref covers the wheel being destroyed before the tween ends.
        Tweens::LocalMove(panel, posToHideDetail, kDetailSlideSeconds).OnComplete([self] {
            if (!self)
                return;
            if (self->listViewBrief)
                self->listViewBrief->SetActive(true);
            if (self->listViewDetail)
                self->listViewDetail->SetActive(false);
        });
        if (imgArrow)
            imgArrow->transform()->setLocalRotationZ(0);
    } else {
        // On opening, the swap comes first, so the panel slides up already showing the detail
        // list.
        if (listViewDetail)
            listViewDetail->SetActive(true);
        if (listViewBrief)
            listViewBrief->SetActive(false);
        Tweens::LocalMove(panel, posToShowDetail, kDetailSlideSeconds);
        if (imgArrow)
            imgArrow->transform()->setLocalRotationZ(180);
    }
    isShowDetail = !isShowDetail;
}

void GachaSpiner::GoBackHome_OnCLick() {
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::HOME);
}
