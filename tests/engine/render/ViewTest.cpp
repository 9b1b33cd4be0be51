/*
 * Pins down the camera conventions the renderer relies on. World points go through ProjectToScreen
 * and ViewProjection with a CameraView that is either filled in by hand or taken from the world's
 * main camera. The results are compared with known pixels, with clip-space depth limits and with
 * the Camera component's own projection, so the two paths cannot drift apart unnoticed.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraConvention, ForwardIsPlusZRightIsRightUpIsUp) {
    ff::CameraView cam;
    cam.position = {0, 0, 0};
    cam.rotation = glm::quat(1, 0, 0, 0);
    const glm::vec2 screen(540, 960);
    // A point on the view axis lands at half the screen, 540 / 2 and 960 / 2. The z result is the
    // distance along the view direction in world units, here 10, not a depth-buffer value.
    const glm::vec3 centre = ff::ProjectToScreen(cam, screen, {0, 0, 10});
    EXPECT_NEAR(centre.x, 270.f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(ff::ProjectToScreen(cam, screen, {1, 0, 10}).x, 270.f) << "+X shows on the right";
    EXPECT_GT(ff::ProjectToScreen(cam, screen, {0, 1, 10}).y, 480.f) << "+Y shows higher up";
    EXPECT_LT(ff::ProjectToScreen(cam, screen, {0, 0, -10}).z, 0.f) << "behind the camera";

    // Points in front land inside GL's depth range, nearer ones at smaller depth.
    const glm::mat4 vp = ff::ViewProjection(cam, 540.f / 960.f);
    // Dividing z by w gives normalised depth, which must stay between -1 and 1.
    const glm::vec4 nearP = vp * glm::vec4(0, 0, 1, 1);
    const glm::vec4 farP = vp * glm::vec4(0, 0, 100, 1);
    EXPECT_GT(nearP.z / nearP.w, -1.f);
    EXPECT_LT(nearP.z / nearP.w, farP.z / farP.w);
    EXPECT_LT(farP.z / farP.w, 1.f);
}

TEST(CameraConvention, MatchesTheCameraComponent) {
    ff::World w;
    ff::ScreenMetrics metrics;
    metrics.size = {540, 960};
    w.SetService(&metrics);
    auto* o = w.CreateObject("cam");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<ff::Camera>();
    camera->fieldOfView = 50.f;
    o->transform().SetPosition({3, 9, -7});
    o->transform().SetRotation(ff::QuatFromEuler({35, 20, 0}));

    const ff::CameraView fallback;
    const ff::CameraView view = ff::ViewFromMainCamera(w, fallback);
    EXPECT_EQ(view.position, o->transform().position());
    EXPECT_EQ(view.fieldOfView, 50.f);
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(4, 1, 6), glm::vec3(-5, 2, 12)}) {
        const glm::vec3 ours = ff::ProjectToScreen(view, metrics.size, p);
        const glm::vec3 theirs = camera->WorldToScreenPoint(p);
        // The component counts pixels from the top; the renderer from the bottom.
        EXPECT_NEAR(ours.x, theirs.x, 0.05f);
        // Subtracting from the screen height turns a top-down y into a bottom-up one before
        // comparing.
        EXPECT_NEAR(ours.y, metrics.size.y - theirs.y, 0.05f);
        EXPECT_NEAR(ours.z, theirs.z, 1e-3f);
    }

    o->SetActive(false);
    EXPECT_EQ(ff::ViewFromMainCamera(w, fallback).position, fallback.position)
        << "no shown camera: the given pose";
}

}  // namespace
