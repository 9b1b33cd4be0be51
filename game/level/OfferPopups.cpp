/*
 * Builds the four offer popups on the main canvas and stores their handles in UIControllerMain,
 * which is how the rest of the game reaches them. Each popup is a dimmed backdrop carrying the
 * offer component, with a panel of heading, picture, text line and buttons on top. The chest,
 * magnet and skateboard offers share one template that hands the buttons to the component as
 * handles, while the map offer connects its buttons to the component's methods here. All of them
 * are left inactive.
 */
#include "game/level/OfferPopups.h"

#include "engine/core/World.h"
#include "game/level/UiKit.h"
#include "game/meta/PopupRvOffer.h"
#include "game/meta/PopupRvUnlockMap.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"

#include <type_traits>

namespace game {

using namespace uikit;

namespace {

// The texts of one offer, in the order the braced lists below give them. It holds bare pointers,
// so the strings must last until the popup is built; string literals do.
struct OfferLook {
    const char* name;     // "Chest" names PopupRvChest, BtnClaimChest, ...
    const char* title;    // the panel's heading
    const char* icon;     // its picture
    const char* benefit;  // the line under the picture
};

// The popup's panel with its heading, picture and benefit line; returns the panel.
ff::GameObject* OfferPanel(ff::World& w, ff::GameObject* popup, const OfferLook& look,
                           ff::ui::Text** benefit) {
    ff::ui::Image* panelImg = Panel(w, popup, std::string("Panel") + look.name,
                                    Center({}, {820.f, 900.f}), kPopupPanel, "", 48.f);
    panelImg->raycastTarget = true;
    ff::GameObject* panel = &panelImg->gameObject();
    PopIn(panel);
    Label(w, panel, std::string("TxtTitle") + look.name, TopCenter({0.f, -50.f}, {700.f, 100.f}),
          look.title, 64.f);
    Panel(w, panel, std::string("Img") + look.name, TopCenter({0.f, -180.f}, {260.f, 260.f}),
          kEnergy, look.icon, 0.f);
    *benefit = Label(w, panel, std::string("TxtReward") + look.name,
                     TopCenter({0.f, -470.f}, {700.f, 80.f}), look.benefit, 50.f);
    return panel;
}

// A dimmed backdrop over the main canvas with the offer's panel; hidden until shown.
ff::GameObject* OfferBackdrop(ff::World& w, ff::GameObject* canvas, const OfferLook& look) {
    ff::ui::Image* backdrop = Panel(w, canvas, std::string("PopupRv") + look.name, Fill(),
                                    {0.f, 0.f, 0.f, 0.55f}, "", 0.f);
    // Takes the presses that miss the panel, so the HUD behind an open offer does not react.
    backdrop->raycastTarget = true;
    return &backdrop->gameObject();
}

// The x is the button's centre measured from the panel's middle. At -190 and 190 the 340 wide
// buttons span -360 to -20 and 20 to 360, which leaves 40 between them and fits the 820 wide
// panel.
ff::ui::Button* OfferButton(ff::World& w, ff::GameObject* panel, const std::string& name, float x,
                            glm::vec4 colour, const char* icon, const char* caption) {
    return ButtonWith(w, panel, name, BottomCenter({x, 70.f}, {340.f, 130.f}), colour, icon,
                      caption, 46.f);
}

// T must have btnNothanks, btnClaim and btnFree as button handles. No listeners are added here;
// the component receives the buttons and nothing more.
template <typename T>
ff::GameObject* BuildFreeOffer(ff::World& w, ff::GameObject* canvas, const OfferLook& look) {
    ff::GameObject* popup = OfferBackdrop(w, canvas, look);
    auto* offer = popup->AddComponent<T>();
    ff::ui::Text* benefit = nullptr;
    ff::GameObject* panel = OfferPanel(w, popup, look, &benefit);
    const std::string n = look.name;
    offer->btnNothanks =
        OfferButton(w, panel, "BtnNothanks" + n, -190.f, kQuietButton, "", "No thanks")
            ->template handle<ff::ui::Button>();
    offer->btnClaim = OfferButton(w, panel, "BtnClaim" + n, 190.f, kGreen, "play", "Claim")
                          ->template handle<ff::ui::Button>();
    // Takes the same place as the claim button, so the two overlap completely if both are shown.
    offer->btnFree = OfferButton(w, panel, "BtnFree" + n, 190.f, kGreen, "", "Free")
                         ->template handle<ff::ui::Button>();
    // Resolved at compile time, so the magnet and skateboard types need no txtReward field. For
    // them the line keeps the fixed benefit text.
    if constexpr (std::is_same_v<T, PopupRvChest>) {
        offer->txtReward = benefit->template handle<ff::ui::Text>();
    }
    // Done last, when the component has all its links and the panel is complete.
    popup->SetActive(false);
    return popup;
}

// Uses the same panel as the free offers, but its text line becomes txtPowerRequire, which the
// component can fill with the power needed.
ff::GameObject* BuildUnlockMapOffer(ff::World& w, ff::GameObject* canvas) {
    const OfferLook look{"UnlockMap", "Open the next map", "lock", ""};
    ff::GameObject* popup = OfferBackdrop(w, canvas, look);
    auto* offer = popup->AddComponent<PopupRvUnlockMap>();
    ff::ui::Text* require = nullptr;
    ff::GameObject* panel = OfferPanel(w, popup, look, &require);
    offer->txtPowerRequire = require->handle<ff::ui::Text>();
    OfferButton(w, panel, "BtnNothanksUnlockMap", -190.f, kQuietButton, "", "No thanks")
        ->AddListener([h = offer->handle<PopupRvUnlockMap>()] {
            // The listener holds a handle, not a pointer, so a press after the component is
            // destroyed is ignored.
            if (h) {
                h->Nothank();
            }
        });
    OfferButton(w, panel, "BtnClaimUnlockMap", 190.f, kGreen, "play", "Open")
        ->AddListener([h = offer->handle<PopupRvUnlockMap>()] {
            if (h) {
                h->UnlockMap();
            }
        });
    popup->SetActive(false);
    return popup;
}

}  // namespace

// Requires BuildMainHud to have run on the same UI root, since that sets CanvasMain and adds
// UIControllerMain to it. If either is absent, nothing is built and the popup handles stay as they
// were.
void BuildOfferPopups(ff::World& w, UIController& ui) {
    if (!ui.CanvasMain) {
        return;
    }
    ff::GameObject* canvas = ui.CanvasMain.get();
    auto* main = canvas->GetComponent<UIControllerMain>();
    if (main == nullptr) {
        return;
    }
    // The first string names every object of the offer: "Chest" gives PopupRvChest, PanelChest,
    // ImgChest and BtnClaimChest. It must differ between offers to keep these names distinct.
    main->popupRvChest =
        BuildFreeOffer<PopupRvChest>(w, canvas, {"Chest", "Energy chest", "energy", ""})->handle();
    main->popupRvMagnet =
        BuildFreeOffer<PopupRvMagnet>(w, canvas, {"Magnet", "Magnet", "star", "Pickups fly to you"})
            ->handle();
    main->popupRvSkate = BuildFreeOffer<PopupRvSkateBoard>(
                             w, canvas, {"Skate", "Skateboard", "arrow", "Ride faster"})
                             ->handle();
    main->popupRvUnlockMap = BuildUnlockMapOffer(w, canvas)->handle();
}

}  // namespace game
