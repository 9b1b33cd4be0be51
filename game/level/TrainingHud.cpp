/*
 * Builds the training screen in one pass: a full-screen tap button at the bottom, then the energy
 * cost, tap hint, End and Auto buttons, free-energy bubble and more-energy offer over it. The
 * screen component is created first, because the widgets store their handles in it and their
 * callbacks call its methods through a plain pointer. The hint, bubble and offer start hidden
 * separately from the canvas, so showing the canvas does not show them.
 */
#include "game/level/TrainingHud.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/UiKit.h"
#include "game/screens/UIController.h"
#include "game/training/UIControllerTrain.h"

namespace game {

using namespace uikit;

void BuildTrainingHud(ff::World& w, UIController& root) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasTraining");
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    auto* train = c->AddComponent<UIControllerTrain>();
    root.CanvasTraining = c->handle();

    // Anywhere on the screen speeds the exercise up; the buttons sit on top of it.
    ff::ui::Button* tap = ButtonWith(w, c, "BtnTapToSpeed", Fill(), kClear, "", "");
    tap->AddListener([train] { train->TapToSpeed(); });

    train->txtCostEnergy =
        Label(w, c, "TxtCost", TopCenter({0.f, -330.f}, {700.f, 80.f}), "Cost: 0", 54.f, kEnergy)
            ->handle<ff::ui::Text>();

    ff::GameObject* hint = Node(w, c, "TapToSpeed", Center({0.f, -420.f}, {420.f, 200.f}));
    Panel(w, hint, "TapIcon", Center({0.f, 40.f}, {130.f, 130.f}), kWhite, "tap", 0.f);
    Label(w, hint, "TapText", Center({0.f, -70.f}, {420.f, 70.f}), "Tap to train faster", 44.f);
    train->objTapToSpeed = hint->handle();
    // Hidden on its own; the screen reaches it through objTapToSpeed.
    hint->SetActive(false);

    ff::ui::Button* end =
        ButtonWith(w, c, "BtnEndTrain", BottomCenter({0.f, 120.f}, {360.f, 130.f}), kPower, "close",
                   "End", 52.f);
    end->AddListener([train] { train->EndTrain(); });
    train->btnHome = end->handle<ff::ui::Button>();

    ff::ui::Button* autoTap =
        ButtonWith(w, c, "BtnAutoTap", BottomRight({-40.f, 300.f}, {230.f, 110.f}), kBlue, "play",
                   "Auto", 40.f);
    autoTap->AddListener([train] { train->ButtonAutoTap(); });
    train->autoTap = autoTap->gameObject().handle();

    // The free-energy bubble flies through these points across the upper screen.
    const glm::vec2 path[] = {{-640.f, 300.f}, {-200.f, 520.f}, {260.f, 360.f}, {640.f, 560.f}};
    // The points are centred like the bubble, so their positions can be used for it directly. The
    // canvas reaches 540 units either side of its centre, so the path's ends at -640 and 640 lie
    // 100 beyond its edges.
    for (std::size_t i = 0; i < std::size(path); ++i) {
        train->posRandom.push_back(
            Node(w, c, "BubblePath" + std::to_string(i), Center(path[i], {10.f, 10.f}))
                ->GetComponent<ff::ui::UIElement>()
                ->handle<ff::ui::UIElement>());
    }
    // Starts at the first point of the path, to the left of the screen.
    ff::ui::Button* bubble = ButtonWith(w, c, "BtnFreeEnergy", Center(path[0], {220.f, 220.f}),
                                        kGreen, "energy", "", 40.f);
    bubble->AddListener([train] { train->ButtonFreeEnergy(); });
    // The negative offset hangs the label over the bubble's lower edge: it is 60 high, with 50
    // units below the edge and 10 above.
    train->txtEnergyBooster = Label(w, &bubble->gameObject(), "TxtFreeEnergy",
                                    BottomCenter({0.f, -50.f}, {300.f, 60.f}), "", 40.f)
                                  ->handle<ff::ui::Text>();
    train->freeEnergy =
        bubble->gameObject().GetComponent<ff::ui::UIElement>()->handle<ff::ui::UIElement>();
    bubble->gameObject().SetActive(false);

    // The more-energy offer: title, icon, amount, Watch and No thanks stacked top to bottom,
    // each clear of the next.
    ff::ui::Image* popup = Panel(w, c, "PopupMoreEnergy", Center({0.f, 60.f}, {840.f, 820.f}),
                                 {0.16f, 0.18f, 0.32f, 0.96f}, "", 48.f);
    ff::GameObject* p = &popup->gameObject();
    // Panel turns this off by default. Without it, taps on the card between its buttons would fall
    // through to the full-screen tap button.
    popup->raycastTarget = true;
    PopIn(p);
    // Measured from the bottom of the 820-high card, No thanks spans 50 to 140, Watch 200 to 330,
    // the amount 360 to 440, the icon 470 to 650 and the title 680 to 770. Check these spans when
    // changing a size.
    Label(w, p, "TxtTitle", TopCenter({0.f, -50.f}, {760.f, 90.f}), "Out of energy!", 64.f);
    Panel(w, p, "Icon", Center({0.f, 150.f}, {180.f, 180.f}), kEnergy, "energy", 0.f);
    train->txtEnergy =
        Label(w, p, "TxtEnergy", Center({0.f, -10.f}, {760.f, 80.f}), "", 56.f, kEnergy)
            ->handle<ff::ui::Text>();
    ff::ui::Button* more =
        ButtonWith(w, p, "BtnMoreEnergy", BottomCenter({0.f, 200.f}, {520.f, 130.f}), kGreen,
                   "play", "Watch", 52.f);
    more->AddListener([train] { train->ButtonMoreEnergy(); });
    ff::ui::Button* no = ButtonWith(w, p, "BtnNoThanks", BottomCenter({0.f, 50.f}, {360.f, 90.f}),
                                    kClear, "", "No thanks", 40.f);
    no->AddListener([train] { train->BtnNothankMoreEnegy(); });
    train->popupMoreEnergy = p->handle();
    p->SetActive(false);

    // Hidden last, once the whole screen is built and linked.
    c->SetActive(false);
}

}  // namespace game
