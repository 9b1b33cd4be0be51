/*
 * Checks how anchors, pivots, size deltas, scale and rotation turn into canvas rectangles, and how
 * canvas points convert to window pixels, local points and world positions. The parameterised test
 * repeats one layout on several window sizes. The others cover a rotated element, an element
 * scaled to zero and a canvas placed in the world. Rectangles are read straight after properties
 * change, without stepping a frame, so the layout has to be current on every read.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using ff::ui::Rect;
using ff::ui::UIElement;

// Compares lower-left corner and size with a small float tolerance; `what` names the failing
// element in the output.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.05f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.05f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.05f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.05f) << what;
}

// A window size, the width/height match factor and the canvas size they should give. For 1440 x
// 3120 against 1080 x 1920, the width ratio is 1.3333 and the height ratio 1.625. Match 0 uses the
// first, giving a height of 3120 / 1.3333 = 2340; match 1 uses the second, giving a width of 1440
// / 1.625 = 886.15. Match 0.5 uses their geometric mean, about 1.472, giving 978.29 x 2119.62.
struct ScreenCase {
    glm::vec2 screen;
    float match;
    glm::vec2 canvasSize;
};
class LayoutOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// A corner badge, a stretched half-screen panel and a child of the scaled badge, at phone
// sizes that keep the width, keep the height, or blend the two.
TEST_P(LayoutOnScreens, AnchorsPivotsAndScaleFollowTheCanvas) {
    const ScreenCase c = GetParam();
    uitest::UiWorld ui(c.screen);
    ui.canvas->matchWidthOrHeight = c.match;
    const glm::vec2 s = ui.canvas->size();
    // These are assertions that stop the test, because the rectangles below are expressed in terms
    // of `s`.
    ASSERT_NEAR(s.x, c.canvasSize.x, 0.1f);
    ASSERT_NEAR(s.y, c.canvasSize.y, 0.1f);
    EXPECT_NEAR(ui.canvas->scaleFactor() * s.x, c.screen.x, 0.01f);

    UIElement* badge = ff::ui::CreateElement(ui.world, "badge", &ui.canvas->gameObject());
    // With anchors and pivot all at the top-right, the badge's own top-right corner sits at (s.x -
    // 20, s.y - 30). Taking off its 200 x 100 size gives the expected minimum.
    badge->anchorMin = badge->anchorMax = badge->pivot = {1.f, 1.f};
    badge->anchoredPosition = {-20.f, -30.f};
    badge->sizeDelta = {200.f, 100.f};
    ExpectRect(badge->canvasRect(), {s.x - 220.f, s.y - 130.f}, {200.f, 100.f}, "top-right badge");

    UIElement* panel = ff::ui::CreateElement(ui.world, "panel", &ui.canvas->gameObject());
    panel->anchorMin = {0.f, 0.f};
    panel->anchorMax = {1.f, 0.5f};
    // With split anchors, sizeDelta is added to the span between them: the width becomes s.x - 40,
    // leaving 20 on each side, and the height stays half the canvas.
    panel->sizeDelta = {-40.f, 0.f};
    panel->anchoredPosition = {0.f, 10.f};
    ExpectRect(panel->canvasRect(), {20.f, 10.f}, {s.x - 40.f, s.y / 2.f}, "stretched panel");

    // The pivot corner stays put while the size doubles to 400 x 200, so the minimum moves left
    // and down.
    badge->transform().SetLocalScale({2.f, 2.f, 1.f});
    ExpectRect(badge->canvasRect(), {s.x - 420.f, s.y - 230.f}, {400.f, 200.f},
               "scaled around its pivot");
    // The parent's scale applies to the child's offset as well as its size: 10 units become 20
    // from the badge's corner at (s.x - 420, s.y - 230), and 50 become 100.
    UIElement* dot = ff::ui::CreateElement(ui.world, "dot", &badge->gameObject());
    dot->anchorMin = dot->anchorMax = dot->pivot = {0.f, 0.f};
    dot->anchoredPosition = {10.f, 10.f};
    dot->sizeDelta = {50.f, 50.f};
    ExpectRect(dot->canvasRect(), {s.x - 400.f, s.y - 210.f}, {100.f, 100.f},
               "child of a scaled parent");

    // The badge keeps its distance from the top-right corner of the window in pixels scaled
    // by the canvas: its top edge is 30 canvas units below the window's top.
    const glm::vec2 topRight = ui.canvas->CanvasToScreen(badge->canvasRect().max());
    // Window y counts down from the top, so the distance below the top edge is the y value itself.
    EXPECT_NEAR(topRight.y, 30.f * ui.canvas->scaleFactor(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutOnScreens,
                         ::testing::Values(ScreenCase{{1080.f, 1920.f}, 0.f, {1080.f, 1920.f}},
                                           ScreenCase{{1440.f, 3120.f}, 0.f, {1080.f, 2340.f}},
                                           ScreenCase{{1440.f, 3120.f}, 1.f, {886.15f, 1920.f}},
                                           ScreenCase{{1440.f, 3120.f}, 0.5f, {978.29f, 2119.62f}},
                                           ScreenCase{{540.f, 960.f}, 0.f, {1080.f, 1920.f}}));

TEST(Layout, RotationCanvasPositionAndScreenRoundTrip) {
    uitest::UiWorld ui({540.f, 960.f});  // half size: one window pixel is two canvas units
    UIElement* e = ff::ui::CreateElement(ui.world, "e", &ui.canvas->gameObject());
    e->anchoredPosition = {100.f, -200.f};  // from the canvas centre
    e->sizeDelta = {200.f, 100.f};
    e->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    // The centre is (540 + 100, 960 - 200) = (640, 760). After the turn the box is 100 wide and
    // 200 tall around it, so the minimum is (590, 660).
    ExpectRect(e->canvasRect(), {590.f, 660.f}, {100.f, 200.f}, "a quarter turn swaps the sides");
    const glm::vec2 local = e->ScreenToLocal(e->LocalToScreen({80.f, -30.f}));
    EXPECT_NEAR(local.x, 80.f, 1e-3f);
    EXPECT_NEAR(local.y, -30.f, 1e-3f);
    const glm::vec2 centre = e->screenCenter();
    // The centre (640, 760) halves to x = 320, and y flips before halving: (1920 - 760) / 2 = 580.
    EXPECT_NEAR(centre.x, 320.f, 1e-3f);
    EXPECT_NEAR(centre.y, 580.f, 1e-3f);

    // Placing by canvas point moves the anchored position, whatever the parent's scale.
    UIElement* child = ff::ui::CreateElement(ui.world, "child", &e->gameObject());
    e->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    e->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    child->SetCanvasPosition({100.f, 100.f});
    EXPECT_NEAR(child->canvasPosition().x, 100.f, 1e-3f);
    EXPECT_NEAR(child->canvasPosition().y, 100.f, 1e-3f);
    // The child is anchored at its parent's centre, x = 640. Being 540 canvas units to the left
    // takes twice that in the parent's half-scaled units, so the result is -1080.
    EXPECT_NEAR(child->anchoredPosition.x, (100.f - 640.f) * 2.f, 1e-2f);
}

// An element scaled to nothing (an entry animation's first frame) covers no point and keeps
// every conversion finite.
TEST(Layout, CollapsedElementTakesNoPressAndStaysFinite) {
    uitest::UiWorld ui;
    int clicks = 0;
    auto* b = ui.CountingButton("b", {540.f, 960.f}, {200.f, 200.f}, &clicks);
    b->transform().SetLocalScale(glm::vec3(0.f));
    UIElement* child = ff::ui::CreateElement(ui.world, "child", &b->gameObject());
    child->SetCanvasPosition({10.f, 10.f});
    // Undoing a zero scale would mean dividing by zero; zero is expected here instead of infinity
    // or NaN.
    EXPECT_EQ(child->anchoredPosition, glm::vec2(0.f));
    EXPECT_EQ(child->ScreenToLocal({540.f, 960.f}), glm::vec2(0.f));
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(clicks, 0);
}

TEST(Layout, WorldSpaceCanvasIsCentredOnItsObject) {
    uitest::UiWorld ui;
    auto* tag = ff::ui::CreateCanvas(ui.world, "tag");
    tag->renderMode = ff::ui::RenderMode::WorldSpace;
    tag->referenceResolution = {200.f, 50.f};
    tag->transform().SetPosition({10.f, 3.f, 5.f});
    tag->transform().SetLocalScale(glm::vec3(0.01f));
    UIElement* bar = ff::ui::CreateElement(ui.world, "bar", &tag->gameObject());
    bar->Stretch();
    // A world canvas takes its size from the reference resolution and has its origin at the
    // centre, so the stretched bar runs from -100 to 100 and from -25 to 25.
    ExpectRect(bar->canvasRect(), {-100.f, -25.f}, {200.f, 50.f}, "world canvas rect");
    const glm::vec3 corner = tag->CanvasToWorld(bar->canvasRect().max());
    // The corner (100, 25) scaled by 0.01 is (1, 0.25), added to the object's position at (10, 3).
    EXPECT_NEAR(corner.x, 11.f, 1e-4f);
    EXPECT_NEAR(corner.y, 3.25f, 1e-4f);
    EXPECT_FLOAT_EQ(tag->scaleFactor(), 1.f);
}

}  // namespace
