/*
 * Checks the two small quest displays, the notice shown after a win and the progress row, on
 * objects built by hand. SetUp adds the managers for live time and texts and steps a few frames
 * before it creates the notice. The notice tests finish quests in the store and then ask for
 * content; the row test passes in a bare quest.
 */
#include "QuestFixture.h"

#include "core/LocalizationManager.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/content/SaveLoad.h"
#include "progression/quests/ItemQuestProgression.h"
#include "progression/quests/QuestInGame.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"

#include <set>

struct QuestNotices : QuestFixture {
    void SetUp() override {
        QuestFixture::SetUp();
        engine::GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
        engine::GameObject::Create("LocalizationManager")->AddComponent<Localization::LocalizationManager>();
        engine::GameObject::Create("UILocalization")->AddComponent<UILocalization>();
        host.Step(3);
        auto* go = engine::RectTransform::CreateObject("Notice", nullptr)->gameObject();
        notice = go->AddComponent<QuestInGame>();
        notice->questRequire = go->AddComponent<engine::Text>();
    }
    // Takes a position in the daily list, so the tests depend on the order in which the store
    // creates its quests. CheckStatus is what sets the finish flag; raising the progress alone
    // would not.
    void Finish(int daily) {
        IQuest& quest = *store().listDailyQuest[daily];
        quest.curProgress = quest.sumValQuest;
        quest.CheckStatus();
    }
    QuestInGame* notice = nullptr;
};

TEST_F(QuestNotices, AWinNamesOneFinishedQuestAndOnlyWhenThereIsOne) {
    EXPECT_FALSE(notice->SetContent());
    // A finished spending quest is not announced in a level.
    Finish(3);
    EXPECT_FALSE(notice->SetContent());
    Finish(2);
    Finish(4);
    std::set<std::string> named;
    // Thirty draws make a miss negligible: with two equally likely quests, one of them stays
    // unseen about once in 2^29 runs.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(notice->SetContent());
        named.insert(notice->questRequire->text());
    }
    EXPECT_EQ(named.size(), 2u) << "one of the two at random";
    EXPECT_TRUE(named.count("Clear waves in under 26 seconds")) << "the wave limit, whatever the target";
    // The saved file must match the store after the notices have been made, finish flags included.
    EXPECT_EQ(SaveLoad::LoadText(Static::strPathSavedData(), QuestKeeper::kFileName), store().GetQuestJson());
}

TEST_F(QuestNotices, AProgressRowShowsTheTargetOnBothSidesOnceFinishedAndNeverDividesByZero) {
    auto* go = engine::RectTransform::CreateObject("Row", nullptr)->gameObject();
    auto* row = go->AddComponent<ItemQuestProgression>();
    row->txt_prog = engine::RectTransform::CreateObject("Prog", go->transform())
                        ->gameObject()
                        ->AddComponent<engine::Text>();
    row->progSlider = engine::RectTransform::CreateObject("Bar", go->transform())
                          ->gameObject()
                          ->AddComponent<engine::Slider>();
    IQuest quest;
    quest.sumValQuest = 10;
    // More than the target on purpose: a finished quest shows 10/10 with a full bar, not 12/10.
    quest.curProgress = 12;
    quest.isFinish = true;
    row->SetContent(quest);
    EXPECT_EQ(row->txt_prog->text(), "10/10");
    EXPECT_FLOAT_EQ(row->progSlider->value(), 1);
    quest.isFinish = false;
    quest.curProgress = 2.5f;
    row->SetContent(quest);
    EXPECT_EQ(row->txt_prog->text(), "2.5/10");
    EXPECT_FLOAT_EQ(row->progSlider->value(), 0.25f);
    // With a target of 0 the share would be 2.5/0; the row has to show a full bar instead of
    // passing an infinite value on to the slider.
    quest.sumValQuest = 0;
    row->SetContent(quest);
    EXPECT_FLOAT_EQ(row->progSlider->value(), 1);
}
