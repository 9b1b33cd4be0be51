/*
 * Builds the battle-ground screen as one canvas with its counter, leave button, two booster
 * buttons and the start, revive and result popups. A single UIControllerIO on the canvas object
 * ties them together: the builders store handles in it to the parts it updates, and the buttons
 * call back into it. The listeners hold the controller by plain reference or pointer, which relies
 * on the buttons living under the object that owns it.
 */
#include "game/level/BattleGroundHud.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/UIControllerIO.h"
#include "game/level/UiKit.h"

#include <array>
#include <string>

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kPopup{0.16f, 0.18f, 0.32f, 0.96f};

// Makes the hidden body shared by the three popups. Callers fill it while it is inactive and keep
// its handle in the controller. As a raycast target the body itself takes presses that miss its
// buttons, so they don't reach what lies behind.
ff::GameObject* Popup(ff::World& w, ff::GameObject* c, const std::string& name, glm::vec2 size) {
    ff::ui::Image* popup = Panel(w, c, name, Center({0.f, 60.f}, size), kPopup, "", 48.f);
    popup->raycastTarget = true;
    PopIn(&popup->gameObject());
    popup->gameObject().SetActive(false);
    return &popup->gameObject();
}

// A booster button with its advert, stock and time badges and its progress fill.
void BuildBooster(ff::World& w, ff::GameObject* c, UIControllerIO& io, int id) {
    // The id is also the index into the controller's per-booster arrays, so it must fit their
    // size. Anything other than kSpeed is built as the power booster.
    const bool speed = id == UIControllerIO::kSpeed;
    const auto i = static_cast<std::size_t>(id);
    // The two buttons are stacked 480 - 300 = 180 apart; at a height of 150 that leaves a gap of
    // 30 between them.
    ff::ui::Button* b = ButtonWith(w, c, speed ? "BtnX2Speed" : "BtnX2Power",
                                   BottomRight({-40.f, speed ? 300.f : 480.f}, {220.f, 150.f}),
                                   speed ? kBlue : kPower, speed ? "bolt" : "power",
                                   speed ? "x2 Speed" : "x2 Power", 34.f);
    // Two capturing lambdas have unrelated types, so both are wrapped in std::function to give the
    // conditional a common one.
    b->AddListener(speed ? std::function<void()>([&io] { io.ButtonX2Speed(); })
                         : std::function<void()>([&io] { io.ButtonX2Power(); }));
    ff::GameObject* g = &b->gameObject();
    io.btnBooster[i] = b->handle<ff::ui::Button>();
    ff::ui::Image* fill =
        Panel(w, g, "Fill", BottomCenter({0.f, 0.f}, {220.f, 14.f}), kGreen, "", 0.f);
    fill->fillMethod = ff::ui::FillMethod::Horizontal;
    io.fillBooster[i] = fill->handle<ff::ui::Image>();
    // The advert and stock badges share one rectangle and would overlap if both were shown; the
    // controller chooses between them through the two handles.
    ff::ui::Image* ad =
        Panel(w, g, "IconAds", TopRight({10.f, 10.f}, {70.f, 50.f}), kGreen, "play", 12.f);
    io.objIconAdsBooster[i] = ad->gameObject().handle();
    ff::ui::Image* count =
        Panel(w, g, "IconCount", TopRight({10.f, 10.f}, {70.f, 50.f}), kPanel, "", 25.f);
    io.objIconCountBooster[i] = count->gameObject().handle();
    io.txtCountBooster[i] =
        Label(w, &count->gameObject(), "TxtCount", Fill(), "", 34.f)->handle<ff::ui::Text>();
    ff::ui::Image* time =
        Panel(w, g, "IconTime", TopCenter({0.f, 60.f}, {150.f, 56.f}), kPanel, "", 28.f);
    io.objIconTimeBooster[i] = time->gameObject().handle();
    io.txtTimeBooster[i] =
        Label(w, &time->gameObject(), "TxtTime", Fill(), "", 34.f)->handle<ff::ui::Text>();
    time->gameObject().SetActive(false);
}

void BuildStartPopup(ff::World& w, ff::GameObject* c, UIControllerIO& io) {
    ff::GameObject* p = Popup(w, c, "PopupBoosterStart", {860.f, 760.f});
    Label(w, p, "TxtTitle", TopCenter({0.f, -50.f}, {780.f, 90.f}), "Pick a booster", 64.f);
    const std::array<const char*, 3> names{"BtnStartPower", "BtnStartSpeed", "BtnStartNoBooster"};
    const std::array<const char*, 3> captions{"x2 Power", "x2 Speed", "No thanks"};
    // k picks the name, the caption, the row and the argument of ChooseBoosterStart, so the arrays
    // must stay in the order that method expects. Rows are 170 apart: k = 2 lands at -200 - 340 =
    // -540.
    for (int k = 0; k < 3; ++k) {
        // The first two choices get the play icon and a green button; the last, which declines,
        // stays plain.
        const bool ad = k < 2;
        ff::ui::Button* b =
            ButtonWith(w, p, names[k], TopCenter({0.f, -200.f - 170.f * k}, {560.f, 130.f}),
                       ad ? kGreen : kClear, ad ? "play" : "", captions[k], 50.f);
        // k is copied because the loop variable is gone by the time the button is pressed.
        b->AddListener([&io, k] { io.ChooseBoosterStart(k); });
    }
    io.objBoosterStart = p->handle();
}

void BuildRevivePopup(ff::World& w, ff::GameObject* c, UIControllerIO& io) {
    ff::GameObject* p = Popup(w, c, "PopupRevive", {820.f, 760.f});
    Label(w, p, "TxtTitle", TopCenter({0.f, -50.f}, {760.f, 90.f}), "Revive?", 64.f);
    ff::ui::Image* ring =
        Panel(w, p, "ImgFillRevive", Center({0.f, 90.f}, {220.f, 220.f}), kPower, "", 110.f);
    // A radial fill starting at the top lets the ring empty around the number like a clock as its
    // fill amount falls. Ring and number share the centre (0, 90) for this.
    ring->fillMethod = ff::ui::FillMethod::Radial360;
    ring->fillOrigin = ff::ui::FillOrigin::Top;
    io.imgFillRevive = ring->handle<ff::ui::Image>();
    io.txtTimeRevive = Label(w, p, "TxtTimeRevive", Center({0.f, 90.f}, {200.f, 120.f}), "5", 80.f)
                           ->handle<ff::ui::Text>();
    ff::ui::Button* yes = ButtonWith(w, p, "BtnRevive", BottomCenter({0.f, 190.f}, {520.f, 130.f}),
                                     kGreen, "play", "Revive", 52.f);
    // Capturing a reference parameter by reference binds to the controller itself, so the listener
    // stays valid after this builder returns.
    yes->AddListener([&io] { io.btnRevive(); });
    ff::ui::Button* no = ButtonWith(w, p, "BtnNoRevive", BottomCenter({0.f, 50.f}, {360.f, 90.f}),
                                    kClear, "", "No thanks", 40.f);
    no->AddListener([&io] { io.NoRevive(); });
    io.popupRevive = p->handle();
}

void BuildResultPopup(ff::World& w, ff::GameObject* c, UIControllerIO& io) {
    ff::GameObject* p = Popup(w, c, "PopupResult", {840.f, 800.f});
    io.txtKill = Label(w, p, "TxtKill", TopCenter({0.f, -60.f}, {760.f, 90.f}), "", 60.f)
                     ->handle<ff::ui::Text>();
    Panel(w, p, "IconGem", Center({-120.f, 90.f}, {140.f, 140.f}), kGem, "gem", 0.f);
    // Left-aligned so the amount starts beside the gem however many digits it has: the text box
    // begins at 80 - 140 = -60, close to the icon's right edge at -120 + 70 = -50.
    io.txtGemReward = Label(w, p, "TxtGemReward", Center({80.f, 90.f}, {280.f, 110.f}), "", 72.f,
                            kGem, true, ff::ui::TextAlignment::MiddleLeft)
                          ->handle<ff::ui::Text>();
    ff::ui::Button* claim =
        ButtonWith(w, p, "BtnClaimIO", BottomCenter({0.f, 200.f}, {560.f, 130.f}), kGreen, "play",
                   "Claim x2", 52.f);
    claim->AddListener([&io] { io.BtnClaim(); });
    ff::ui::Button* no = ButtonWith(w, p, "BtnNoThanksIO", BottomCenter({0.f, 50.f}, {360.f, 90.f}),
                                    kClear, "", "No thanks", 40.f);
    no->AddListener([&io] { io.BtnNotks(); });
    io.popupResult = p->handle();
}

}  // namespace

ff::GameObject* BuildBattleGroundHud(ff::World& w) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasIO");
    // Well under the input lock (190) and the advert canvas (200), so both cover this screen.
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    // Created before the widgets because every builder below writes its handles into it.
    auto* io = c->AddComponent<UIControllerIO>();

    ff::ui::Image* energy = Panel(w, c, "IconEnergyIO", TopLeft({40.f, -200.f}, {110.f, 110.f}),
                                  kEnergy, "energy", 0.f);
    io->iconEnergy =
        energy->gameObject().GetComponent<ff::ui::UIElement>()->handle<ff::ui::UIElement>();
    ff::ui::Image* kills =
        Panel(w, c, "KillCounter", TopCenter({0.f, -200.f}, {360.f, 110.f}), kPanel, "", 55.f);
    Label(w, &kills->gameObject(), "TxtKills", Center({-60.f, 0.f}, {200.f, 90.f}), "Kills", 44.f);
    io->txtEnemyKill = Label(w, &kills->gameObject(), "TxtEnemyKill",
                             Center({100.f, 0.f}, {120.f, 90.f}), "0", 56.f, kPower)
                           ->handle<ff::ui::Text>();
    ff::ui::Button* leave = ButtonWith(w, c, "BtnEndIO", TopRight({-40.f, -200.f}, {200.f, 110.f}),
                                       kPower, "close", "Leave", 40.f);
    // Here io is a local pointer and is copied; captured by reference it would dangle once this
    // function returns.
    leave->AddListener([io] { io->EndIO(); });

    BuildBooster(w, c, *io, UIControllerIO::kPower);
    BuildBooster(w, c, *io, UIControllerIO::kSpeed);
    BuildStartPopup(w, c, *io);
    BuildRevivePopup(w, c, *io);
    BuildResultPopup(w, c, *io);
    // The popups are hidden in their own right as well, so switching the canvas on later doesn't
    // open them.
    c->SetActive(false);
    return c;
}

}  // namespace game
