/*
 * Steps a whole world frame by frame and checks where the main camera ends up. A Rig wires a focus
 * object, a follow rig and a camera with its brain; a test changes the focus, the rig or a fixed
 * virtual camera, runs frames, then reads the real camera's transform and field of view. Nothing
 * reaches the camera until a frame is stepped, so each change is followed by Frames before it is
 * checked.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/FollowRig.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/engine/core/FrameHelpers.h"

#include <memory>

namespace {

using fftest::kFrame;

// A player focus node, a follow rig on it and the main camera with its brain.
struct Rig {
    ff::World world;
    ff::ScreenMetrics screen;
    std::unique_ptr<ff::CameraSystem> system;
    ff::GameObject* focus = nullptr;
    ff::FollowRig* follow = nullptr;
    ff::Camera* camera = nullptr;
    ff::CameraBrain* brain = nullptr;

    // systemFirst picks whether the camera system is built before the objects exist or after them.
    // Both orders must lead to the same view, so the system has to pick up cameras made before it
    // as well as after.
    explicit Rig(bool systemFirst = true) {
        world.SetService(&screen);
        if (systemFirst) {
            system = std::make_unique<ff::CameraSystem>(world);
        }
        focus = world.CreateObject("camFocus");
        focus->transform().SetPosition({0.f, 2.f, 0.f});
        follow = world.CreateObject("followCam")->AddComponent<ff::FollowRig>();
        follow->target = focus->handle();
        // Without damping the camera reaches its goal in a single frame, which lets tests compare
        // exact places. Tests about easing set their own values.
        follow->damping = glm::vec3(0.f);
        follow->distanceDamping = 0.f;
        auto* main = world.CreateObject("Main Camera");
        camera = main->AddComponent<ff::Camera>();
        brain = main->AddComponent<ff::CameraBrain>();
        if (!systemFirst) {
            system = std::make_unique<ff::CameraSystem>(world);
        }
    }
    // The system was built on the world, so it goes while the world and the screen service still
    // stand, whatever order the members are declared in.
    ~Rig() { system.reset(); }

    // Reads the real camera and not the follow rig, so blends and shake are part of the answer.
    glm::vec3 at() const { return camera->transform().position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
        }
    }
    // The default priority of 10 has to tie with the follow rig's own, which is left at its
    // default: the takeover test depends on the tie, and the 5 used further down on losing to it.
    // The field of view of 40 is narrower than the rig's, so it shows which view the camera
    // carries.
    ff::VirtualCamera* Fixed(glm::vec3 position, int priority = 10) {
        auto* v = world.CreateObject("fixed")->AddComponent<ff::VirtualCamera>();
        v->transform().SetPosition(position);
        v->priority = priority;
        v->fieldOfView = 40.f;
        return v;
    }
};

// The tolerance bounds the straight distance between the points, not each axis by itself.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.f, eps)
        << what << " (" << a.x << "," << a.y << "," << a.z << ")";
}

TEST(FollowRig, SitsBehindTheFocusAndOrbitsWithIt) {
    for (bool systemFirst : {true, false}) {
        Rig r(systemFirst);
        r.follow->cameraDistance = 8.f;
        r.Frames(1);
        ExpectNear(r.at(), {0.f, 2.f, -8.f}, 1e-4f, "behind along -Z");
        // The forward direction becomes about (0.87, -0.5, 0), so 8 units back from (0, 2, 0) puts
        // the camera near (-6.93, 6, 0), above the focus.
        r.focus->transform().SetEulerAngles({30.f, 90.f, 0.f});  // pitch down, yaw right
        r.Frames(1);
        const glm::vec3 fwd = r.focus->transform().forward();
        ExpectNear(r.at(), glm::vec3(0.f, 2.f, 0.f) - fwd * 8.f, 1e-4f, "orbited");
        EXPECT_GT(r.at().y, 2.f) << "pitching down lifts the camera";
        EXPECT_NEAR(glm::dot(r.camera->transform().forward(), fwd), 1.f, 1e-5f);
    }
}

TEST(FollowRig, DampedFollowDistanceEaseAndTeleportCut) {
    Rig r;
    r.follow->damping = {0.5f, 0.5f, 0.5f};
    r.follow->distanceDamping = 0.5f;
    r.follow->cameraDistance = 8.f;
    r.Frames(1);
    ExpectNear(r.at(), {0.f, 2.f, -8.f}, 1e-4f, "the first frame cuts");

    r.focus->transform().SetPosition({2.f, 2.f, 0.f});
    r.follow->cameraDistance = 12.f;
    r.Frames(1);
    // The focus moved 2 units, so after one frame the camera must have started but covered less
    // than half. The distance likewise grows from 8 towards 12 by less than 1.
    EXPECT_GT(r.at().x, 0.05f);
    EXPECT_LT(r.at().x, 1.f) << "trails the focus";
    EXPECT_GT(r.at().z, -9.f) << "backs off gradually";
    r.Frames(30);
    ExpectNear(r.at(), {2.f, 2.f, -12.f}, 0.05f, "settled after the damping time");

    // A jump of 198 units is cut to even with damping still at 0.5.
    r.focus->transform().SetPosition({200.f, 2.f, 0.f});
    r.Frames(1);
    ExpectNear(r.at(), {200.f, 2.f, -12.f}, 1e-3f, "a long jump cuts by itself");
    r.focus->transform().SetPosition({205.f, 2.f, 0.f});
    // Five units is short enough to be followed with damping, so the cut has to be asked for, and
    // before the frame that should show it.
    r.follow->Snap();
    r.Frames(1);
    ExpectNear(r.at(), {205.f, 2.f, -12.f}, 1e-3f, "a short one when asked");
}

TEST(CameraBrain, FixedCameraTakesOverWithABlendAndHandsBack) {
    Rig r;
    r.Frames(1);
    // Serves as the start of the first blend and the goal of the second; the focus stays still, so
    // the rig's place does not change in between.
    const glm::vec3 rigPos = r.at();
    auto* fixed = r.Fixed({10.f, 5.f, 0.f});
    r.Frames(1);
    EXPECT_EQ(r.brain->liveCamera(), fixed) << "same priority: the newest shown wins";
    EXPECT_TRUE(r.brain->isBlending());
    r.Frames(8);  // 0.15 s into the 0.3 s blend
    // Share of the way covered, 0 at the rig and 1 at the fixed camera. The wide limits of 0.3 and
    // 0.7 around the middle leave room for an eased curve.
    const float along = glm::distance(rigPos, r.at()) / glm::distance(rigPos, {10.f, 5.f, 0.f});
    EXPECT_GT(along, 0.3f);
    EXPECT_LT(along, 0.7f);
    // The field of view blends along with the position: halfway it has not yet come down to 40.
    EXPECT_GT(r.camera->fieldOfView, 40.f);
    r.Frames(12);
    ExpectNear(r.at(), {10.f, 5.f, 0.f}, 1e-4f, "blend done");
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40.f);

    // Hiding it hands back to the rig with the same blend, without a jump.
    fixed->gameObject().SetActive(false);
    glm::vec3 last = r.at();
    float biggestStep = 0.f;
    for (int i = 0; i < 25; ++i) {
        r.Frames(1);
        biggestStep = std::max(biggestStep, glm::distance(last, r.at()));
        last = r.at();
    }
    EXPECT_EQ(r.brain->liveCamera(), r.follow);
    ExpectNear(r.at(), rigPos, 1e-4f, "handed back");
    // Nine frames make 0.15 s, so the 0.3 s blend spans 18 frames and an even step would be about
    // 0.056 of the way. The limit of 0.2 allows for easing, while a cut would show up as 1.
    EXPECT_LT(biggestStep, 0.2f * glm::distance(rigPos, {10.f, 5.f, 0.f})) << "no jump";
}

// The brain keeps the Camera it found; a camera destroyed and made again on its object gets
// the view's field of view from the frame it is destroyed in.
TEST(CameraBrain, AReplacedCameraTakesTheView) {
    Rig r;
    r.Fixed({10.f, 5.f, 0.f});
    r.Frames(30);
    ASSERT_FLOAT_EQ(r.camera->fieldOfView, 40.f);
    // The object is reached through the camera, so this reference is taken before the camera is
    // destroyed.
    ff::GameObject& main = r.camera->gameObject();
    r.world.Destroy(r.camera);
    auto* fresh = main.AddComponent<ff::Camera>();
    // Set apart from 40, so that a 40 after the next frame can only have been written by the
    // brain.
    fresh->fieldOfView = 90.f;
    r.Frames(1);
    EXPECT_FLOAT_EQ(fresh->fieldOfView, 40.f);
}

TEST(CameraBrain, PriorityAndShowOrderDecide) {
    Rig r;
    r.Fixed({1.f, 0.f, 0.f}, 5);
    r.Frames(1);
    EXPECT_EQ(r.brain->liveCamera(), r.follow) << "lower priority never takes over";
    auto* high = r.Fixed({2.f, 0.f, 0.f}, 20);
    auto* tie = r.Fixed({3.f, 0.f, 0.f}, 20);
    r.Frames(1);
    EXPECT_EQ(r.brain->liveCamera(), tie);
    // Hiding and showing with no frame in between still counts as being shown anew, which puts
    // this camera ahead of the equal one made after it.
    high->gameObject().SetActive(false);
    high->gameObject().SetActive(true);
    r.Frames(1);
    EXPECT_EQ(r.brain->liveCamera(), high) << "shown again: newest";
    // With both gone, the camera of priority 5 is still there and still loses to the rig.
    r.world.Destroy(&high->gameObject());
    r.world.Destroy(&tie->gameObject());
    r.Frames(2);
    EXPECT_EQ(r.brain->liveCamera(), r.follow);
}

TEST(CameraBrain, NoiseGainShakesAroundTheRestingView) {
    Rig r;
    r.follow->cameraDistance = 8.f;
    // Runs 60 frames at the given gain and returns the mean distance from the resting place (0, 2,
    // -8). Damping is zero and the focus stands still, so any offset comes from the noise. The
    // largest offset is checked against the gain times the amplitude's length, with half as much
    // again to spare.
    auto averageOffset = [&](float gain) {
        r.follow->noiseAmplitudeGain = gain;
        float sum = 0.f, most = 0.f;
        for (int i = 0; i < 60; ++i) {
            r.Frames(1);
            const float d = glm::distance(r.at(), {0.f, 2.f, -8.f});
            sum += d;
            most = std::max(most, d);
        }
        const glm::vec3 a = r.follow->noisePositionAmplitude;
        EXPECT_LE(most, gain * glm::length(a) * 1.5f + 1e-4f) << "bounded by the amplitude";
        return sum / 60.f;
    };
    // Distances cannot be negative, so a mean of exactly 0 means that none of the 60 frames moved
    // the camera at all.
    EXPECT_EQ(averageOffset(0.f), 0.f);
    const float normal = averageOffset(1.f);
    const float strong = averageOffset(5.f);
    EXPECT_GT(normal, 0.005f);
    EXPECT_GT(strong, 3.f * normal);
    EXPECT_EQ(averageOffset(0.f), 0.f) << "gain back to 0 stops the shake";
}

}  // namespace
