/*
 * Resizes a simulated screen and checks the reference resolution and width-or-height match that
 * the scaler gives its canvas. The screen metrics are registered as a world service before the
 * canvas and scaler are created, and one frame is enough for a new size to take effect.
 */
#include "engine/camera/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "game/screens/CanvasReferenceScaler.h"

#include "tests/game/core/GameFixture.h"

namespace {

class ReferenceScaler : public fftest::GameFixture {
  protected:
    ReferenceScaler() {
        world->SetService(&screen);
        canvas = ff::ui::CreateCanvas(*world, "Canvas");
        scaler = canvas->gameObject().AddComponent<game::CanvasReferenceScaler>();
    }
    ff::ScreenMetrics screen;
    ff::ui::Canvas* canvas = nullptr;
    game::CanvasReferenceScaler* scaler = nullptr;
};

TEST_F(ReferenceScaler, TallScreensGrowTheReferenceHeightOthersMatchTheHeightAgainOnResize) {
    struct Case {
        glm::vec2 screen;
        float height;
        float match;
    };
    // The dividing line is the ratio 1920 / 1080, about 1.778, and equality counts as tall. 2400 /
    // 1080 gives 1080 * 2400 / 1080 = 2400 with match 0; 1900 / 1080 falls just short, so it keeps
    // 1920 with match 1.
    for (const Case c : {Case{{1080.f, 1920.f}, 1080.f * 1920.f / 1080.f, 0.f},
                         Case{{1080.f, 2400.f}, 2400.f, 0.f}, Case{{1080.f, 1900.f}, 1920.f, 1.f},
                         Case{{1920.f, 1080.f}, 1920.f, 1.f}, Case{{540.f, 960.f}, 1920.f, 0.f}}) {
        screen.size = c.screen;
        Frames(1);
        EXPECT_FLOAT_EQ(scaler->GetScreenReferenceResolution().x, 1080.f);
        EXPECT_NEAR(scaler->GetScreenReferenceResolution().y, c.height, 0.01f) << c.screen.y;
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match) << c.screen.y;
    }
}

}  // namespace
