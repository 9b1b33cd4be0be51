/*
 * Builds the objects behind adverts: the services with the canvas an advert is drawn on, the clear
 * input lock, and the interstitial pacing with its countdown badge. Each builder creates its
 * widgets hidden and stores handles to them in the component that works with them. Stacking rests
 * on sort order, with the lock at 190 and the advert canvas at 200, so the two numbers must keep
 * that order.
 */
#include "game/level/AdsSetup.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/UiKit.h"
#include "game/screens/UIController.h"
#include "game/services/AdCard.h"
#include "game/services/AdManager.h"
#include "game/services/CheckInternetReconnect.h"
#include "game/services/InterAdsManager.h"
#include "game/world/AreaController.h"

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kCardCover{0.02f, 0.02f, 0.05f, 0.96f};
constexpr glm::vec4 kCardPanel{0.95f, 0.95f, 0.98f, 1.f};
constexpr glm::vec4 kCardInk{0.10f, 0.12f, 0.22f, 1.f};
constexpr glm::vec4 kBannerStrip{0.95f, 0.95f, 0.98f, 0.92f};

// The AdCard component sits on the canvas object, while the cover it is given as its card is a
// child. Hiding the cover therefore hides the panel, texts and button with it but leaves the
// component itself active.
void BuildCard(ff::World& w, ff::GameObject* c, AdCard& ad) {
    // The cover takes every press, so nothing beneath reacts while the advert is up.
    ff::ui::Image* cover = Panel(w, c, "AdCard", Fill(), kCardCover, "", 0.f);
    cover->raycastTarget = true;
    ff::GameObject* card = &cover->gameObject();
    ad.card = card->handle();
    ff::GameObject* panel =
        &Panel(w, card, "AdCardPanel", Center({0.f, 0.f}, {860.f, 1100.f}), kCardPanel, "", 48.f)
             ->gameObject();
    ad.txtKind = Label(w, panel, "TxtAdKind", TopCenter({0.f, -80.f}, {760.f, 110.f}), "Advert",
                       72.f, kCardInk)
                     ->handle<ff::ui::Text>();
    Label(w, panel, "TxtAdNotice", Center({0.f, 120.f}, {760.f, 200.f}),
          "A stand-in advert of the game's own: nothing from outside is shown.", 40.f, kCardInk,
          false);
    ad.txtCountdown =
        Label(w, panel, "TxtAdCountdown", Center({0.f, -80.f}, {760.f, 90.f}), "", 48.f, kCardInk)
            ->handle<ff::ui::Text>();
    ButtonWith(w, panel, "BtnCloseAd", BottomCenter({0.f, 80.f}, {420.f, 130.f}), kPower, "close",
               "Close", 50.f)
        ->AddListener([h = ad.handle<AdCard>()] {
            // The listener keeps a handle rather than a pointer, so a press that arrives after the
            // component is gone does nothing.
            if (h) {
                h->Close();
            }
        });
    card->SetActive(false);
}

// The strip is a sibling of the card's cover, not its child, so either can be shown without the
// other.
void BuildBanner(ff::World& w, ff::GameObject* c, AdCard& ad) {
    ff::ui::Image* strip =
        Panel(w, c, "AdBanner", BottomCenter({0.f, 0.f}, {1080.f, 70.f}), kBannerStrip, "", 0.f);
    Label(w, &strip->gameObject(), "TxtAdBanner", Fill(), "Banner advert (the game's own)", 32.f,
          kCardInk, false);
    ad.banner = strip->gameObject().handle();
    strip->gameObject().SetActive(false);
}

}  // namespace

AdManager* BuildAdManager(ff::World& world) {
    ff::GameObject* root = world.CreateObject("AdManager");
    root->AddComponent<AdNetworkManager>();
    auto* ads = root->AddComponent<AdManager>();
    root->AddComponent<CheckInternetReconnect>();
    // Above every screen and the toast.
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(world, "CanvasAdvert", root);
    // Higher than the input lock's 190, so the card's close button can still be pressed while the
    // lock is up.
    canvas->sortOrder = 200;
    auto* card = canvas->gameObject().AddComponent<AdCard>();
    BuildCard(world, &canvas->gameObject(), *card);
    BuildBanner(world, &canvas->gameObject(), *card);
    return ads;
}

void BuildInputLock(ff::World& world, UIController& ui) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(world, "CanvasLockControl", nullptr);
    canvas->sortOrder = 190;
    ff::ui::Image* lock =
        Panel(world, &canvas->gameObject(), "LockControl", Fill(), kClear, "", 0.f);
    lock->raycastTarget = true;  // it is there to take the presses
    // An active lock would take the presses meant for the screens below, so it has to start
    // hidden.
    lock->gameObject().SetActive(false);
    ui.objLockControl = lock->gameObject().handle();
}

// A null `canvasMain` leaves out just the badge: the pacing object and both links are set up
// before that check.
void BuildInterAdsManager(ff::World& world, ff::GameObject* canvasMain) {
    auto* pacing = world.CreateObject("InterAdsManager")->AddComponent<InterAdsManager>();
    // The areas ask the pacing for an advert on the way back from an activity.
    AreaController::links.showInterTrainingBack = [] {
        // The link captures nothing and looks the instance up at each call, so it follows
        // whichever pacing is current and does nothing while there is none.
        if (InterAdsManager::instance != nullptr) {
            InterAdsManager::instance->ShowInterTrainingBack();
        }
    };
    AreaController::links.showInterMiniGameBack = [] {
        if (InterAdsManager::instance != nullptr) {
            InterAdsManager::instance->ShowInterMiniGameBack();
        }
    };
    if (canvasMain == nullptr) {
        return;
    }
    ff::GameObject* badge =
        Node(world, canvasMain, "AdsBadge", TopCenter({0.f, -300.f}, {420.f, 80.f}));
    // Child 0 the fill, child 1 the seconds left, as the pacing expects.
    ff::ui::Image* fill = Panel(world, badge, "AdsBadgeFill", Fill(), kPower, "", 40.f);
    fill->fillMethod = ff::ui::FillMethod::Horizontal;
    Label(world, badge, "AdsBadgeSeconds", TopRight({-30.f, 0.f}, {80.f, 80.f}), "5", 44.f);
    // Added after the fill and the seconds so that their child indexes stay 0 and 1; a further
    // child belongs after them too.
    Label(world, badge, "AdsBadgeText", TopLeft({30.f, 0.f}, {300.f, 80.f}), "Advert in", 36.f,
          kWhite, true, ff::ui::TextAlignment::MiddleLeft);
    badge->SetActive(false);
    pacing->objAds = badge->handle();
}

}  // namespace game
