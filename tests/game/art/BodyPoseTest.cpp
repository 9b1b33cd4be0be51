/*
 * Plays animator states on a body model and checks the bone rotations and hip positions that come
 * out. Make puts an Animator on a body object and builds a model under it; Frames then advances
 * the world, and the tests read the bones' local transforms through the model's BodyPose. The
 * checks range from single poses to timing against clip events and smoothness from frame to frame.
 * The last test calls the pose evaluation directly, without a body.
 */
#include "ArtFixture.h"

#include "engine/core/World.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyPose.h"
#include "game/art/PoseLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace fftest {
namespace {

using game::Bone;
using game::BoneIndex;
using game::kBoneCount;

// The angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
    // pushing acos out of its domain, which would give NaN. Rotations 90 degrees apart have a dot
    // product of about 0.707, whose acos is 45 degrees, and doubling gives 90.
    const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.f * std::acos(d));
}

class Posing : public ArtTest {
  protected:
    // The set name picks the animator controller, the number picks the body model. Calling it
    // again overwrites all four pointers, so a test that loops has to destroy the old body first.
    void Make(const std::string& set, int model = 2) {
        body = world.CreateObject("Body");
        anim = body->AddComponent<ff::Animator>(controller(set));
        root = game::BuildBodyModel(world, model, body);
        pose = root->GetComponent<game::BodyPose>();
    }
    std::array<glm::quat, kBoneCount> Rotations() const {
        std::array<glm::quat, kBoneCount> out{};
        for (std::size_t i = 0; i < kBoneCount; ++i) {
            // Local rotations, so a turning parent bone does not count as movement of its
            // children.
            out[i] = pose->bones[i]->transform().localRotation();
        }
        return out;
    }
    glm::vec3 Hips() const {
        return pose->bones[BoneIndex(Bone::Hips)]->transform().localPosition();
    }
    // The bend of the right elbow now.
    float Elbow() const {
        // Measured from the identity rotation, which stands for a straight arm; a turn about any
        // axis adds to it, not just the hinge.
        return AngleBetween(pose->bones[BoneIndex(Bone::LowerArmR)]->transform().localRotation(),
                            glm::quat(1.f, 0.f, 0.f, 0.f));
    }

    ff::GameObject* body = nullptr;
    ff::Animator* anim = nullptr;
    ff::GameObject* root = nullptr;
    game::BodyPose* pose = nullptr;
};

TEST_F(Posing, EveryClipOfEverySetHasAPoseOfItsOwn) {
    for (const auto& [name, set] : controllers()) {
        if (name == "punchbag") {
            continue;  // the bag swings; it is not a body
        }
        for (const ff::AnimatorState& state : set->states) {
            // An unknown clip quietly evaluates to the standing idle pose, as the last test here
            // shows, so a missing pose would raise no error in play. This check is what brings it
            // to light.
            EXPECT_TRUE(game::IsKnownClip(state.clip.name)) << name << ": " << state.clip.name;
        }
    }
}

TEST_F(Posing, DifferentStatesPutTheBonesInDifferentPlaces) {
    Make("player");
    anim->Play("Idle");
    Frames(30);
    const auto idle = Rotations();
    anim->Play("Exercise 1");  // lying on the bench, pressing
    Frames(30);
    const auto bench = Rotations();
    EXPECT_GT(AngleBetween(idle[BoneIndex(Bone::Hips)], bench[BoneIndex(Bone::Hips)]), 60.f);
    EXPECT_GT(AngleBetween(idle[BoneIndex(Bone::UpperArmR)], bench[BoneIndex(Bone::UpperArmR)]),
              45.f);
    EXPECT_GT(AngleBetween(idle[BoneIndex(Bone::LowerLegL)], bench[BoneIndex(Bone::LowerLegL)]),
              45.f);
}

TEST_F(Posing, RunningSwingsTheLegsAndStandingDoesNot) {
    Make("player");
    // Sets the speed, gives the blend 30 frames to settle, then returns the right thigh's largest
    // angle from identity over the next 60.
    auto swing = [&](float speed) {
        anim->SetFloat("speedMove", speed);
        Frames(30);
        float most = 0.f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            most = std::max(
                most,
                AngleBetween(pose->bones[BoneIndex(Bone::UpperLegR)]->transform().localRotation(),
                             glm::quat(1.f, 0.f, 0.f, 0.f)));
        }
        return most;
    };
    EXPECT_LT(swing(0.f), 5.f);
    const float walk = swing(0.4f);
    const float run = swing(1.f);
    EXPECT_GT(walk, 15.f);
    EXPECT_GT(run, walk + 10.f);
}

TEST_F(Posing, TheCurlPeaksWhereTheClipMarksTheEffort) {
    Make("player");
    anim->SetInteger("IdEx", 0);
    anim->Play("Exercise 0");
    const ff::AnimatorState* state = anim->CurrentState();
    ASSERT_NE(state, nullptr);
    // Stays at -1 when no "Train" event is found, which the assertion below turns into a failure.
    // If there were several, the last would count.
    float effort = -1.f;
    for (const ff::AnimatorEventDef& e : state->events) {
        if (e.name == "Train") {
            effort = static_cast<float>(e.normalizedTime);
        }
    }
    ASSERT_GT(effort, 0.f);
    Frames(20);
    // Over the next repetition: where is the elbow bent the most?
    const float start = std::ceil(anim->NormalizedTime());
    while (anim->NormalizedTime() < start) {
        Frames(1);
    }
    float most = 0.f;
    float at = 0.f;
    while (anim->NormalizedTime() < start + 1.f) {
        Frames(1);
        if (Elbow() > most) {
            most = Elbow();
            // Subtracting the start leaves a fraction of one repetition, the same scale as the
            // event's normalizedTime.
            at = anim->NormalizedTime() - start;
        }
    }
    EXPECT_GT(most, 100.f);
    EXPECT_NEAR(at, effort, 0.08f);
}

TEST_F(Posing, NoBoneJumpsBetweenFramesThroughEveryStateChange) {
    // Every state of each body's set in turn, some entered by a jump, some cross-faded, each
    // held for a while: at 60 frames a second no bone turns more than a fast punch does in
    // one frame, and the hips do not leap.
    constexpr float kMaxDegreesPerFrame = 40.f;
    // At 60 frames a second this allows the hips 7.2 units per second.
    constexpr float kMaxHipsPerFrame = 0.12f;
    for (const std::string set :
         {"player", "slap", "sumo", "freeforall", "boxer", "battleground"}) {
        SCOPED_TRACE(set);
        Make(set, 3);
        anim->SetFloat("speedMove", 1.f);
        Frames(2);
        // The baseline is taken after two frames, so the pose the model is built in is not
        // compared with the first animated one.
        auto last = Rotations();
        glm::vec3 lastHips = Hips();
        int n = 0;
        for (const ff::AnimatorState& state : controller(set)->states) {
            SCOPED_TRACE(state.name);
            // The states alternate, starting with a jump: one gets no blend time, the next a blend
            // of 0.2 s, or 12 frames. The per-frame limit is the same for both, so even a jump
            // must not snap the bones.
            if (n++ % 2 == 0) {
                anim->Play(state.name, 0.f);
            } else {
                anim->CrossFade(state.name, 0.2f);
            }
            for (int frame = 0; frame < 50; ++frame) {
                Frames(1);
                const auto now = Rotations();
                for (std::size_t i = 0; i < kBoneCount; ++i) {
                    ASSERT_LT(AngleBetween(last[i], now[i]), kMaxDegreesPerFrame)
                        << game::kBodyBones[i] << " at frame " << frame;
                }
                ASSERT_LT(glm::distance(lastHips, Hips()), kMaxHipsPerFrame) << "frame " << frame;
                // Carried over from one state to the next, so the first frame of a new state is
                // checked against the last frame of the old one.
                last = now;
                lastHips = Hips();
            }
        }
        world.Destroy(body);
        Frames(1);
    }
}

TEST_F(Posing, KnockedDownEndsLyingOnTheFloorAndGettingUpStandsAgain) {
    Make("player", 4);
    // Read before any frame is stepped, so this is the hip height the model is built with.
    const float standing = Hips().y;
    anim->Play("DeadAir");
    Frames(120);
    EXPECT_LT(Hips().y, standing * 0.5f);
    anim->Play("Revive");
    Frames(100);
    EXPECT_NEAR(Hips().y, standing, 0.05f);
}

TEST_F(Posing, AClipWithoutAPoseStandsIdle) {
    game::PoseContext c;
    c.t = 0.3f;
    const game::Pose unknown = game::EvaluateClip("NoSuchClip", c);
    const game::Pose idle = game::EvaluateClip("StandIdle", c);
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        // Compared without a tolerance: given the same context, the fallback must produce the very
        // values of the idle clip.
        EXPECT_EQ(unknown.euler[i], idle.euler[i]) << game::kBodyBones[i];
    }
}

}  // namespace
}  // namespace fftest
