/*
 * Tests the two on-screen movement controls together: a joystick that appears under the thumb and
 * a camera field that reports drag distances. Both share one screen, so the tests also check that
 * each touch stays with the control that took it. Every fixture call steps a frame of 1/60 s,
 * which matters because the camera field holds back movement during a short delay after the press.
 */
#include "engine/ui/FixedTouchField.h"
#include "engine/ui/FloatingJoystick.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/engine/ui/UiFixture.h"

namespace {

using uitest::UiWorld;

// The joystick area is the lower half of the screen; the camera field covers the whole screen
// behind it. The ring is 300 wide, so a knob offset of 150 is a full axis.
struct Controls {
    UiWorld ui;
    ff::ui::FixedTouchField* field = nullptr;
    ff::ui::FloatingJoystick* stick = nullptr;
    ff::ui::UIElement* ring = nullptr;
    ff::ui::UIElement* knob = nullptr;

    Controls() {
        ui.world.Build([&] {
            auto* fieldArea = ui.Box("touch", {540.f, 960.f}, {1080.f, 1920.f});
            field = fieldArea->gameObject().AddComponent<ff::ui::FixedTouchField>();
            // Created after the camera field and therefore in front of it: touches below y = 960
            // go to the joystick, those above to the field.
            auto* area = ui.Box("joystickArea", {540.f, 480.f}, {1080.f, 960.f});
            ring = ff::ui::CreateElement(ui.world, "ring", &area->gameObject());
            // The rest position, measured from the centre of the area. The ring has to return here
            // after a release.
            ring->anchoredPosition = {0.f, -200.f};
            ring->sizeDelta = {300.f, 300.f};
            knob = ff::ui::CreateElement(ui.world, "knob", &ring->gameObject());
            knob->sizeDelta = {100.f, 100.f};
            stick = area->gameObject().AddComponent<ff::ui::FloatingJoystick>();
            stick->background = ring->handle<ff::ui::UIElement>();
            stick->knob = knob->handle<ff::ui::UIElement>();
        });
    }
};

TEST(Joystick, AxesFollowTheDragWithinTheRing) {
    Controls c;
    EXPECT_FALSE(c.ring->gameObject().activeSelf()) << "hidden until touched";
    const glm::vec2 start{300.f, 400.f};
    c.ui.Down(1, start);
    EXPECT_TRUE(c.ring->gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(c.ring->canvasPosition(), start), 0.f, 1e-3f)
        << "the ring appears under the thumb";
    EXPECT_EQ(c.stick->Direction(), glm::vec2(0.f));

    struct Step {
        glm::vec2 offset;
        glm::vec2 axes;
    };
    // An axis is the drag offset divided by the ring's radius of 150, so 75 gives 0.5 and -30
    // gives -0.2. Longer offsets are shortened to length 1 with their direction kept: (-400, -400)
    // becomes -0.70711 on both axes.
    const Step steps[] = {
        {{75.f, 0.f}, {0.5f, 0.f}},
        {{0.f, -30.f}, {0.f, -0.2f}},
        {{0.f, 600.f}, {0.f, 1.f}},                  // far past the rim: clamped
        {{-400.f, -400.f}, {-0.70711f, -0.70711f}},  // diagonal: length 1, not 1 per axis
    };
    for (const Step& s : steps) {
        // Offsets count from the press point, not from the previous step. The diagonal after the
        // 600-unit drag only comes out right if the ring stays where the touch began.
        c.ui.MoveTo(1, start + s.offset);
        EXPECT_NEAR(c.stick->Horizontal(), s.axes.x, 1e-4f) << s.offset.x << "," << s.offset.y;
        EXPECT_NEAR(c.stick->Vertical(), s.axes.y, 1e-4f) << s.offset.x << "," << s.offset.y;
        // At full deflection the knob's centre sits on the ring's rim, 150 units out.
        EXPECT_NEAR(glm::distance(c.knob->anchoredPosition, s.axes * 150.f), 0.f, 1e-2f);
    }
    EXPECT_FALSE(c.field->Pressed()) << "the stick's touch is not a camera drag";

    c.ui.Up(1, start + glm::vec2(-400.f, -400.f));
    EXPECT_EQ(c.stick->Direction(), glm::vec2(0.f));
    EXPECT_FALSE(c.ring->gameObject().activeSelf());
    EXPECT_EQ(c.ring->anchoredPosition, glm::vec2(0.f, -200.f)) << "back at its rest";
    EXPECT_EQ(c.knob->anchoredPosition, glm::vec2(0.f));
}

TEST(Joystick, OverrideAppliesWhileNoThumbHoldsIt) {
    Controls c;
    // The override has length 5 and is brought down to length 1, giving (0.6, 0.8).
    c.stick->SetAxisOverride({3.f, 4.f});
    EXPECT_NEAR(c.stick->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(c.stick->Vertical(), 0.8f, 1e-5f);
    c.ui.Down(1, {500.f, 500.f});
    // 150 units to the left is exactly one radius, so the horizontal axis reads -1.
    c.ui.MoveTo(1, {350.f, 500.f});
    EXPECT_NEAR(c.stick->Horizontal(), -1.f, 1e-5f) << "a thumb wins over the override";
    c.ui.Down(2, {800.f, 300.f});
    c.ui.MoveTo(2, {800.f, 100.f});
    EXPECT_NEAR(c.stick->Horizontal(), -1.f, 1e-5f) << "a second thumb does not take it over";
    c.ui.Up(2, {800.f, 100.f});
    c.ui.Up(1, {350.f, 500.f});
    // The override was kept while the thumb held the stick and applies again without being set
    // anew.
    EXPECT_NEAR(c.stick->Vertical(), 0.8f, 1e-5f);
    c.stick->ClearAxisOverride();
    EXPECT_EQ(c.stick->Direction(), glm::vec2(0.f));

    // Hiding the stick mid-drag lets go.
    c.ui.Down(1, {500.f, 500.f});
    c.ui.MoveTo(1, {500.f, 700.f});
    // No touch-up is sent and no frame runs before the checks, so deactivating has to release the
    // stick by itself.
    c.stick->gameObject().SetActive(false);
    EXPECT_EQ(c.stick->Direction(), glm::vec2(0.f));
    EXPECT_FALSE(c.stick->held());
}

TEST(CameraField, TapShorterThanTheDelayNeverTurnsTheCamera) {
    Controls c;
    c.ui.Down(1, {500.f, 1500.f});
    EXPECT_TRUE(c.field->Pressed());
    glm::vec2 total(0.f);
    // Three frames make 3 / 60 = 0.05 s, still inside the delay.
    for (int i = 1; i <= 3; ++i) {  // 0.05 s of dragging
        c.ui.MoveTo(1, {500.f + 30.f * static_cast<float>(i), 1500.f});
        total += c.field->TouchDist();
    }
    c.ui.Up(1, {590.f, 1500.f});
    total += c.field->TouchDist();
    // These frames carry the clock past the delay, to show that the movement held back earlier is
    // not reported after the release.
    c.ui.Frame(5);
    total += c.field->TouchDist();
    EXPECT_FALSE(c.field->Pressed());
    EXPECT_EQ(total, glm::vec2(0.f));
}

TEST(CameraField, DragReportsAfterTheDelayWithScreenUpPositive) {
    Controls c;
    c.ui.Down(1, {500.f, 1500.f});
    std::vector<glm::vec2> reports;
    for (int i = 1; i <= 7; ++i) {
        c.ui.MoveTo(1,
                    {500.f + 10.f * static_cast<float>(i), 1500.f + 4.f * static_cast<float>(i)});
        reports.push_back(c.field->TouchDist());
    }
    // Frames 1 to 4 after the press lie within 0.08 s; frame 5 is past it and carries the
    // movement since the press; later frames carry their own movement.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[static_cast<std::size_t>(i)], glm::vec2(0.f)) << i;
    }
    // Five moves of (10, 4) add up to (50, 20). Frame 5 falls at 5 / 60 = 0.083 s, the first one
    // past 0.08 s.
    EXPECT_NEAR(reports[4].x, 50.f, 1e-3f);
    EXPECT_NEAR(reports[4].y, 20.f, 1e-3f) << "dragging up reads positive";
    EXPECT_NEAR(reports[5].x, 10.f, 1e-3f);
    EXPECT_NEAR(reports[6].y, 4.f, 1e-3f);
    c.ui.Frame();
    EXPECT_EQ(c.field->TouchDist(), glm::vec2(0.f)) << "held still";
    EXPECT_EQ(c.field->TouchDist(), glm::vec2(0.f)) << "reading twice in a frame is the same";
}

TEST(CameraField, FollowsItsOwnTouchWhenAnotherFingerLifts) {
    Controls c;
    c.ui.Down(0, {500.f, 400.f});   // thumb on the joystick
    c.ui.Down(1, {500.f, 1500.f});  // second finger on the camera field
    // Six still frames, 0.1 s, use up the delay, so the next move is reported as its own 20 units.
    c.ui.Frame(6);
    c.ui.Up(0, {500.f, 400.f});
    c.ui.MoveTo(1, {520.f, 1500.f});
    // Lifting touch 0 must not make the field switch pointers or jump; it goes on measuring touch
    // 1 from its last position, 20 units and then 10.
    EXPECT_EQ(c.field->PointerId(), 1);
    EXPECT_NEAR(c.field->TouchDist().x, 20.f, 1e-3f);
    c.ui.MoveTo(1, {530.f, 1500.f});
    EXPECT_NEAR(c.field->TouchDist().x, 10.f, 1e-3f);
}

}  // namespace
