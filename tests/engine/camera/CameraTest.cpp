/*
 * Checks the camera's geometry directly, without stepping a frame: world points to window pixels,
 * pixels back to rays, and the matrices against both. The expected pixels are worked out by hand
 * from a 1080 by 1920 screen and a vertical field of view of 60 degrees, which the camera must
 * have by default. The choice of the main camera is checked as well.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

// A tagged camera at the origin looking along +Z, with the screen registered as a service before
// the camera is made.
struct CameraWorld {
    ff::World world;
    ff::ScreenMetrics screen{{1080.f, 1920.f}};
    ff::Camera* camera = nullptr;
    CameraWorld() {
        world.SetService(&screen);
        camera = world.CreateObject("Main Camera")->AddComponent<ff::Camera>();
        camera->gameObject().SetTag("MainCamera");
    }
};

void ExpectEachNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(Camera, WorldToScreenPointInFrontOfTheCamera) {
    CameraWorld w;
    // Half of the vertical field of view. At depth 10 the view reaches 10 * 0.577 = 5.77 units up,
    // which lands on pixel row 0.
    const float tanHalf = std::tan(glm::radians(30.f));
    // Width over height, 0.5625. At depth 5 the left edge is therefore 5 * 0.577 * 0.5625 = 1.62
    // units from the middle.
    const float aspect = 1080.f / 1920.f;
    ExpectEachNear(w.camera->WorldToScreenPoint({0.f, 0.f, 10.f}), {540.f, 960.f, 10.f}, 1e-3f,
                   "straight ahead is the centre");
    ExpectEachNear(w.camera->WorldToScreenPoint({0.f, 10.f * tanHalf, 10.f}), {540.f, 0.f, 10.f},
                   1e-2f, "top edge (window y grows down)");
    ExpectEachNear(w.camera->WorldToScreenPoint({-5.f * tanHalf * aspect, 0.f, 5.f}),
                   {0.f, 960.f, 5.f}, 1e-2f, "left edge");
    // The sign of z is how a caller tells that a point lies behind the camera.
    EXPECT_LT(w.camera->WorldToScreenPoint({0.f, 0.f, -3.f}).z, 0.f) << "behind";

    // Moved and turned to look along +X.
    w.camera->transform().SetPosition({0.f, 2.f, -10.f});
    w.camera->transform().SetEulerAngles({0.f, 90.f, 0.f});
    ExpectEachNear(w.camera->WorldToScreenPoint({7.f, 2.f, -10.f}), {540.f, 960.f, 7.f}, 1e-2f,
                   "turned camera");
    const glm::vec3 right = w.camera->WorldToScreenPoint({7.f, 2.f, -11.f});
    EXPECT_GT(right.x, 540.f) << "-Z is to the right when looking along +X";

    // A narrower window keeps the vertical field of view.
    w.screen.size = {540.f, 1920.f};
    // The new size counts at once. The middle column moves to 270, while a point 4.04 units up at
    // depth 7 still meets the top edge.
    ExpectEachNear(w.camera->WorldToScreenPoint({7.f, 2.f + 7.f * tanHalf, -10.f}),
                   {270.f, 0.f, 7.f}, 1e-2f, "after a resize");
}

TEST(Camera, RaysMatricesAndProjectionAgree) {
    CameraWorld w;
    w.camera->transform().SetPosition({3.f, 4.f, -6.f});
    w.camera->transform().SetEulerAngles({25.f, -40.f, 0.f});
    const glm::vec3 p{1.f, 1.5f, 2.f};
    const glm::vec3 s = w.camera->WorldToScreenPoint(p);
    ASSERT_GT(s.z, 0.f);

    const ff::CameraRay ray = w.camera->ScreenPointToRay({s.x, s.y});
    const glm::vec3 toP = p - ray.origin;
    // With a direction of unit length this is the sine of the angle between the ray and the line
    // to the point, so 0 means they run together.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toP)) / glm::length(toP), 0.f, 1e-4f)
        << "the ray through the point's pixel passes through the point";
    // A point on the near plane off the view axis is further from the camera than the plane
    // itself, hence the generous tolerance.
    EXPECT_NEAR(glm::distance(ray.origin, w.camera->transform().position()), 0.3f, 0.1f)
        << "starts on the near plane";

    const glm::vec4 clip = w.camera->ProjectionMatrix() * w.camera->ViewMatrix() * glm::vec4(p, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..1080 across; the row below flips y, since clip space grows upwards and
    // window rows grow downwards.
    EXPECT_NEAR((ndc.x + 1.f) * 540.f, s.x, 1e-2f);
    EXPECT_NEAR((1.f - ndc.y) * 960.f, s.y, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1.f);
    EXPECT_LT(clip.z / clip.w, 1.f);
}

TEST(Camera, MainPrefersTheTaggedShownCamera) {
    CameraWorld w;
    auto* other = w.world.CreateObject("radar")->AddComponent<ff::Camera>();
    EXPECT_EQ(ff::Camera::Main(w.world), w.camera);
    // Hiding the object and disabling the component both take a camera out of the choice. An
    // untagged one serves as the fallback, and with none left the answer is null.
    w.camera->gameObject().SetActive(false);
    EXPECT_EQ(ff::Camera::Main(w.world), other);
    other->SetEnabled(false);
    EXPECT_EQ(ff::Camera::Main(w.world), nullptr);
}

}  // namespace
