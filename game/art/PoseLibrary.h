#pragma once

#include "game/art/BodyShape.h"

#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace game {

// A body pose: each bone's local rotation as Euler angles in degrees (applied Z, X, Y, as the
// engine's), and how far the hips move from where they stand at rest.
//
// Angle conventions on the rest skeleton (limbs hanging straight down, facing +Z):
// - arms: x < 0 raises forward (-90 ahead, -180 overhead), then z > 0 takes the right arm out
//   towards its side (the left mirrors: z < 0), then y swings the result about the vertical;
//   the elbow folds towards where the arm's front faces after x (forward, up when x = -90),
//   by x < 0 on the lower arm;
// - legs: x < 0 swings the thigh forward, x > 0 on the lower leg bends the knee;
// - spine, chest, head: x > 0 bends forward, y > 0 turns to the right;
// - hips x = -90 lies the body on its back, +90 on its front.
struct Pose {
    std::array<glm::vec3, kBoneCount> euler{};
    glm::vec3 hipsOffset{0.f};

    glm::vec3& operator[](Bone bone) { return euler[BoneIndex(bone)]; }
    const glm::vec3& operator[](Bone bone) const { return euler[BoneIndex(bone)]; }
};

// What a clip's pose depends on besides its own time.
struct PoseContext {
    // Normalised time of the clip: loops count up (2.25 is a quarter into the third loop);
    // a clip that does not loop holds its last pose past 1.
    float t = 0.f;
    // Seconds of game time, for breathing and the other small motions that never stop.
    float time = 0.f;
    // Walking blend, as "speedMove": 0 standing, 1 on the move, up to 2 at a sprint.
    float speed = 0.f;
    // Normalised moments the clip's events mark: the lift's effort ("Train") and up to four
    // blows (hits, slaps, throws), in time order. Negative or absent: the clip's own timing.
    float effort = -1.f;
    std::array<float, 4> hits{};
    int hitCount = 0;
    // Phase offset in [0, 1) so that a crowd does not breathe in step.
    float seed = 0.f;
    const BodyShape* shape = nullptr;
};

// The pose of a clip (by the clip names of the animation controllers, e.g. "Locomotion",
// "BenchPress", "Jab", "SlapForehand", "SumoPush", "Collapse"). An unknown clip gives the
// standing idle.
Pose EvaluateClip(std::string_view clip, const PoseContext& context);
// Whether the clip has a pose of its own.
bool IsKnownClip(std::string_view clip);

// a when w = 0, b when w = 1, each angle and the hips moving in a straight line.
Pose BlendPoses(const Pose& a, const Pose& b, float w);
// Moves each of a pose's angles by whole turns to lie within half a turn of `towards`, so a
// blend between them takes the shorter way round (a spin that ended at 360 meets a pose at 0
// without unwinding).
void NearestTurn(Pose& pose, const Pose& towards);

// The bench top the lying lifts rest on, in model units (the bench machine matches it).
inline constexpr float kBenchTopHeight = 0.5f;
// Height of the pull-up bar above the floor for a body of size 1.
inline constexpr float kPullUpBarHeight = 2.55f;

}  // namespace game
