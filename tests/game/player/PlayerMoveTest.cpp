/*
 * Drives an avatar with joystick, key, button and pointer input, then compares its position,
 * facing, jump speed and camera angles with worked-out values. StartGame comes first in the tests;
 * input is then set and Frames lets the world react before anything is read. Distances and delays
 * are counted in frames of a sixtieth of a second, so Frames(30) is half a second. The walking
 * cases are a parameter table, while the orbit tests share a drag helper and a rotation check.
 */
#include "PlayerFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UIInputSystem.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <memory>

namespace fftest {
namespace {

TEST_F(PlayerTest, AreaActionRunsOnlyOnceTheJoystickIsReleased) {
    StartGame();
    // The counter is shared with the closure by value, so it outlives whichever copy of the action
    // is run.
    auto runs = std::make_shared<int>(0);
    auto arm = [&] {
        // Like an area's start action, it holds state and clears itself from the player first.
        avatar.controller->areaAction = [this, runs] {
            // Clearing the slot destroys the callable stored there, yet the increment still reads
            // a capture afterwards. That works only if the caller keeps its own copy of the action
            // alive until the call returns.
            avatar.controller->areaAction = nullptr;
            ++*runs;
        };
    };
    arm();
    joystick->SetAxisOverride({0.5f, 0.f});
    Frames(20);
    EXPECT_EQ(*runs, 0) << "never while the joystick is held";
    EXPECT_TRUE(buttons->activeSelf());
    joystick->ClearAxisOverride();
    Frames(1);
    EXPECT_EQ(*runs, 1);
    // Extra idle frames show that the action fired once and is not repeated while the stick stays
    // at rest.
    Frames(5);
    EXPECT_EQ(*runs, 1);

    // The first run emptied the slot, so the action has to be armed again. The stick is already
    // released here, which leaves the lock as the one thing holding it back.
    arm();
    avatar.move->lockMove = true;
    Frames(5);
    EXPECT_EQ(*runs, 1) << "not while movement is locked";
    EXPECT_FALSE(buttons->activeSelf());
}

struct WalkCase {
    float bodyScale;
    float cameraYaw;  // degrees; NAN for no camera
    glm::vec3 direction;
};

class Walking : public PlayerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, CoversGroundAndJumpsInProportionToTheBody) {
    const WalkCase c = GetParam();
    StartGame();
    // NAN compares unequal even to itself, so only isnan can recognise the cases without a camera.
    if (!std::isnan(c.cameraYaw)) {
        ff::GameObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<ff::Camera>();
        // The camera also looks 20 degrees down. That tilt must not leak into the walk: with yaw
        // 90, pushing the stick forward has to give exactly +X along the ground.
        cam->transform().SetEulerAngles({20.f, c.cameraYaw, 0.f});
    }
    avatar.body.node->transform().SetLocalScale(glm::vec3(c.bodyScale));
    const glm::vec3 from = avatar.root->transform().position();
    joystick->SetAxisOverride({0.f, 1.f});
    Frames(30);
    glm::vec3 moved = avatar.root->transform().position() - from;
    // Height is dropped so that vertical motion doesn't count as ground covered.
    moved.y = 0.f;
    // 20 units per second at scale 1, for half a second.
    EXPECT_NEAR(glm::length(moved), 10.f * c.bodyScale, 0.05f);
    // An avatar that never moved would make normalize return NaN, which fails this check too.
    EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(avatar.root->transform().forward(), c.direction), 1.f, 1e-4f)
        << "faces the way it walks";
    EXPECT_EQ(Anim().GetFloat("speedMove"), 1.f);

    joystick->ClearAxisOverride();
    Frames(2);
    EXPECT_EQ(Anim().GetFloat("speedMove"), 0.f);
    world->input().KeyEvent(ff::Key::Space, true);
    Frames(1);
    world->input().KeyEvent(ff::Key::Space, false);
    // The takeoff speed grows with the square root of the scale: sqrt(108), about 10.39, at scale
    // 1 and sqrt(324) = 18 at scale 3. It is read after a single frame, while it is still the
    // takeoff value.
    EXPECT_FLOAT_EQ(avatar.move->_verticalVelocity, std::sqrt(2.4f * 45.f * c.bodyScale));
}

INSTANTIATE_TEST_SUITE_P(BodyAndCamera, Walking,
                         ::testing::Values(WalkCase{1.f, NAN, {0.f, 0.f, 1.f}},
                                           WalkCase{3.f, NAN, {0.f, 0.f, 1.f}},
                                           WalkCase{1.f, 90.f, {1.f, 0.f, 0.f}}));

TEST_F(PlayerTest, DashCoversItsDistanceAndWaitsForItsCooldown) {
    StartGame();
    const glm::vec3 from = avatar.root->transform().position();
    avatar.move->DashBtn();
    // Twenty frames are a third of a second, longer than the 0.2 s dash, so the dash is over when
    // the distance is read. The tolerance allows for one frame more or less, 100 / 60 or about
    // 1.67 units.
    Frames(20);
    glm::vec3 moved = avatar.root->transform().position() - from;
    moved.y = 0.f;
    // 100 units per second for 0.2 s, straight ahead.
    EXPECT_NEAR(moved.z, 20.f, 100.f / 60.f + 0.01f);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);

    const glm::vec3 before = avatar.root->transform().position();
    avatar.move->DashBtn();
    Frames(20);
    EXPECT_NEAR(avatar.root->transform().position().z, before.z, 1e-3f) << "cooling down";
    // By now 90 frames, 1.5 s, have passed since the first dash, and the refused press in between
    // must not have restarted the wait.
    Frames(50);
    EXPECT_TRUE(avatar.move->canDash);

    avatar.move->DashBtn();
    avatar.move->SetEnabled(false);  // the avatar hidden mid-dash ends the dash
    avatar.move->SetEnabled(true);
    EXPECT_TRUE(avatar.move->canDash) << "and does not take the dash away for good";

    avatar.move->lockMove = true;  // as in training
    const glm::vec3 locked = avatar.root->transform().position();
    avatar.move->DashBtn();
    avatar.move->JumpBtn();
    Frames(20);
    // The dash was available again just before the lock, so only the lock can have stopped it. The
    // full 3D distance is used so that a jump would show up as well.
    EXPECT_NEAR(glm::distance(avatar.root->transform().position(), locked), 0.f, 1e-3f);
}

class CameraOrbit : public PlayerTest {
  protected:
    // A drag on the camera field that moves `delta` pixels (y up) after the tap delay.
    void Drag(glm::vec2 delta) {
        const glm::vec2 at{500.f, 500.f};
        // The mouse is put in place before the press, so the jump to the starting point isn't
        // counted as part of the drag.
        world->input().MouseMove(at);
        ff::ui::PointerEvent e;
        e.pointerId = ff::ui::UIInputSystem::kMousePointerId;
        e.position = at;
        touch->OnPointerDown(e);
        // Six frames, 0.1 s, outlast the tap delay; the tap test below holds for four and must not
        // turn the camera.
        Frames(6);
        // Input positions grow downwards, hence the flipped y. The event keeps its press position,
        // so the drag can only be read from the mouse.
        world->input().MouseMove(at + glm::vec2(delta.x, -delta.y));
        Frames(1);
        touch->OnPointerUp(e);
        Frames(1);
    }
    void ExpectFocus(float pitch, float yaw) {
        // The focus is pitched 30 degrees more than orbitPitch, so the limits -60 and 40 become
        // -30 and 70.
        const glm::quat want = ff::QuatFromEuler({pitch + 30.f, yaw, 0.f});
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored.
        EXPECT_NEAR(std::abs(glm::dot(avatar.camFocus->transform().rotation(), want)), 1.f, 1e-5f);
    }
};

TEST_F(CameraOrbit, PitchStopsAtItsLimitsAndYawWraps) {
    StartGame();
    struct Case {
        float yaw, pitch;
        glm::vec2 drag;
        float wantYaw, wantPitch;
    };
    // A pixel turns the camera by 0.1 degree, and dragging up lowers the pitch. A 1000 pixel drag
    // asks for 100 degrees and stops at -60 or 40. Yaw 359 plus 6 gives 365 and wraps to 5; -359
    // minus 6 wraps to -5, keeping its sign, not to 355.
    for (const Case& c :
         {Case{0.f, 0.f, {0.f, 1000.f}, 0.f, -60.f}, Case{0.f, 0.f, {0.f, -1000.f}, 0.f, 40.f},
          Case{359.f, 10.f, {60.f, 0.f}, 5.f, 10.f}, Case{-359.f, 10.f, {-60.f, 0.f}, -5.f, 10.f},
          Case{100.f, 0.f, {30.f, 50.f}, 103.f, -5.f}}) {
        avatar.move->orbitYaw = c.yaw;
        avatar.move->orbitPitch = c.pitch;
        Drag(c.drag);
        EXPECT_NEAR(avatar.move->orbitYaw, c.wantYaw, 1e-3f) << "from yaw " << c.yaw;
        EXPECT_NEAR(avatar.move->orbitPitch, c.wantPitch, 1e-3f) << "from yaw " << c.yaw;
        ExpectFocus(c.wantPitch, c.wantYaw);
    }
}

TEST_F(CameraOrbit, ATapShorterThanTheDelayLeavesTheCameraStill) {
    StartGame();
    const glm::quat before = avatar.camFocus->transform().rotation();
    ff::ui::PointerEvent e;
    e.pointerId = ff::ui::UIInputSystem::kMousePointerId;
    e.position = {500.f, 500.f};
    world->input().MouseMove(e.position);
    touch->OnPointerDown(e);
    for (int i = 1; i <= 4; ++i) {
        // The pointer travels 160 pixels during the hold, which would be 16 degrees if the delay
        // were ignored.
        world->input().MouseMove(e.position + glm::vec2(40.f * static_cast<float>(i)));
        Frames(1);
    }
    touch->OnPointerUp(e);
    // Movement after the release must not count either, even once the delay would have run out.
    world->input().MouseMove(e.position + glm::vec2(300.f));
    Frames(5);
    EXPECT_EQ(avatar.move->orbitYaw, 0.f);
    EXPECT_EQ(avatar.move->orbitPitch, 0.f);
    EXPECT_NEAR(std::abs(glm::dot(avatar.camFocus->transform().rotation(), before)), 1.f, 1e-6f);
}

}  // namespace
}  // namespace fftest
