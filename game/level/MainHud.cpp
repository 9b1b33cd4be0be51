/*
 * Builds two canvases, the HUD and the toast, and hands out handles to their parts. Links go three
 * ways: UIController gets the canvas, touch field, joystick and shop button, UIControllerMain gets
 * the counters' icons, the bars and the fade, and the returned parts carry the buttons that other
 * builders wire up. Parts under ObjMain show and hide with it, while the touch field, shop button,
 * avatar marker and fade hang directly on the canvas and do not. The canvas handle is stored in
 * the UI root early, and the popup builders that run later depend on it.
 */
#include "game/level/MainHud.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FixedTouchField.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/level/UiKit.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/screens/WalletCounters.h"

namespace game {

using namespace uikit;

namespace {

// One HUD counter: a dark pill with its icon and amount; the pill is the test button.
template <typename Counter>
Counter* MakeCounter(ff::World& w, ff::GameObject* parent, const std::string& name, float x,
                     const char* icon, glm::vec4 colour, ff::Handle<ff::ui::Text> Counter::*label,
                     ff::Handle<ff::ui::UIElement>& iconOut) {
    ff::ui::Button* pill =
        ButtonWith(w, parent, name, TopLeft({x, -60.f}, {320.f, 96.f}), kPanel, "", "");
    ff::GameObject* o = &pill->gameObject();
    ff::ui::Image* iconImg = Panel(
        w, o, name + "Icon", {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {44.f, 0.f}, {92.f, 92.f}},
        colour, icon, 0.f);
    // The function already returns the counter, so the icon leaves through the reference. It is
    // handed out as a UIElement, the type of the caller's handle, instead of as an Image.
    iconOut = iconImg->gameObject().GetComponent<ff::ui::UIElement>()->handle<ff::ui::UIElement>();
    // The text stretches with the pill, 96 narrower and shifted 40 to the right. On the 320 wide
    // pill that gives 224 units from about 88 to 312, starting roughly where the icon ends at 90.
    ff::ui::Text* text =
        Label(w, o, name + "Text",
              {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-96.f, 0.f}}, "0", 50.f);
    auto* counter = o->AddComponent<Counter>();
    // The pointer to member picks the field to fill, so one template serves txtEnergy, txtPower
    // and txtGem although each counter class names its label differently.
    counter->*label = text->template handle<ff::ui::Text>();
    // The raw pointer relies on the counter and the button sharing one object; moving the counter
    // elsewhere would call for a handle here.
    pill->AddListener([counter] { counter->OnClickTest(); });
    return counter;
}

}  // namespace

// Order of creation is stacking order on the canvas: the touch field has to be made first and the
// fade last, or the field would take presses meant for the controls and the fade would not cover
// them.
MainHudParts BuildMainHud(ff::World& w, UIController& root) {
    MainHudParts parts;
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasMain");
    ff::GameObject* c = &canvas->gameObject();
    auto* mainScreen = c->AddComponent<UIControllerMain>();
    // Must be set before BuildOfferPopups runs, which returns without building anything when this
    // handle is empty.
    root.CanvasMain = c->handle();

    // The camera-drag field lies under everything else.
    ff::ui::Image* field = Panel(w, c, "TouchField", Fill(), kClear);
    // The panel is clear, but it still has to be a raycast target to receive the drags.
    field->raycastTarget = true;
    root.touch = field->gameObject()
                     .AddComponent<ff::ui::FixedTouchField>()
                     ->handle<ff::ui::FixedTouchField>();

    // The shared parent of most of the HUD. Both controllers hold it, so either can switch the
    // whole group with one object; anything that must stay up without the HUD belongs on the
    // canvas instead.
    ff::GameObject* objMain = Node(w, c, "ObjMain", Fill());
    root.objMain = objMain->handle();
    mainScreen->objMain = objMain->handle();

    // The joystick's touch area: the lower left of the screen.
    ff::ui::Image* stickArea = Panel(w, objMain, "JoystickArea",
                                     {{0.f, 0.f}, {0.62f, 0.42f}, {0.5f, 0.5f}, {}, {}}, kClear);
    // With zero offsets the anchors alone size the area, 62% of the width and 42% of the height on
    // any screen. Being a raycast target keeps touches here from reaching the camera field
    // beneath.
    stickArea->raycastTarget = true;
    ff::ui::Image* ring =
        Panel(w, &stickArea->gameObject(), "JoystickRing",
              BottomLeft({260.f, 300.f}, {320.f, 320.f}), {1.f, 1.f, 1.f, 0.28f}, "circle", 0.f);
    // A child of the ring, so moving the ring to a new place carries the knob along and the knob's
    // own position stays relative to the ring's centre.
    ff::ui::Image* knob = Panel(w, &ring->gameObject(), "JoystickKnob", Center({}, {140.f, 140.f}),
                                {1.f, 1.f, 1.f, 0.85f}, "circle", 0.f);
    auto* stick = stickArea->gameObject().AddComponent<ff::ui::FloatingJoystick>();
    stick->background =
        ring->gameObject().GetComponent<ff::ui::UIElement>()->handle<ff::ui::UIElement>();
    stick->knob = knob->gameObject().GetComponent<ff::ui::UIElement>()->handle<ff::ui::UIElement>();
    stick->visibleAtRest = true;
    root._joystick = stick->handle<ff::ui::FloatingJoystick>();

    // HUD counters across the top.
    ff::Handle<ff::ui::UIElement> icon;
    // One variable serves all three counters: each call overwrites it, so it has to be copied to
    // mainScreen before the next call. The pills are 320 wide and start at 30, 380 and 730, which
    // leaves gaps of 30.
    MakeCounter<EnergyManager>(w, objMain, "BtnTestEnergy", 30.f, "energy", kEnergy,
                               &EnergyManager::txtEnergy, icon);
    mainScreen->iconEnergy = icon;
    MakeCounter<PowerManager>(w, objMain, "BtnTestPower", 380.f, "power", kPower,
                              &PowerManager::txtPower, icon);
    mainScreen->iconPower = icon;
    MakeCounter<GemManager>(w, objMain, "BtnTestGem", 730.f, "gem", kGem, &GemManager::txtGem,
                            icon);
    mainScreen->iconGem = icon;

    // Map and body bars.
    Bar map = MakeBar(w, objMain, "MapProgress", TopCenter({0.f, -190.f}, {640.f, 44.f}), kGreen);
    // A bar comes back in three parts: the root shows or hides the whole bar, the fill carries the
    // progress and the label its text.
    mainScreen->objProgress = map.root->handle();
    mainScreen->imgFillProgress = map.fill->handle<ff::ui::Image>();
    mainScreen->txtProgress = map.label->handle<ff::ui::Text>();
    Bar body =
        MakeBar(w, objMain, "BodyProgress", TopCenter({0.f, -252.f}, {520.f, 34.f}), kPower, 26.f);
    mainScreen->objProgressBody = body.root->handle();
    mainScreen->imgFillProgressBody = body.fill->handle<ff::ui::Image>();
    mainScreen->txtProgressBody = body.label->handle<ff::ui::Text>();

    // Booster bars: each fill's parent is the bar shown while the booster runs.
    Bar skate =
        MakeBar(w, objMain, "SkateBar", TopLeft({30.f, -320.f}, {300.f, 30.f}), kBlue, 22.f);
    skate.label->text = "Skate";
    mainScreen->imgFillSkate = skate.fill->handle<ff::ui::Image>();
    Bar magnet = MakeBar(w, objMain, "MagnetBar", TopLeft({30.f, -366.f}, {300.f, 30.f}),
                         {0.85f, 0.35f, 0.95f, 1.f}, 22.f);
    magnet.label->text = "Magnet";
    mainScreen->imgFillMagnet = magnet.fill->handle<ff::ui::Image>();

    // Jump and dash, bottom right; the group hides while movement is locked.
    parts.btnMovement = Node(w, objMain, "BtnMovement", Fill());
    parts.jump = ButtonWith(w, parts.btnMovement, "BtnJump",
                            BottomRight({-70.f, 330.f}, {210.f, 210.f}), kGreen, "arrow", "");
    // The quarter turn makes an arrow drawn pointing right point up. It turns the whole button,
    // which keeps its outline because it is square.
    parts.jump->gameObject().transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    parts.dash = ButtonWith(w, parts.btnMovement, "BtnDash",
                            BottomRight({-330.f, 170.f}, {170.f, 170.f}), kBlue, "play", "");

    // Placed on the canvas and not under ObjMain, so hiding the HUD leaves it up. Its visibility
    // is controlled separately, through the handle that both controllers hold.
    ff::ui::Button* shop =
        ButtonWith(w, c, "BtnShop", TopRight({-40.f, -330.f}, {150.f, 150.f}), kGem, "gem", "");
    root.btnShop = shop->gameObject().handle();
    mainScreen->btnShop = root.btnShop;
    // The settings gear under the shop; it goes with the HUD during the mini-games.
    parts.setting = ButtonWith(w, objMain, "BtnSetting", TopRight({-40.f, -500.f}, {150.f, 150.f}),
                               {0.42f, 0.47f, 0.62f, 1.f}, "gear", "");

    // Where the training marker sits over the avatar.
    mainScreen->posCharacterMain = Node(w, c, "PosCharacterMain", Center({}, {10.f, 10.f}))
                                       ->GetComponent<ff::ui::UIElement>()
                                       ->handle<ff::ui::UIElement>();

    // The fade over every activity change: it also blocks presses while it is up.
    ff::ui::Image* fade = Panel(w, c, "Fade", Fill(), {0.02f, 0.02f, 0.05f, 1.f}, "", 0.f);
    fade->raycastTarget = true;
    auto* group = fade->gameObject().AddComponent<ff::ui::CanvasGroup>();
    group->SetAlpha(0.f);
    mainScreen->fadeChangeStatus = group->handle<ff::ui::CanvasGroup>();
    // Inactive as well as transparent, because the panel spans the screen and takes presses while
    // it is active. Whoever starts a fade has to activate it first.
    fade->gameObject().SetActive(false);

    // The toast lives on its own canvas above every screen.
    ff::ui::Canvas* toastCanvas = ff::ui::CreateCanvas(w, "CanvasToast");
    // Above the no-network notice, whose canvas uses 90, so a toast can still be read over that
    // cover.
    toastCanvas->sortOrder = 100;
    ff::GameObject* tc = &toastCanvas->gameObject();
    auto* noti = tc->AddComponent<NotiManager>();
    // Two empty nodes mark the ends of the toast's path. The text starts at the first, 120 above
    // the centre, and the second lies 300 higher, so moving the start means changing both the node
    // and the label.
    noti->posFrom = Node(w, tc, "ToastFrom", Center({0.f, 120.f}, {10.f, 10.f}))
                        ->GetComponent<ff::ui::UIElement>()
                        ->handle<ff::ui::UIElement>();
    noti->posTo = Node(w, tc, "ToastTo", Center({0.f, 420.f}, {10.f, 10.f}))
                      ->GetComponent<ff::ui::UIElement>()
                      ->handle<ff::ui::UIElement>();
    noti->txtDes = Label(w, tc, "ToastText", Center({0.f, 120.f}, {1000.f, 90.f}), "", 54.f)
                       ->handle<ff::ui::Text>();
    return parts;
}

}  // namespace game
