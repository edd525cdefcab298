/*
 * Checks how LayerManager orders UI layers, using the real manager in a small scene. The fixture
 * registers four empty layer types as templates, loads a scene that holds the manager, then hands
 * it the template paths, a background and a navigator. The tests open layers with GetInstance and
 * Show and read back two orders: the place in the manager's stack, and the sibling index that
 * decides what is drawn in front. A popup is drawn last but leaves the stack order as it was.
 */
#include "core/ui/UIBuilder.h"
#include "shell/CoreTemplates.h"
#include "shell/LayerManager.h"
#include "shell/SingletonLayer.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Each type passes itself to the template, so each has a base class of its own and an instance
// separate from the others.
struct LayerA : SingletonLayer<LayerA> {};
struct LayerB : SingletonLayer<LayerB> {};
struct LayerC : SingletonLayer<LayerC> {};
struct LayerPopup : SingletonLayer<LayerPopup> {};

template <typename T> void RegisterLayer(const char* path) {
    // The second function supplies the root's transform, a RectTransform because the layer is laid
    // out inside a canvas; the first adds the layer component.
    Templates::Register(
        path, [](GameObject& root) { root.AddComponent<T>(); },
        [] { return std::make_unique<RectTransform>(); });
}

struct LayersTest : ::testing::Test {
    engine::testing::TestHost host;
    LayerManager* manager = nullptr;
    Ref<GameObject> background, navigator;

    LayersTest() {
        RegisterCoreTemplates();
        RegisterLayer<LayerA>("UI/Test/LayerA");
        RegisterLayer<LayerB>("UI/Test/LayerB");
        RegisterLayer<LayerC>("UI/Test/LayerC");
        RegisterLayer<LayerPopup>("UI/Test/LayerPopup");
        SceneManager::Register("Layers", [] {
            RectTransform* canvas = UIBuilder::Canvas("UICanvas");
            UIBuilder::Stretch("Layers", canvas)->gameObject()->AddComponent<LayerManager>();
        });
        // Loading runs the builder registered above, which creates the manager, so the manager can
        // be fetched and set up only after this call.
        host.LoadScene("Layers");
        manager = LayerManager::instance();
        manager->AddLayerTemplate<LayerA>("UI/Test/LayerA");
        manager->AddLayerTemplate<LayerB>("UI/Test/LayerB");
        manager->AddLayerTemplate<LayerC>("UI/Test/LayerC");
        manager->AddLayerTemplate<LayerPopup>("UI/Test/LayerPopup");
        background = UIBuilder::Stretch("bg_transparent", manager->transform())->gameObject();
        navigator = UIBuilder::Stretch("Navigator", manager->transform())->gameObject();
        manager->bg_transparent = background;
        manager->layerNavi = navigator;
    }

    // A, B, C opened in that order, each shown over the ones before.
    void OpenThree(LAYER_TYPE type) {
        LayerA::GetInstance()->Show(type);
        LayerB::GetInstance()->Show(type);
        LayerC::GetInstance()->Show(type);
    }
    static int Sibling(Component* c) { return c->transform()->GetSiblingIndex(); }
};
} // namespace

TEST_F(LayersTest, ShowingALowerLayerMovesItToTheTop) {
    OpenThree(LAYER_TYPE::OVERLAY_NAVIGATOR);
    LayerA* a = LayerA::GetInstance();
    LayerB* b = LayerB::GetInstance();
    LayerC* c = LayerC::GetInstance();
    // A is at the bottom with order 0 here. Showing it again moves it instead of adding a second
    // entry: B drops from 1 to 0, C from 2 to 1, and A takes 2.
    a->Show(LAYER_TYPE::OVERLAY_NAVIGATOR);

    EXPECT_EQ(b->sortStackOrder(), 0);
    EXPECT_EQ(c->sortStackOrder(), 1);
    EXPECT_EQ(a->sortStackOrder(), 2);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(Sibling(b), 0);
    EXPECT_EQ(Sibling(c), 1);
    EXPECT_EQ(background->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(navigator->transform()->GetSiblingIndex(), 3);
}

TEST_F(LayersTest, BelowTheNavigatorTheTabBarIsDrawnInFront) {
    OpenThree(LAYER_TYPE::BELOW_NAVIGATOR);
    LayerA* a = LayerA::GetInstance();
    a->Show(LAYER_TYPE::BELOW_NAVIGATOR);
    // A now goes in before the navigator, so it takes index 3 and pushes the navigator from 3 to
    // 4.
    EXPECT_EQ(Sibling(a), 3);
    EXPECT_EQ(navigator->transform()->GetSiblingIndex(), 4);
}

TEST_F(LayersTest, PopupsLeaveTheStackAloneAndRemovingTheTopShowsTheOneBelow) {
    OpenThree(LAYER_TYPE::OVERLAY_NAVIGATOR);
    LayerA::GetInstance()->Show(LAYER_TYPE::OVERLAY_NAVIGATOR);
    LayerPopup* popup = LayerPopup::GetInstance();
    popup->Show(LAYER_TYPE::POPUP);
    EXPECT_EQ(LayerA::GetInstance()->sortStackOrder(), 2);
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), manager->transform()->childCount() - 1);

    manager->RemoveLayer<LayerPopup>();
    EXPECT_EQ(LayerA::GetInstance()->sortStackOrder(), 2) << "removing a popup does not re-sort";

    manager->RemoveLayer<LayerA>();
    host.Step();
    LayerB* b = LayerB::GetInstance();
    LayerC* c = LayerC::GetInstance();
    EXPECT_EQ(b->sortStackOrder(), 0);
    EXPECT_EQ(c->sortStackOrder(), 1);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(manager->refStack().size(), 2u);

    // A has already left the stack, so this second removal must keep B and C in place.
    manager->RemoveLayer<LayerA>();
    EXPECT_EQ(manager->refStack().size(), 2u) << "removing a layer that is not open changes nothing";
    EXPECT_EQ(LayerManager::CreateLayer<LayerB>(), b) << "an open layer is returned, not made again";
}
