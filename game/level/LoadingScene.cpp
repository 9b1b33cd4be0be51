/*
 * Builds the start scene's single canvas: a full-screen background, the logo panel with its text
 * and the loading bar. LoadingManager sits on the canvas object and gets handles to the logo and
 * the bar's fill, so it can reach both while loading runs. The advert objects are built once the
 * canvas is complete.
 */
#include "game/level/LoadingScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/AdsSetup.h"
#include "game/level/UiKit.h"
#include "game/screens/CanvasReferenceScaler.h"
#include "game/services/LoadingManager.h"

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kBackground{0.10f, 0.12f, 0.22f, 1.f};

}  // namespace

void BuildLoadingScene(ff::World& world) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(world, "CanvasLoading");
    ff::GameObject* c = &canvas->gameObject();
    auto* loading = c->AddComponent<LoadingManager>();
    Panel(world, c, "Background", Fill(), kBackground, "", 0.f);
    ff::ui::Image* logo =
        Panel(world, c, "Logo", Center({0.f, 260.f}, {720.f, 300.f}), kPower, "", 60.f);
    Label(world, &logo->gameObject(), "TxtLogo", Fill(), "FLEXFORGE", 110.f);
    loading->logo = logo->gameObject().handle();
    const Bar bar =
        MakeBar(world, c, "LoadingBar", BottomCenter({0.f, 360.f}, {760.f, 56.f}), kEnergy);
    bar.label->text = "Loading...";
    loading->imgLoading = bar.fill->handle<ff::ui::Image>();
    BuildAdManager(world);
    // Called once the canvas is in the world, as at the end of the main scene.
    AddCanvasReferenceScalers(world);
}

}  // namespace game
