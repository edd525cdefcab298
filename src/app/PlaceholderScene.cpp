/*
 * Builds a demo scene in code: a camera, a few layers of sprites, and a canvas with texts, a bar,
 * a dial and buttons. Small helpers make one sprite, rectangle, label or button each, and
 * BuildPlaceholderScene puts them together. After that, a driver component moves the ship and
 * watches for the quit keys every frame, and the Play button resets the score text.
 */
#include "app/PlaceholderScene.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

using namespace engine;

namespace {
// Leaves on Escape or the back key, and lets the ship sway so a window shows the loop running.
class PlaceholderDriver : public Component {
public:
    // Set by BuildPlaceholderScene after the component is added, and tested before each use, so
    // Update does no harm without a ship.
    Ref<Transform> ship;
    void Update() override {
        if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back))
            Application::Quit();
        // The sine swings x between -1.5 and 1.5. The position is set outright and not added to,
        // so y must match the -4 the ship is created at, or it would jump on the first frame.
        if (ship)
            ship->setPosition({std::sin(Time::time()) * 1.5f, -4, 0});
    }
};

// The name serves twice: as the object's name and as the sprite the renderer is given.
GameObject* PlaceholderSprite(const char* name, Vector3 position, float scale, const char* layer) {
    auto* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>(name);
    sprite->setSortingLayerName(layer);
    return go;
}

// A UI rectangle anchored at one point of its parent.
RectTransform* Place(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size given is its own.
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return rt;
}

// The text fills its parent, so the parent's rectangle decides where it stands. Its object is
// named "Label" whatever the text, and BuildDemoCanvas finds the score by that name.
Text* Label(Transform* parent, const char* text, int size, TextAnchor alignment, Color color) {
    RectTransform* rt = RectTransform::CreateObject("Label", parent);
    rt->StretchToParent();
    auto* label = rt->gameObject()->AddComponent<Text>(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    // Labels lie over button images, so they are kept out of hit tests and leave the touch to the
    // button.
    label->raycastTarget = false;
    return label;
}

// Sets a size but no position: the layout group of the row it is put in does the placing. The
// image on the same object gives the button its colour and its area.
Button* MakeButton(Transform* parent, const char* name, const char* caption, Color color) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->setSizeDelta({180, 84});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    Label(rt, caption, 34, TextAnchor::MiddleCenter, Color::white())->fontStyle = FontStyle::Bold;
    return rt->gameObject()->AddComponent<Button>();
}

// The toolkit's demo: a title, a score, a filled bar and a dial, and a row of buttons, kept clear of
// the world sprites in the middle of the screen.
void BuildDemoCanvas() {
    RectTransform* root = RectTransform::CreateObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    // Anchors run from 0 to 1 across the parent, with y 1 at the top. Offsets from the top edge
    // are therefore negative to go down, and those from the bottom edge positive to go up.
    const Vector2 top{0.5f, 1}, bottom{0.5f, 0};

    Text* title = Label(Place("Title", root, top, {0, -70}, {600, 90}), "STARLANE", 64,
                        TextAnchor::MiddleCenter, Color::FromBytes(0x4f, 0xc3, 0xf7));
    title->fontStyle = FontStyle::Bold;
    Label(Place("Score", root, {0, 1}, {190, -150}, {340, 50}), "Score 12,345", 32, TextAnchor::MiddleLeft,
          Color::white());

    RectTransform* bar = Place("HealthBar", root, top, {0, -215}, {600, 36});
    bar->gameObject()->AddComponent<Image>()->color = Color::FromBytes(0x37, 0x47, 0x4f);
    RectTransform* fillRect = RectTransform::CreateObject("Fill", bar);
    fillRect->StretchToParent(4, 4, 4, 4);
    auto* fill = fillRect->gameObject()->AddComponent<Image>();
    fill->color = Color::FromBytes(0x66, 0xbb, 0x6a);
    // The fill amount works only on a Filled image; 0.65 shows 65 percent of the bar.
    fill->type = Image::Type::Filled;
    fill->setFillAmount(0.65f);

    RectTransform* dial = Place("Dial", root, {1, 1}, {-80, -150}, {80, 80});
    auto* dialImage = dial->gameObject()->AddComponent<Image>();
    dialImage->color = Color::FromBytes(0xff, 0xa7, 0x26);
    dialImage->type = Image::Type::Filled;
    dialImage->fillMethod = Image::FillMethod::Radial360;
    dialImage->fillOrigin = 2;
    dialImage->setFillAmount(0.75f);

    // The width fits the two buttons exactly: 180 + 40 + 180 = 400, with the spacing set below.
    RectTransform* row = Place("Buttons", root, bottom, {0, 70}, {400, 84});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    Button* play = MakeButton(row, "Play", "PLAY", Color::FromBytes(0x1e, 0x88, 0xe5));
    MakeButton(row, "Shop", "SHOP", Color::FromBytes(0xfb, 0x8c, 0x00));
    // The path leads through the "Score" rectangle to the text object inside it, so renaming
    // either breaks the lookup.
    Ref<Text> score = root->Find("Score/Label")->gameObject()->GetComponent<Text>();
    // The handler runs after this function has returned, so it holds its own copy of the Ref and
    // tests it before use.
    play->onClick.AddListener([score] {
        if (score)
            score->setText("Score 0");
    });
}
} // namespace

void BuildPlaceholderScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();

    // Scatters the stars without a random source, so each run looks the same. The remainders keep
    // x from -3.5 up to 3.5 and y from -6 up to 6: star 6 has x = 8.22 mod 7 - 3.5 = -2.28 and y =
    // 16.26 mod 12 - 6 = -1.74.
    for (int i = 0; i < 24; ++i)
        PlaceholderSprite("placeholder_star",
                          {std::fmod(i * 1.37f, 7.f) - 3.5f, std::fmod(i * 2.71f, 12.f) - 6, 0}, 1,
                          "Background");
    // Five enemies in a row centred on x 0: -2.4, -1.2, 0, 1.2 and 2.4.
    for (int i = 0; i < 5; ++i)
        PlaceholderSprite("placeholder_enemy", {-2.4f + i * 1.2f, 3, 0}, 1, "Enemy");
    auto* ship = PlaceholderSprite("placeholder_ship", {0, -4, 0}, 1, "Player");
    PlaceholderSprite("placeholder_coin", {1.5f, 0, 0}, 1, "Item");

    auto* driver = GameObject::Create("Placeholder")->AddComponent<PlaceholderDriver>();
    driver->ship = ship->transform();
    BuildDemoCanvas();
}
