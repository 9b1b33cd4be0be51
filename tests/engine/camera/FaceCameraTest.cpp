/*
 * Checks that objects with a FaceCamera are turned when a frame is stepped, and that their
 * transforms are left unwritten when nothing relevant changed. In one mode an object takes over
 * the camera's own rotation, so only a turn of the camera matters; in the other it points at the
 * camera's position, so a move of either one does. Transform change counts reveal needless writes,
 * which a look at the rotation alone would miss.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/FaceCamera.h"
#include "engine/camera/FaceCameraSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/engine/core/FrameHelpers.h"

#include <vector>

namespace {

using fftest::kFrame;

// The facing system is built on the still empty world, so it has to find the camera and the facers
// that are made later.
struct FacingWorld {
    ff::World world;
    ff::FaceCameraSystem facing{world};
    ff::Camera* camera = nullptr;
    FacingWorld() {
        camera = world.CreateObject("Main Camera")->AddComponent<ff::Camera>();
        camera->gameObject().SetTag("MainCamera");
        camera->transform().SetPosition({0.f, 5.f, -10.f});
        camera->transform().SetEulerAngles({25.f, 30.f, 0.f});
    }
    ff::FaceCamera* Facer(glm::vec3 at, ff::FaceCamera::Mode mode,
                          ff::GameObject* parent = nullptr) {
        ff::FaceCamera* f = nullptr;
        // The lambda fills the local f by reference, so Build must have run it by the time it
        // returns. Position and mode are both set inside it.
        world.Build([&] {
            ff::GameObject* o = world.CreateObject("Facer", parent);
            o->transform().SetPosition(at);
            f = o->AddComponent<ff::FaceCamera>();
            f->mode = mode;
        });
        return f;
    }
    // Change counts in the order of the list given, so two results can be compared as a whole to
    // show that none of the transforms was written.
    std::vector<std::uint32_t> Changes(const std::vector<ff::FaceCamera*>& facers) const {
        std::vector<std::uint32_t> out;
        for (const ff::FaceCamera* f : facers) {
            out.push_back(f->transform().changeCount());
        }
        return out;
    }
};

// Checking up as well as forward pins down the roll too, so the whole rotation must match the
// camera's.
void ExpectAlongView(const ff::FaceCamera& f, const ff::Camera& camera) {
    EXPECT_NEAR(glm::dot(f.transform().forward(), camera.transform().forward()), 1.f, 1e-5f);
    EXPECT_NEAR(glm::dot(f.transform().up(), camera.transform().up()), 1.f, 1e-5f);
}

// Here forward points from the object to the camera. Roll is left open, as up is not checked.
void ExpectAtCamera(const ff::FaceCamera& f, const ff::Camera& camera) {
    const glm::vec3 toCamera =
        glm::normalize(camera.transform().position() - f.transform().position());
    EXPECT_NEAR(glm::dot(f.transform().forward(), toCamera), 1.f, 1e-5f);
}

TEST(FaceCamera, AlongTheViewTurnsOnlyWhenTheCameraTurns) {
    FacingWorld w;
    ff::GameObject* turned = w.world.CreateObject("Turned");
    // Every second facer hangs under this turned parent, so copying the camera's rotation into the
    // local rotation would leave those facing the wrong way.
    turned->transform().SetEulerAngles({0.f, 70.f, 10.f});
    std::vector<ff::FaceCamera*> facers;
    for (int i = 0; i < 100; ++i) {
        facers.push_back(w.Facer({i * 0.5f, 0.f, 3.f}, ff::FaceCamera::Mode::AlongView,
                                 i % 2 == 0 ? turned : nullptr));
    }
    w.world.Step(kFrame);
    for (const ff::FaceCamera* f : facers) {
        ExpectAlongView(*f, *w.camera);
    }

    const auto before = w.Changes(facers);
    w.camera->transform().SetPosition({4.f, 6.f, -12.f});
    // Two frames, so that a write put off until the frame after the move would be caught too.
    w.world.Step(kFrame);
    w.world.Step(kFrame);
    EXPECT_EQ(w.Changes(facers), before) << "a camera that only moves turns nobody";

    w.camera->transform().SetEulerAngles({10.f, -40.f, 0.f});
    w.world.Step(kFrame);
    EXPECT_NE(w.Changes(facers)[0], before[0]);
    for (const ff::FaceCamera* f : facers) {
        ExpectAlongView(*f, *w.camera);
    }
}

TEST(FaceCamera, ShownLaterTurnsAtOnceAndHiddenTurnsNot) {
    FacingWorld w;
    ff::FaceCamera* early = w.Facer({0.f, 0.f, 2.f}, ff::FaceCamera::Mode::AlongView);
    w.world.Step(kFrame);
    // Made after a frame has already run, with the camera not turning again: the facer must be
    // turned for being new, not because the view changed.
    ff::FaceCamera* late = w.Facer({1.f, 0.f, 2.f}, ff::FaceCamera::Mode::AlongView);
    w.world.Step(kFrame);
    ExpectAlongView(*late, *w.camera);

    early->gameObject().SetActive(false);
    // Compared exactly below, after the camera has turned away while this object is hidden.
    const glm::quat kept = early->transform().rotation();
    w.camera->transform().SetEulerAngles({0.f, 90.f, 0.f});
    w.world.Step(kFrame);
    EXPECT_EQ(early->transform().rotation(), kept) << "a hidden object is left alone";
    ExpectAlongView(*late, *w.camera);

    // The camera has not turned since the last frame, so being shown again must by itself be
    // enough to catch up.
    early->gameObject().SetActive(true);
    w.world.Step(kFrame);
    ExpectAlongView(*early, *w.camera);
}

TEST(FaceCamera, AtTheCameraFollowsEitherMoving) {
    FacingWorld w;
    ff::FaceCamera* tag = w.Facer({3.f, 1.f, 4.f}, ff::FaceCamera::Mode::AtCamera);
    w.world.Step(kFrame);
    ExpectAtCamera(*tag, *w.camera);

    // Taken once the tag already faces the camera; a frame that wrote even the same rotation as a
    // change would raise the count.
    const std::uint32_t still = tag->transform().changeCount();
    w.world.Step(kFrame);
    EXPECT_EQ(tag->transform().changeCount(), still) << "nothing moved, nothing written";

    tag->transform().SetPosition({-6.f, 0.f, 8.f});
    w.world.Step(kFrame);
    ExpectAtCamera(*tag, *w.camera);
    w.camera->transform().SetPosition({10.f, 2.f, 0.f});
    w.world.Step(kFrame);
    ExpectAtCamera(*tag, *w.camera);
}

}  // namespace
