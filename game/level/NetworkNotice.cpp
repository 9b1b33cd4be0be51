/*
 * Builds the no-network notice on a canvas of its own: a cover over the whole screen, two lines of
 * text and a button that reports to CheckInternet. That component sits on the cover itself and is
 * returned to the caller.
 */
#include "game/level/NetworkNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/level/UiKit.h"
#include "game/screens/CheckInternet.h"

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kCover{0.05f, 0.06f, 0.12f, 0.92f};

}  // namespace

CheckInternet* BuildNetworkNotice(ff::World& w) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasNoInternet");
    // Below the toast canvas, which uses 100.
    canvas->sortOrder = 90;
    // The cover takes every press while it shows, so nothing beneath reacts.
    ff::ui::Image* cover =
        Panel(w, &canvas->gameObject(), "NoticeNoInternet", Fill(), kCover, "", 0.f);
    cover->raycastTarget = true;
    ff::GameObject* notice = &cover->gameObject();
    // Hidden by scale and not by SetActive, so the object stays active and CheckInternet on it can
    // keep running while nothing shows.
    notice->transform().SetLocalScale(glm::vec3(0.f));
    auto* check = notice->AddComponent<CheckInternet>();
    Label(w, notice, "TxtNoInternet", Center({0.f, 160.f}, {900.f, 120.f}),
          "No internet connection", 64.f);
    Label(w, notice, "TxtNoInternetHint", Center({0.f, 40.f}, {900.f, 100.f}), "Connect to play on",
          40.f, kWhite, false);
    ButtonWith(w, notice, "BtnRetry", Center({0.f, -140.f}, {520.f, 130.f}), kGreen, "",
               "Play offline", 50.f)
        ->AddListener([h = check->handle<CheckInternet>()] {
            // The handle tests false once the component is gone, and the press then does nothing.
            if (h) {
                h->BtnRetry();
            }
        });
    return check;
}

}  // namespace game
