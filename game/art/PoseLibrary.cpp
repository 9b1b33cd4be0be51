/*
 * Computes a body pose from a clip name and a moment in time, keeping no state between calls.
 * EvaluateClip looks the name up in a table and calls the function found there, which typically
 * starts from a shared stance such as Stand, Guard or SlapStance and layers weighted changes over
 * it. The weights come from small timing curves over the clip's progress, while breathing and
 * trembling run on the clock. Angles are Euler degrees per bone, and hipsOffset shifts the body
 * from its rest place. Order matters: setting a limb overwrites it, Plant reads the leg angles,
 * and Breathe adds on top.
 */
#include "game/art/PoseLibrary.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace game {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

float Clamp01(float x) {
    return std::clamp(x, 0.f, 1.f);
}
// Smooth 0..1 over [0, 1].
float Ease(float x) {
    x = Clamp01(x);
    // The slope is zero at both ends, so a movement starts and stops without a jerk. For x = 0.25
    // this gives 0.0625 * 2.5 = 0.156.
    return x * x * (3.f - 2.f * x);
}
// 0 before a, 1 after b, smooth between.
float Ramp(float x, float a, float b) {
    // An empty or reversed range becomes a hard step at b, which also avoids a division by zero.
    // WindUp can produce one: with h = 0.85 and end = 0.9 its return ramp runs from 0.9 to 0.9.
    if (b <= a) {
        return x >= b ? 1.f : 0.f;
    }
    return Ease((x - a) / (b - a));
}
// Rises over [a, b], holds, falls over [c, d].
float Window(float x, float a, float b, float c, float d) {
    // The two ramps are multiplied, so the window reaches 1 only if the rise is over before the
    // fall begins; with b == c it touches 1 just at that moment.
    return Ramp(x, a, b) * (1.f - Ramp(x, c, d));
}
// Accelerating 0..1 over [a, b], as a body falls.
float FallIn(float x, float a, float b) {
    // Unlike Ramp this has no branch for an empty range, so a must be less than b. Halfway through
    // the range the result is 0.25, which leaves most of the drop for the end.
    const float u = Clamp01((x - a) / (b - a));
    return u * u;
}
float Frac(float x) {
    // Using floor keeps the result in range for negative input too: -0.6 gives 0.4. MegaSlapRunUp
    // needs this, as it passes a negative time before its charge starts.
    return x - std::floor(x);
}
float Wave(float phase) {
    return std::sin(kTau * phase);
}

float Once(const PoseContext& c) {
    // One-shot clips hold their last pose once t passes 1.
    return Clamp01(c.t);
}
float Loop(const PoseContext& c) {
    // Looping clips wrap instead, so t = 2.25 is a quarter of the way through the third round.
    return Frac(c.t);
}
float HitAt(const PoseContext& c, int i, float fallback) {
    // The context's own blow times win; the fallback serves an index that it has no entry for.
    return i < c.hitCount ? c.hits[static_cast<std::size_t>(i)] : fallback;
}
float EffortAt(const PoseContext& c, float fallback) {
    // An effort close to 0 or 1 counts as not given. The lower limit also keeps Rep's rise, which
    // starts at 0.04, a real ramp and not a step.
    return c.effort > 0.05f && c.effort < 0.95f ? c.effort : fallback;
}

// One arm or leg: the upper bone, the lower bone and the hand or foot.
struct Limb {
    // Euler degrees as for the right side: negative x swings a limb forward, and positive z takes
    // it away from the body.
    glm::vec3 upper{0.f};
    glm::vec3 lower{0.f};
    glm::vec3 end{0.f};
};

Limb Mix(const Limb& a, const Limb& b, float w) {
    return {glm::mix(a.upper, b.upper, w), glm::mix(a.lower, b.lower, w),
            glm::mix(a.end, b.end, w)};
}

// Values are written for the right side; the left mirrors them.
glm::vec3 Mirror(glm::vec3 v) {
    // A reflection across the body's middle plane keeps the turn about the x axis and reverses the
    // turns about y and z.
    return {v.x, -v.y, -v.z};
}

enum class Side { Left, Right };

void SetArm(Pose& p, const BodyShape& s, Side side, const Limb& l) {
    // The shape's armSpread is added here for both arms. A pose that needs an exact angle
    // subtracts it first: 78 - armSpread comes out as 78 on any body, while a plain 10 leaves a
    // wider body's arms further out.
    const glm::vec3 upper = l.upper + glm::vec3(0.f, 0.f, s.armSpread);
    if (side == Side::Right) {
        p[Bone::UpperArmR] = upper;
        p[Bone::LowerArmR] = l.lower;
        p[Bone::HandR] = l.end;
    } else {
        p[Bone::UpperArmL] = Mirror(upper);
        p[Bone::LowerArmL] = Mirror(l.lower);
        p[Bone::HandL] = Mirror(l.end);
    }
}
void SetArms(Pose& p, const BodyShape& s, const Limb& l) {
    SetArm(p, s, Side::Left, l);
    SetArm(p, s, Side::Right, l);
}
void SetLeg(Pose& p, Side side, const Limb& l) {
    if (side == Side::Right) {
        p[Bone::UpperLegR] = l.upper;
        p[Bone::LowerLegR] = l.lower;
        p[Bone::FootR] = l.end;
    } else {
        p[Bone::UpperLegL] = Mirror(l.upper);
        p[Bone::LowerLegL] = Mirror(l.lower);
        p[Bone::FootL] = Mirror(l.end);
    }
}
void SetLegs(Pose& p, const Limb& l) {
    SetLeg(p, Side::Left, l);
    SetLeg(p, Side::Right, l);
}

// Lowers and shifts the hips so the straighter leg's ankle stays on its rest spot: squats,
// stances and crouches keep their feet on the floor.
void Plant(Pose& p, const BodyShape& s, float weight = 1.f) {
    // Call this after the legs are set, since it works from their angles. With one leg's thigh at
    // -90 and knee at 90 the shin is plumb and the thigh is level, so that leg reaches down by
    // shinLength alone; if the other is bent alike, the hips drop by thighLength.
    float reach = 0.f;
    float along = 0.f;
    for (Bone upper : {Bone::UpperLegL, Bone::UpperLegR}) {
        const Bone lower = upper == Bone::UpperLegL ? Bone::LowerLegL : Bone::LowerLegR;
        const float a1 = glm::radians(p[upper].x);
        // The knee angle is relative to the thigh, so the shin's own tilt is the sum of both.
        const float a2 = glm::radians(p[upper].x + p[lower].x);
        const float spread = std::cos(glm::radians(p[upper].z));
        const float down = (s.thighLength * std::cos(a1) + s.shinLength * std::cos(a2)) * spread;
        // The larger reach wins, so the straighter leg carries the body and the other foot may
        // hang above the floor.
        reach = std::max(reach, down);
        // Half of each leg's forward distance gives the mean of the two ankles, and moving the
        // hips back by it keeps that mean in place.
        along += -(s.thighLength * std::sin(a1) + s.shinLength * std::sin(a2)) * 0.5f;
    }
    // Adds to the offset, so one set earlier is kept. A weight below 1 lets the feet leave the
    // floor, as MegaSlapJump does.
    p.hipsOffset.y += (reach - s.thighLength - s.shinLength) * weight;
    p.hipsOffset.z -= along * weight;
}

// Breathing and a slow shift of weight, so that no one stands frozen.
void Breathe(Pose& p, const PoseContext& c, float amount) {
    // Runs on the clock and not on clip progress, so a breath carries on when a clip loops or
    // changes. The seed shifts the phase, so that bodies with different seeds do not breathe in
    // step.
    const float b = Wave(c.time / 3.4f + c.seed);
    const float sway = Wave(c.time / 7.3f + c.seed * 2.f);
    p[Bone::Chest].x -= 2.2f * b * amount;
    p[Bone::Head].x += 1.5f * b * amount;
    // The arms are written straight to the bones here, without Mirror, hence the opposite signs
    // for right and left. As these are additions, a later SetArms would wipe them out.
    p[Bone::UpperArmR].z += 1.8f * b * amount;
    p[Bone::UpperArmL].z -= 1.8f * b * amount;
    p[Bone::Spine].z += 1.2f * sway * amount;
    p[Bone::Head].z -= 1.5f * sway * amount;
    p.hipsOffset.y += 0.006f * b * amount;
}

// A small tremble at the hardest moment of a lift.
float Strain(const PoseContext& c, float peak) {
    // At most 0.9 degrees either way, about 7.5 shakes per unit of time, scaled by a window that
    // callers place near the effort.
    return std::sin(c.time * 47.f) * 0.9f * peak;
}

Pose Keys(std::initializer_list<std::pair<float, Pose>> keys, float u) {
    // The list must hold at least one key and be sorted by time. Times outside it get the first or
    // the last pose.
    const auto* first = keys.begin();
    if (u <= first->first) {
        return first->second;
    }
    for (const auto* k = first; k + 1 != keys.end(); ++k) {
        const auto* next = k + 1;
        if (u <= next->first) {
            // Here u is already past k->first, so two keys with equal times cannot cause a
            // division by zero. In GetUp, u = 0.46 lies halfway between the keys 0.3 and 0.62 and
            // yields an even blend of SitUp and Crouch.
            const float w = Ease((u - k->first) / (next->first - k->first));
            return BlendPoses(k->second, next->second, w);
        }
    }
    return (keys.end() - 1)->second;
}

// ---- standing and moving ----

constexpr Limb kArmHang{{0.f, 0.f, 2.f}, {-10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kLegStraight{{0.f, 0.f, 2.f}, {3.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};

Pose Stand(const PoseContext& c) {
    Pose p;
    SetArms(p, *c.shape, kArmHang);
    SetLegs(p, kLegStraight);
    return p;
}

Pose Idle(const PoseContext& c) {
    Pose p = Stand(c);
    Breathe(p, c, 1.f);
    // Now and then a look around.
    const float look = Wave(c.time / 9.f + c.seed * 3.f);
    // The cube keeps the sign but flattens small values: a wave of 0.5 turns the head 14 * 0.125 =
    // 1.75 degrees, a full wave 14. The face thus points ahead for much of the cycle.
    p[Bone::Head].y += 14.f * look * look * look;
    return p;
}

Pose Gait(const PoseContext& c, float run) {
    const BodyShape& s = *c.shape;
    // One loop is two steps, one per leg. The value of run goes from 0 for a walk to 1 for a run
    // and picks between the two sets of angles.
    const float phi = kTau * Loop(c);
    const float sn = std::sin(phi);
    // Speeds above 1 add a sprint on top, which is full at speed 2 and grows no further.
    const float sprint = Clamp01(c.speed - 1.f);
    const float legSwing = glm::mix(26.f, 46.f, run) + 8.f * sprint;
    const float knee = glm::mix(42.f, 95.f, run) + 15.f * sprint;
    const float armSwing = glm::mix(20.f, 42.f, run) + 10.f * sprint;
    const float elbow = glm::mix(-18.f, -88.f, run);
    Pose p;
    for (Side side : {Side::Left, Side::Right}) {
        // The left side runs half a cycle behind the right.
        const float ph = side == Side::Right ? phi : phi + kPi;
        const float swing = std::sin(ph);
        // The knee folds while the leg swings through, and is nearly straight on the floor.
        const float lift = std::pow(std::max(0.f, std::cos(ph)), 1.5f);
        // A leg passing forward under the body has ph = 0 and lift 1, so a walking knee bends 6 +
        // 42 = 48 degrees; half a cycle later lift is 0 and 6 remain. The cosine is cut off at 0
        // before the power of 1.5, as a negative base would give NaN.
        SetLeg(p, side,
               {{-legSwing * swing, 0.f, 2.f},
                {6.f + knee * lift, 0.f, 0.f},
                {-8.f * std::cos(ph) + 10.f * lift * run, 0.f, 0.f}});
        // Arms swing against the legs.
        SetArm(p, s, side,
               {{armSwing * swing, 0.f, 4.f + 4.f * run},
                {elbow - 8.f * std::max(0.f, -swing), 0.f, 0.f},
                {0.f, 0.f, 0.f}});
    }
    // Hips and chest twist against each other, and the head below leans back against the spine to
    // keep the gaze ahead.
    p[Bone::Hips].y = -7.f * sn;
    p[Bone::Chest].y = 11.f * sn;
    p[Bone::Spine].x = glm::mix(3.f, 11.f, run) + 7.f * sprint;
    p[Bone::Chest].x = 2.f * run;
    p[Bone::Head].x = -glm::mix(2.f, 8.f, run) - 3.f * sprint;
    // Highest when the legs pass each other, lowest when they are furthest apart.
    const float bob = std::abs(std::cos(phi));
    p.hipsOffset.y = -glm::mix(0.025f, 0.05f, run) * (1.f - bob) * s.hipsHeight;
    return p;
}

Pose Locomotion(const PoseContext& c) {
    // Two overlapping ranges of speed: up to 0.45 the gait fades in over Idle, and from 0.35 to
    // 0.95 it turns from a walk into a run. At 0.225 the pose is half idle and half walk; at 0.65
    // it is half walk and half run.
    const float walk = Ramp(c.speed, 0.f, 0.45f);
    if (walk <= 0.f) {
        return Idle(c);
    }
    const float run = Ramp(c.speed, 0.35f, 0.95f);
    const Pose moving = Gait(c, run);
    return walk >= 1.f ? moving : BlendPoses(Idle(c), moving, walk);
}

Pose Fall(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    // The wave enters the two sides with opposite signs, so the limbs paddle out of step.
    const float w = Wave(Loop(c));
    Pose p;
    SetArm(p, s, Side::Right, {{-140.f, 0.f, 48.f + 8.f * w}, {-35.f, 0.f, 0.f}, {}});
    SetArm(p, s, Side::Left, {{-140.f, 0.f, 48.f - 8.f * w}, {-35.f, 0.f, 0.f}, {}});
    SetLeg(p, Side::Right, {{-38.f - 6.f * w, 0.f, 4.f}, {62.f, 0.f, 0.f}, {15.f, 0.f, 0.f}});
    SetLeg(p, Side::Left, {{-8.f + 6.f * w, 0.f, 4.f}, {28.f, 0.f, 0.f}, {20.f, 0.f, 0.f}});
    p[Bone::Spine].x = -4.f;
    p[Bone::Head].x = -6.f;
    return p;
}

Pose Flip(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    // This weight only blends the limbs and the back into the tuck. The somersault is written
    // after the blend, so the weight cannot shrink it: it stands at 180 degrees at u = 0.45 and
    // reaches 360, the same facing as 0, at u = 0.9.
    const float tuck = Window(u, 0.f, 0.25f, 0.7f, 1.f);
    Pose p = Fall(c);
    p = BlendPoses(
        p,
        [&] {
            Pose t;
            SetArms(t, s, {{-70.f, 0.f, 10.f}, {-100.f, 0.f, 0.f}, {}});
            SetLegs(t, {{-105.f, 0.f, 6.f}, {125.f, 0.f, 0.f}, {20.f, 0.f, 0.f}});
            t[Bone::Spine].x = 28.f;
            t[Bone::Chest].x = 12.f;
            t[Bone::Head].x = 20.f;
            return t;
        }(),
        tuck);
    // A forward somersault around the middle of the body.
    p[Bone::Hips].x = 360.f * Ease(Clamp01(u / 0.9f));
    p.hipsOffset.y = 0.15f * tuck;
    return p;
}

Pose Dash(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    // The lean is full at 0.35 and is then held to the end of the clip.
    const float e = Ramp(Once(c), 0.f, 0.35f);
    Pose lean;
    SetArms(lean, s, {{62.f, 0.f, 18.f}, {-20.f, 0.f, 0.f}, {15.f, 0.f, 0.f}});
    SetLeg(lean, Side::Right, {{-55.f, 0.f, 3.f}, {70.f, 0.f, 0.f}, {10.f, 0.f, 0.f}});
    SetLeg(lean, Side::Left, {{30.f, 0.f, 3.f}, {35.f, 0.f, 0.f}, {25.f, 0.f, 0.f}});
    lean[Bone::Hips].x = 14.f;
    lean[Bone::Spine].x = 24.f;
    lean[Bone::Chest].x = 10.f;
    lean[Bone::Head].x = -28.f;
    lean.hipsOffset = {0.f, -0.12f * s.hipsHeight, 0.f};
    return BlendPoses(Stand(c), lean, e);
}

Pose SkateRide(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float w = Wave(Loop(c));
    Pose p;
    // The yaws of hips, spine, chest and head add up to 72 - 18 - 14 - 38 = 2, so the body stands
    // sideways while the face looks along the ride.
    p[Bone::Hips].y = 72.f;
    p[Bone::Spine].y = -18.f;
    p[Bone::Chest].y = -14.f;
    p[Bone::Head].y = -38.f;
    p[Bone::Spine].x = 8.f;
    p[Bone::Spine].z = 4.f * w;
    SetArm(p, s, Side::Right, {{-10.f, 0.f, 52.f + 8.f * w}, {-28.f, 0.f, 0.f}, {}});
    SetArm(p, s, Side::Left, {{-10.f, 0.f, 45.f - 8.f * w}, {-28.f, 0.f, 0.f}, {}});
    SetLegs(p, {{-26.f, 0.f, 14.f}, {44.f, 0.f, 0.f}, {-18.f, 0.f, -10.f}});
    Plant(p, s);
    // Keeps the drop that Plant worked out but not its fore-and-aft shift, which assumes hips that
    // face forward.
    p.hipsOffset.z = 0.f;
    p.hipsOffset.y += 0.015f * w;
    return p;
}

// ---- training ----

// How far into the lift a repetition is: 0 at rest, 1 at the effort, back to 0 by the end.
float Rep(float u, float effort) {
    // With an effort of 0.44 the lift rises from 0.04 to 0.44, holds until 0.51 and is back down
    // at 0.96, so the loop closes at rest.
    return Ramp(u, 0.04f, effort) * (1.f - Ramp(u, effort + 0.07f, 0.96f));
}

Pose BicepCurl(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float e = EffortAt(c, 0.44f);
    const float k = Rep(Loop(c), e);
    // The tremble peaks exactly at the effort and is gone 0.1 later.
    const float shake = Strain(c, Window(Loop(c), e - 0.12f, e, e, e + 0.1f));
    Pose p;
    SetArms(p, s,
            {{-6.f * k, 0.f, 4.f}, {-14.f - 126.f * k + shake, 0.f, 0.f}, {-12.f * k, 0.f, 0.f}});
    SetLegs(p, {{-4.f, 0.f, 6.f}, {8.f, 0.f, 0.f}, {-4.f, 0.f, 0.f}});
    p[Bone::Spine].x = -4.f * k;
    p[Bone::Chest].x = -3.f * k;
    p[Bone::Head].x = -6.f * k;
    Plant(p, s);
    Breathe(p, c, 0.5f);
    return p;
}

Pose LyingOnBench(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p;
    p[Bone::Hips].x = -90.f;
    // Offsets count from the standing hip height, so subtracting hipsHeight puts the middle of the
    // body half a waist's depth above the bench top.
    p.hipsOffset = {0.f, kBenchTopHeight + s.waistDepth * 0.5f - s.hipsHeight,
                    -0.45f - s.waistDepth * 0.5f};
    // Adding the tilt of the hips, -90 + 22 + 78 = 10 leaves the shins nearly plumb, and the -12
    // of the feet brings the soles to -2, almost level.
    SetLegs(p, {{22.f, 0.f, 14.f}, {78.f, 0.f, 0.f}, {-12.f, 0.f, 0.f}});
    p[Bone::Chest].x = -5.f;
    p[Bone::Head].x = -4.f;
    return p;
}

Pose BenchPress(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    // With e = 0.45 the bar sinks from 0.03 to 0.2475, rests until 0.27 and is up again at 0.45;
    // the arms stay straight for the remainder of the loop.
    const float e = EffortAt(c, 0.45f);
    const float u = Loop(c);
    // Arms start straight up, the bar comes down to the chest and is pressed up at the effort.
    const float down = Ramp(u, 0.03f, e * 0.55f) * (1.f - Ramp(u, e * 0.6f, e));
    const float shake = Strain(c, Window(u, e * 0.6f, e * 0.85f, e * 0.9f, e));
    Pose p = LyingOnBench(c);
    SetArms(p, s,
            {glm::mix(glm::vec3(-88.f, 0.f, 10.f - s.armSpread * 0.5f), glm::vec3(8.f, 0.f, 66.f),
                      down),
             {glm::mix(-4.f, -92.f, down) + shake, 0.f, 0.f},
             {0.f, 0.f, 0.f}});
    // Subtracts from the arch that LyingOnBench has already set, so the chest comes up to meet the
    // bar.
    p[Bone::Chest].x -= 4.f * down;
    p.hipsOffset.y += 0.004f * Wave(c.time / 3.f + c.seed);
    return p;
}

Pose Squat(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float e = EffortAt(c, 0.5f);
    const float u = Loop(c);
    // With e = 0.5 the body sinks from 0.05 to 0.3, waits until 0.325 and stands again at 0.5.
    const float d = Ramp(u, 0.05f, e * 0.6f) * (1.f - Ramp(u, e * 0.65f, e));
    const float shake = Strain(c, Window(u, e * 0.6f, e * 0.8f, e * 0.85f, e));
    Pose p;
    // The bar rests across the shoulders, held wide.
    SetArms(p, s, {{-90.f, 18.f, 78.f - s.armSpread}, {-112.f + shake, 0.f, 0.f}, {}});
    // Thigh, knee and foot cancel out at any depth, -95 + 112 - 17 = 0, so the soles stay level.
    // Change one and the others have to follow.
    SetLegs(p, {{-95.f * d, 0.f, 10.f + 8.f * d}, {112.f * d, 0.f, 0.f}, {-17.f * d, 0.f, 0.f}});
    p[Bone::Spine].x = 30.f * d;
    p[Bone::Chest].x = 8.f * d;
    p[Bone::Head].x = -30.f * d;
    Plant(p, s);
    Breathe(p, c, 0.4f);
    return p;
}

Pose ShoulderPress(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float e = EffortAt(c, 0.45f);
    const float k = Rep(Loop(c), e);
    const float shake = Strain(c, Window(Loop(c), e - 0.1f, e, e, e + 0.08f));
    Pose p;
    // Both ends of the press take armSpread off, so the hands travel the same angles on a slim and
    // on a broad body.
    SetArms(p, s,
            {glm::mix(glm::vec3(-90.f, 10.f, 76.f - s.armSpread),
                      glm::vec3(-175.f, 0.f, 24.f - s.armSpread), k),
             {glm::mix(-122.f, -8.f, k) + shake, 0.f, 0.f},
             {}});
    SetLegs(p, {{-3.f, 0.f, 8.f}, {6.f, 0.f, 0.f}, {}});
    p[Bone::Spine].x = -3.f * k;
    p[Bone::Head].x = -8.f * k;
    Plant(p, s);
    Breathe(p, c, 0.4f);
    return p;
}

Pose Deadlift(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float e = EffortAt(c, 0.5f);
    const float u = Loop(c);
    // Bent over the bar at the start and end, standing tall at the effort.
    const float up = Ramp(u, 0.08f, e) * (1.f - Ramp(u, e + 0.1f, 0.95f));
    // At full bend the spine and chest tilt 42 + 16 = 58 degrees, and the shoulders below take off
    // the same 58. A change to the back's angles needs the same change there.
    const float bent = 1.f - up;
    const float shake = Strain(c, Window(u, e - 0.15f, e - 0.05f, e, e + 0.05f));
    Pose p;
    p[Bone::Spine].x = 42.f * bent;
    p[Bone::Chest].x = 16.f * bent - 4.f * up;
    p[Bone::Head].x = -34.f * bent;
    // The arms hang plumb whatever the back does.
    SetArms(p, s, {{-(58.f * bent) + shake, 0.f, 3.f}, {-4.f, 0.f, 0.f}, {}});
    SetLegs(p, {{-48.f * bent, 0.f, 8.f}, {52.f * bent + 3.f, 0.f, 0.f}, {-4.f * bent, 0.f, 0.f}});
    Plant(p, s);
    return p;
}

Pose PullUp(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float e = EffortAt(c, 0.45f);
    const float k = Rep(Loop(c), e);
    const float shake = Strain(c, Window(Loop(c), e - 0.1f, e, e, e + 0.08f));
    Pose p;
    SetArms(p, s,
            {glm::mix(glm::vec3(-174.f, 0.f, 22.f - s.armSpread),
                      glm::vec3(-150.f, 0.f, 70.f - s.armSpread), k),
             {glm::mix(-6.f, -118.f, k) + shake, 0.f, 0.f},
             {}});
    SetLegs(p, {{-12.f, 0.f, 2.f}, {48.f, 0.f, 0.f}, {25.f, 0.f, 0.f}});
    p[Bone::Spine].x = -6.f;
    p[Bone::Head].x = -12.f * k;
    // Hanging from the bar: the hands stay on it while the arms pull the body up.
    const float reach = s.upperArmLength + s.lowerArmLength + s.fistRadius;
    const float shoulder = s.neckBase() - s.chestHeight * 0.18f;
    // At k = 0 the shoulder hangs one reach below the bar; at k = 1 the body has risen by 72
    // percent of the reach. Plant is left out, as the height comes from the bar and not from the
    // floor.
    p.hipsOffset.y = kPullUpBarHeight - (shoulder + reach) + k * 0.72f * reach;
    return p;
}

// ---- boxing ----

constexpr Limb kGuardRear{{-35.f, -15.f, 16.f}, {-125.f, 0.f, 0.f}, {-10.f, 0.f, 0.f}};
// Lead and rear guard differ by a few degrees only. Punch starts from the matching one, so an arm
// leaves and returns to the place where Guard holds it.
constexpr Limb kGuardLead{{-45.f, -15.f, 16.f}, {-118.f, 0.f, 0.f}, {-10.f, 0.f, 0.f}};
constexpr Limb kStraight{{-88.f, -6.f, 4.f}, {-6.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kHook{{-8.f, -48.f, 82.f}, {-96.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kUppercut{{-58.f, -12.f, 10.f}, {-138.f, 0.f, 0.f}, {-10.f, 0.f, 0.f}};
constexpr Limb kLowHook{{-42.f, -32.f, 50.f}, {-82.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};

Pose Guard(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    // Taken from the clock, so the bounce runs on unbroken when a punch built on Guard takes over
    // from the guard itself.
    const float phase = Frac(c.time * 1.6f + c.seed);
    Pose p;
    SetArm(p, s, Side::Right, kGuardRear);
    SetArm(p, s, Side::Left, kGuardLead);
    SetLeg(p, Side::Left, {{-16.f, 0.f, 6.f}, {20.f, 0.f, 0.f}, {-4.f, 0.f, 0.f}});
    SetLeg(p, Side::Right, {{10.f, 0.f, 6.f}, {18.f, 0.f, 0.f}, {-4.f, 0.f, 0.f}});
    p[Bone::Hips].y = 14.f;
    p[Bone::Chest].y = -10.f;
    p[Bone::Spine].x = 8.f;
    p[Bone::Head].x = 6.f;
    p[Bone::Head].y = -4.f;
    Plant(p, s);
    p.hipsOffset.z = 0.f;
    // Light on the toes.
    p.hipsOffset.y -= 0.025f * (0.5f + 0.5f * std::cos(kTau * 2.f * phase));
    // One sway to the side spans two of the bounces above.
    p[Bone::Spine].z = 2.5f * Wave(phase);
    return p;
}

Pose BoxingGuard(const PoseContext& c) {
    Pose p = Guard(c);
    Breathe(p, c, 0.5f);
    return p;
}

// Out to the blow at h, a short hold, then back to the guard.
float Strike(float u, float h) {
    // With h = 0.4 the arm leaves at 0.12, lands at 0.4, holds until 0.48 and is back at 0.85. The
    // cap at 1 makes a late blow return faster, so that the clip still ends in the guard.
    return Ramp(u, h * 0.3f, h) * (1.f - Ramp(u, h + 0.08f, std::min(1.f, h + 0.45f)));
}

// A wind-up that peaks a little before the blow at h and the blow itself, which lands at h
// and eases back by `end`: the weights of the wind-up and of the blow at time u.
struct Swing {
    float wind;
    float blow;
};
Swing WindUp(float u, float h, float end) {
    // With h = 0.5 and end = 0.9 the wind-up is full from 0.29 to 0.31 and gone at 0.5, while the
    // blow starts at 0.275, lands at 0.5, holds until 0.62 and ends at 0.9. The overlap carries
    // the limb from one to the other without a stop at rest.
    return {Window(u, 0.f, h * 0.58f, h * 0.62f, h),
            Ramp(u, h * 0.55f, h) * (1.f - Ramp(u, std::min(h + 0.12f, end), end))};
}

Pose Punch(const PoseContext& c, Side side, const Limb& blow, float h, float twist) {
    const BodyShape& s = *c.shape;
    const float k = Strike(Once(c), h);
    Pose p = Guard(c);
    const Limb& guard = side == Side::Right ? kGuardRear : kGuardLead;
    // Only the striking arm is set again; the other keeps its guard. A positive twist brings the
    // left shoulder forward and a negative one the right, so its sign must match the side.
    SetArm(p, s, side, Mix(guard, blow, k));
    p[Bone::Chest].y += twist * k;
    p[Bone::Hips].y += twist * 0.4f * k;
    p[Bone::Spine].x += 6.f * k;
    return p;
}

Pose Jab(const PoseContext& c) {
    return Punch(c, Side::Left, kStraight, HitAt(c, 0, 0.4f), 14.f);
}
Pose Cross(const PoseContext& c) {
    return Punch(c, Side::Right, kStraight, HitAt(c, 0, 0.4f), -28.f);
}
Pose LeadHook(const PoseContext& c) {
    return Punch(c, Side::Left, kHook, HitAt(c, 0, 0.44f), 34.f);
}
Pose RearHook(const PoseContext& c) {
    return Punch(c, Side::Right, kHook, HitAt(c, 0, 0.44f), -34.f);
}
Pose Uppercut(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.45f);
    Pose p = Punch(c, Side::Right, kUppercut, h, -20.f);
    const float u = Once(c);
    // The body sinks until 60 percent of the way to the blow and is up again as the fist lands.
    const float dip = Window(u, 0.f, h * 0.6f, h * 0.6f, h);
    p.hipsOffset.y += -0.08f * dip + 0.03f * Strike(u, h);
    p[Bone::Chest].x -= 12.f * Strike(u, h);
    return p;
}
Pose BodyShot(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.4f);
    Pose p = Punch(c, Side::Right, kLowHook, h, -26.f);
    // Rises to its peak at the blow and fades slowly, so the body stays low after the fist has
    // landed.
    const float k = Window(Once(c), 0.f, h, h + 0.1f, 0.95f);
    p[Bone::Spine].x += 16.f * k;
    p.hipsOffset.y -= 0.08f * k;
    return p;
}

// A big right from a wind-up: the finisher, the battle-ground punch.
Pose HeavyRight(const PoseContext& c, const Pose& base, float h) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    const auto [wind, blow] = WindUp(u, h, 1.f);
    Pose p = base;
    const Limb cocked{{-90.f, 40.f, 80.f}, {-112.f, 0.f, 0.f}, {-10.f, 0.f, 0.f}};
    const Limb thrown{{-98.f, -12.f, 16.f}, {-4.f, 0.f, 0.f}, {}};
    // Reads the arm back from the base pose. SetArm will add armSpread again, so it is taken off
    // here; otherwise it would count twice.
    const Limb start{p[Bone::UpperArmR] - glm::vec3(0.f, 0.f, s.armSpread), p[Bone::LowerArmR],
                     p[Bone::HandR]};
    // The blow is mixed last and therefore wins: at blow = 1 the arm is at thrown, whatever is
    // left of the wind-up.
    SetArm(p, s, Side::Right, Mix(Mix(start, cocked, wind), thrown, blow));
    p[Bone::Chest].y += 32.f * wind - 42.f * blow;
    p[Bone::Spine].x += -8.f * wind + 16.f * blow;
    p[Bone::Hips].y += 10.f * wind - 14.f * blow;
    p.hipsOffset.z += 0.14f * blow;
    p.hipsOffset.y -= 0.05f * blow;
    return p;
}

Pose KnockoutPunch(const PoseContext& c) {
    return HeavyRight(c, Guard(c), HitAt(c, 0, 0.23f));
}
Pose PowerPunch(const PoseContext& c) {
    return HeavyRight(c, Guard(c), HitAt(c, 0, 0.35f));
}

// Alternating straights, lead hand first, one at each marked blow.
Pose Flurry(const PoseContext& c, std::initializer_list<float> fallback) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    Pose p = Guard(c);
    float kLeft = 0.f;
    float kRight = 0.f;
    int i = 0;
    for (float f : fallback) {
        // The fallback list sets how many punches there are; times in the context replace its
        // entries one by one, and further ones are not read.
        const float h = HitAt(c, i, f);
        // A punch takes 0.12 to land, holds for 0.03 and takes 0.12 to return.
        const float k = Ramp(u, h - 0.12f, h) * (1.f - Ramp(u, h + 0.03f, h + 0.15f));
        (i % 2 == 0 ? kLeft : kRight) += k;
        ++i;
    }
    // Two punches of the same hand that lie close together can add up to more than 1, which would
    // push the arm past its target.
    kLeft = Clamp01(kLeft);
    kRight = Clamp01(kRight);
    SetArm(p, s, Side::Left, Mix(kGuardLead, kStraight, kLeft));
    SetArm(p, s, Side::Right, Mix(kGuardRear, kStraight, kRight));
    p[Bone::Chest].y += 14.f * kLeft - 26.f * kRight;
    p[Bone::Spine].x += 5.f * std::max(kLeft, kRight);
    return p;
}
Pose PowerFlurry(const PoseContext& c) {
    return Flurry(c, {0.2f, 0.43f, 0.67f});
}
Pose PunchFlurry(const PoseContext& c) {
    return Flurry(c, {0.17f, 0.33f, 0.5f});
}

Pose Victory(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    // Two hops within the first 0.4, highest at u = 0.1 and u = 0.3.
    const float hop = std::abs(std::sin(kPi * Clamp01(u / 0.4f) * 2.f));
    Pose cheer = Stand(c);
    SetArms(cheer, s, {{-160.f, 0.f, 40.f - s.armSpread}, {-25.f, 0.f, 0.f}, {}});
    cheer[Bone::Head].x = -14.f;
    cheer.hipsOffset.y = 0.22f * hop * (1.f - Ramp(u, 0.35f, 0.42f));
    Pose flex = Stand(c);
    SetArms(flex, s, {{-90.f, 14.f, 88.f - s.armSpread}, {-128.f, 0.f, 0.f}, {-15.f, 0.f, 0.f}});
    SetLegs(flex, {{-4.f, 0.f, 12.f}, {12.f, 0.f, 0.f}, {}});
    flex[Bone::Chest].x = -9.f;
    flex[Bone::Head].x = -8.f;
    // The flex pumps twice once it is held.
    const float pump = std::max(0.f, std::sin(kTau * (u - 0.55f) * 3.f)) * Ramp(u, 0.55f, 0.6f);
    // The pump peaks near u = 0.63 and u = 0.97. Both arms subtract, since mirroring leaves the x
    // angle as it is.
    flex[Bone::LowerArmR].x -= 10.f * pump;
    flex[Bone::LowerArmL].x -= 10.f * pump;
    flex[Bone::Chest].x -= 3.f * pump;
    // Only the flex is planted; planting the blend would work against the hops of the cheer.
    Plant(flex, s);
    Pose p = BlendPoses(cheer, flex, Ramp(u, 0.4f, 0.52f));
    Breathe(p, c, 0.6f);
    return p;
}

// ---- falling down and getting up ----

float LyingHeight(const BodyShape& s) {
    // Half the body's depth plus a small gap above the floor, as an offset from standing height: a
    // depth of 0.3 and hips at 0.9 give 0.15 + 0.02 - 0.9 = -0.73.
    return s.waistDepth * 0.5f + 0.02f - s.hipsHeight;
}

Pose LyingOnBack(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p;
    p[Bone::Hips].x = -90.f;
    p.hipsOffset = {0.f, LyingHeight(s), -0.35f};
    // An angle near 90 about z lays the arms straight out to the sides, flat along the floor.
    SetArms(p, s, {{-10.f, 0.f, 92.f}, {-32.f, 0.f, 0.f}, {}});
    SetLeg(p, Side::Right, {{-16.f, 0.f, 10.f}, {26.f, 0.f, 0.f}, {25.f, 0.f, 0.f}});
    SetLeg(p, Side::Left, {{-2.f, 0.f, 6.f}, {6.f, 0.f, 0.f}, {30.f, 0.f, 0.f}});
    p[Bone::Head].x = 4.f;
    p[Bone::Head].y = 18.f;
    // Still breathing.
    p[Bone::Chest].x = -2.f * Wave(c.time / 2.4f + c.seed);
    return p;
}

Pose LyingOnFront(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p;
    p[Bone::Hips].x = 90.f;
    // The forward offset takes the place of the backward one in LyingOnBack, as the body tips the
    // other way.
    p.hipsOffset = {0.f, s.waistDepth * 0.55f + 0.02f - s.hipsHeight, 0.45f};
    // Arms flung past the head, along the floor.
    SetArms(p, s, {{170.f, 0.f, 35.f - s.armSpread}, {-20.f, 0.f, 0.f}, {}});
    SetLegs(p, {{4.f, 0.f, 8.f}, {10.f, 0.f, 0.f}, {40.f, 0.f, 0.f}});
    p[Bone::Head].y = 60.f;
    p[Bone::Head].x = -10.f;
    return p;
}

Pose Recoil(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p = Stand(c);
    p[Bone::Head].x = -34.f;
    p[Bone::Chest].x = -16.f;
    SetArms(p, s, {{-60.f, 0.f, 42.f}, {-30.f, 0.f, 0.f}, {}});
    p.hipsOffset.z = -0.12f;
    return p;
}

Pose KnockedDown(const PoseContext& c) {
    const float u = Once(c);
    const Pose recoil = Recoil(c);
    Pose p = BlendPoses(Stand(c), recoil, Ramp(u, 0.f, 0.12f));
    // Blends from the recoil so far, so the fall picks up where the head was thrown back. It is
    // complete at 0.55, when the bounce starts.
    p = BlendPoses(p, LyingOnBack(c), FallIn(u, 0.12f, 0.55f));
    // One bounce off the floor.
    if (u > 0.55f && u < 0.7f) {
        // Half a sine over the 0.15 that the bounce lasts: zero at both ends, so nothing jumps,
        // and 0.07 high at u = 0.625.
        p.hipsOffset.y += 0.07f * std::sin(kPi * (u - 0.55f) / 0.15f);
    }
    return p;
}

Pose Crouch(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p;
    // The angles of each leg sum to 2 degrees, -100 + 122 - 20 and -70 + 80 - 8, so both soles
    // stay almost level. The left leg is the straighter one and decides the height in Plant.
    SetLeg(p, Side::Right, {{-100.f, 0.f, 10.f}, {122.f, 0.f, 0.f}, {-20.f, 0.f, 0.f}});
    SetLeg(p, Side::Left, {{-70.f, 0.f, 10.f}, {80.f, 0.f, 0.f}, {-8.f, 0.f, 0.f}});
    SetArm(p, s, Side::Right, {{-40.f, 0.f, 10.f}, {-40.f, 0.f, 0.f}, {}});
    SetArm(p, s, Side::Left, {{-30.f, 0.f, 20.f}, {-20.f, 0.f, 0.f}, {}});
    p[Bone::Spine].x = 38.f;
    p[Bone::Head].x = -20.f;
    Plant(p, s);
    return p;
}

Pose SitUp(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    Pose p;
    p.hipsOffset = {0.f, s.waistDepth * 0.3f - s.hipsHeight, -0.3f};
    SetLegs(p, {{-84.f, 0.f, 10.f}, {40.f, 0.f, 0.f}, {20.f, 0.f, 0.f}});
    SetArms(p, s, {{-25.f, 0.f, 30.f}, {-20.f, 0.f, 0.f}, {}});
    p[Bone::Spine].x = 26.f;
    p[Bone::Head].x = 12.f;
    p[Bone::Head].y = 20.f * Wave(c.time * 0.9f);
    return p;
}

Pose GetUp(const PoseContext& c) {
    const float u = Once(c);
    // The last key is Stand with full breathing, which is what Idle shows apart from its look
    // around, so the change to idling is small.
    Pose stand = Stand(c);
    Breathe(stand, c, 1.f);
    return Keys({{0.f, LyingOnBack(c)}, {0.3f, SitUp(c)}, {0.62f, Crouch(c)}, {1.f, stand}}, u);
}

// ---- slap duel ----

constexpr Limb kSlapWind{{-10.f, 42.f, 88.f}, {-22.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
// From kSlapWind to this the y angle goes from 42 to -72: a nearly straight arm held level sweeps
// 114 degrees across the front.
constexpr Limb kSlapAcross{{-12.f, -72.f, 94.f}, {-10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kSlapFolded{{-20.f, -80.f, 78.f}, {-95.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kSlapOut{{-14.f, 8.f, 94.f}, {-10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kOverhead{{-172.f, 0.f, 12.f}, {-22.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
constexpr Limb kSlapDown{{-78.f, -36.f, 34.f}, {-12.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};

Pose SlapStance(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float w = Wave(Loop(c));
    // Stand's arms and legs are replaced just below; it serves as the starting pose.
    Pose p = Stand(c);
    SetArms(p, s, {{-4.f, 0.f, 10.f}, {-18.f, 0.f, 0.f}, {0.f, 0.f, 0.f}});
    SetLegs(p, {{-3.f, 0.f, 9.f}, {8.f, 0.f, 0.f}, {0.f, 0.f, 0.f}});
    p[Bone::Chest].x = -7.f;
    p[Bone::Head].x = -5.f;
    p[Bone::Spine].z = 2.f * w;
    // The slapping hand hangs loose and shakes out.
    p[Bone::HandR].z += 8.f * Wave(c.time * 1.3f);
    Plant(p, s);
    // Comes last, as the limbs it adds to are set above. Slap therefore reads an arm that already
    // breathes, and starts without a jump from the stance.
    Breathe(p, c, 1.f);
    return p;
}

// From the stance through a wind-up to the blow at h, a follow-through, back by `end`.
Pose Slap(const PoseContext& c, const Limb& wind, const Limb& blow, float h, float twistWind,
          float twistBlow, float end = 0.9f) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    const auto [w, b] = WindUp(u, h, end);
    Pose p = SlapStance(c);
    // The stance's arm without armSpread, which SetArm puts back.
    const Limb rest{p[Bone::UpperArmR] - glm::vec3(0.f, 0.f, s.armSpread), p[Bone::LowerArmR],
                    p[Bone::HandR]};
    SetArm(p, s, Side::Right, Mix(Mix(rest, wind, w), blow, b));
    p[Bone::Chest].y += twistWind * w + twistBlow * b;
    // The spine takes 40 percent more on top of the chest: a twist of 34 turns the shoulders 47.6
    // degrees in total.
    p[Bone::Spine].y += 0.4f * (twistWind * w + twistBlow * b);
    p[Bone::Spine].x += 6.f * b;
    return p;
}

Pose SlapForehand(const PoseContext& c) {
    // The forehand winds up with a positive twist and strikes with a negative one; the backhand
    // has the signs the other way round.
    return Slap(c, kSlapWind, kSlapAcross, HitAt(c, 0, 0.47f), 34.f, -30.f);
}
Pose SlapBackhand(const PoseContext& c) {
    return Slap(c, kSlapFolded, kSlapOut, HitAt(c, 0, 0.44f), -30.f, 22.f);
}
Pose SlapSwing(const PoseContext& c) {
    return Slap(c, kOverhead, kSlapDown, HitAt(c, 0, 0.47f), 18.f, -24.f);
}

Pose MegaSlapSpin(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.5f);
    Pose p = Slap(c, kSlapOut, kSlapAcross, h, 0.f, -30.f);
    // The turn ends at h, so the blow lands facing forward again. The 360 stays in the pose
    // afterwards; it looks like 0, but a plain blend to another clip would unwind it unless
    // NearestTurn is applied first.
    p[Bone::Hips].y += 360.f * Ramp(Once(c), 0.12f, h);
    return p;
}

Pose MegaSlapWindmill(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.52f);
    const float u = Once(c);
    Pose p = SlapStance(c);
    // Two full turns of the arm before it lands forward at the blow, then it comes down.
    const float spin = Ramp(u, 0.08f, h);
    // At the blow the arm stands at -800, two turns and then 80 degrees forward. Adding 80 lowers
    // it to -720, which is an arm hanging down, so nothing has to spin back.
    const float back = Ramp(u, h + 0.1f, 0.9f);
    SetArm(p, s, Side::Right,
           {{-800.f * spin + 80.f * back, 0.f, 14.f}, {-10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}});
    p[Bone::Chest].y -= 24.f * Window(u, h - 0.1f, h, h + 0.1f, 0.9f);
    p[Bone::Spine].x += 8.f * Window(u, h - 0.1f, h, h + 0.1f, 0.9f);
    return p;
}

Pose MegaSlapJump(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.52f);
    const float u = Once(c);
    Pose p = Slap(c, kOverhead, kSlapDown, h, 10.f, -24.f);
    // The first window is the crouch before take-off, the second the give of the knees on landing.
    const float crouchIn =
        Window(u, 0.08f, 0.25f, 0.25f, 0.32f) + Window(u, h, h + 0.06f, h + 0.1f, 0.8f);
    // With h = 0.52 the flight lasts from 0.3 to 0.54 and is highest at 0.42. The blow time has to
    // be above 0.28 for the divisor to stay positive.
    const float air = std::sin(kPi * Clamp01((u - 0.3f) / (h + 0.02f - 0.3f)));
    SetLegs(p, {{-60.f * crouchIn - 30.f * air, 0.f, 10.f},
                {80.f * crouchIn + 50.f * air, 0.f, 0.f},
                {-10.f * crouchIn + 20.f * air, 0.f, 0.f}});
    // In mid-air the weight drops to 0, since the bent legs would otherwise pull the hips down
    // during the jump.
    Plant(p, s, 1.f - air);
    // At the end of the flight the rounded sine can fall just below 0, which the max cuts off.
    p.hipsOffset.y += 0.55f * std::max(0.f, air);
    return p;
}

Pose MegaSlapDouble(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.52f);
    const float u = Once(c);
    const auto [w, b] = WindUp(u, h, 0.9f);
    Pose p = SlapStance(c);
    // The arm angles of SlapStance, repeated because SetArms replaces both arms. Keep the two in
    // step, or the clip starts with a jump.
    const Limb rest{{-4.f, 0.f, 10.f}, {-18.f, 0.f, 0.f}, {}};
    const Limb clap{{-82.f, -32.f, 40.f}, {-8.f, 0.f, 0.f}, {}};
    SetArms(p, s, Mix(Mix(rest, kSlapOut, w), clap, b));
    p[Bone::Chest].x += -10.f * w + 10.f * b;
    return p;
}

Pose MegaSlapUppercut(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.5f);
    const float u = Once(c);
    const Limb low{{30.f, 10.f, 30.f}, {-30.f, 0.f, 0.f}, {}};
    const Limb high{{-150.f, -20.f, 30.f}, {-12.f, 0.f, 0.f}, {}};
    Pose p = Slap(c, low, high, h, 20.f, -20.f);
    const float dip = Window(u, 0.05f, h * 0.7f, h * 0.75f, h);
    // Bends forward into the dip, then arches back as the hand comes up; the line below lowers and
    // raises the hips to match.
    p[Bone::Spine].x += 22.f * dip - 10.f * Strike(u, h);
    p.hipsOffset.y += -0.12f * dip + 0.1f * Window(u, h - 0.05f, h, h + 0.05f, h + 0.2f);
    return p;
}

Pose MegaSlapRunUp(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.54f);
    const float u = Once(c);
    Pose p = Slap(c, kSlapWind, kSlapAcross, h, 30.f, -34.f);
    // Backs off, then charges in, then walks back to the spot.
    const float away = Ramp(u, 0.04f, 0.3f) * (1.f - Ramp(u, 0.3f, h));
    // After the blow the body ends up 0.2 past its spot and drifts back by 0.95.
    const float returning = Window(u, h, h + 0.06f, 0.75f, 0.95f);
    p.hipsOffset.z += -0.9f * away + 0.2f * returning;
    const float charge = Window(u, 0.3f, 0.34f, h - 0.04f, h);
    PoseContext run = c;
    // Six strides per clip length, so the charge from 0.3 to 0.54 covers 1.44 of them. The copy
    // leaves the caller's context as it was, and speed 1 gives a full run without the sprint.
    run.t = (u - 0.3f) * 6.f;
    run.speed = 1.f;
    const Pose legs = Gait(run, 1.f);
    for (Bone b : {Bone::UpperLegL, Bone::UpperLegR, Bone::LowerLegL, Bone::LowerLegR, Bone::FootL,
                   Bone::FootR}) {
        // Only the legs are taken from the run; arms and back go on with the slap.
        p[b] = glm::mix(p[b], legs[b], charge);
    }
    p[Bone::Spine].x += 14.f * charge;
    return p;
}

Pose MegaSlapHammer(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.54f);
    const float u = Once(c);
    const auto [w, b] = WindUp(u, h, 0.9f);
    Pose p = SlapStance(c);
    const Limb rest{{-4.f, 0.f, 10.f}, {-18.f, 0.f, 0.f}, {}};
    // armSpread is taken off so that both hands stay close together on any body.
    const Limb up{{-172.f, -14.f, 6.f - s.armSpread}, {-32.f, 0.f, 0.f}, {}};
    const Limb down{{-70.f, -26.f, 6.f - s.armSpread}, {-10.f, 0.f, 0.f}, {}};
    SetArms(p, s, Mix(Mix(rest, up, w), down, b));
    p[Bone::Chest].x += -12.f * w + 18.f * b;
    p[Bone::Spine].x += 10.f * b;
    // Thigh, knee and foot scale together and sum to 2 degrees at the blow, so the soles stay
    // almost level while the knees give.
    SetLegs(p, {{-30.f * b, 0.f, 10.f}, {40.f * b, 0.f, 0.f}, {-8.f * b, 0.f, 0.f}});
    Plant(p, s);
    return p;
}

Pose MegaSlapTwist(const PoseContext& c) {
    const float h = HitAt(c, 0, 0.5f);
    Pose p = Slap(c, kSlapWind, kSlapAcross, h, 70.f, -52.f);
    // Read after Slap has written the chest's yaw. A chest turned by 70 gives the head -21, which
    // keeps the eyes nearer to the target.
    p[Bone::Head].y -= 0.3f * p[Bone::Chest].y;
    return p;
}

Pose SlapReactLight(const PoseContext& c) {
    const float u = Once(c);
    // The head is thrown round by 0.08, stays there until 0.25 and is back in the stance at 0.85.
    const float snap = Ramp(u, 0.f, 0.08f) * (1.f - Ramp(u, 0.25f, 0.85f));
    Pose p = SlapStance(c);
    p[Bone::Head].y -= 48.f * snap;
    p[Bone::Head].z += 18.f * snap;
    p[Bone::Chest].y -= 16.f * snap;
    p[Bone::Spine].z += 6.f * snap;
    p.hipsOffset.z -= 0.08f * snap;
    return p;
}

Pose SlapReactHeavy(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    const float snap = Ramp(u, 0.f, 0.06f) * (1.f - Ramp(u, 0.35f, 0.9f));
    // Drives the flailing arms and soft knees, and fades out by 0.8, before the head has recovered
    // at 0.9.
    const float wobble = Window(u, 0.05f, 0.15f, 0.5f, 0.8f);
    Pose p = SlapStance(c);
    // Spun round once by the blow, arms flung out, knees gone soft.
    p[Bone::Hips].y -= 360.f * Ramp(u, 0.03f, 0.42f);
    p[Bone::Head].y -= 55.f * snap;
    p[Bone::Head].z += 25.f * snap + 10.f * wobble * Wave(c.time * 1.7f);
    SetArms(p, s,
            {{-30.f + 20.f * Wave(c.time * 2.1f) * wobble, 0.f, 20.f + 60.f * wobble},
             {-30.f, 0.f, 0.f},
             {}});
    SetLegs(p,
            {{-30.f * wobble, 0.f, 12.f}, {45.f * wobble, 0.f, 0.f}, {-10.f * wobble, 0.f, 0.f}});
    Plant(p, s);
    // Staggers back by 0.35 and returns to the spot at 0.95.
    p.hipsOffset.z -= 0.35f * Window(u, 0.03f, 0.3f, 0.6f, 0.95f);
    return p;
}

Pose Celebrate(const PoseContext& c, float cycle) {
    const BodyShape& s = *c.shape;
    const float phase = Frac(c.time / cycle + c.seed);
    Pose p = Stand(c);
    for (Side side : {Side::Left, Side::Right}) {
        // The half-cycle offset makes the arms pump in turn.
        const float pump = Wave(phase * 2.f + (side == Side::Right ? 0.f : 0.5f));
        SetArm(
            p, s, side,
            {{-165.f + 18.f * pump, 0.f, 22.f - s.armSpread}, {-35.f - 25.f * pump, 0.f, 0.f}, {}});
    }
    p[Bone::Head].x = -16.f;
    p[Bone::Chest].x = -6.f;
    // The absolute value turns each half wave into a hop: four per cycle, against two pumps of
    // each arm. SlapVictory's cycle of 1.25 gives a hop every 0.3125.
    p.hipsOffset.y = 0.12f * std::abs(std::sin(kTau * phase * 2.f));
    return p;
}

Pose SlapVictory(const PoseContext& c) {
    return Celebrate(c, 1.25f);
}

Pose SlapKnockout(const PoseContext& c) {
    const float u = Once(c);
    Pose p = BlendPoses(SlapStance(c), Recoil(c), Ramp(u, 0.f, 0.1f));
    Pose down = LyingOnBack(c);
    // Set on the target pose and not on the result, so the body turns gradually as the blend lays
    // it down.
    down[Bone::Hips].y = 160.f;
    p = BlendPoses(p, down, FallIn(u, 0.1f, 0.6f));
    if (u > 0.6f && u < 0.75f) {
        p.hipsOffset.y += 0.06f * std::sin(kPi * (u - 0.6f) / 0.15f);
    }
    return p;
}

// ---- sumo ----

Pose SumoBase(const PoseContext& c, float sway) {
    const BodyShape& s = *c.shape;
    Pose p;
    // The feet roll back 18 of the 34 degrees that the legs are spread.
    SetLegs(p, {{-38.f, 0.f, 34.f}, {58.f, 0.f, 0.f}, {-16.f, 0.f, -18.f}});
    SetArms(p, s, {{-34.f, -10.f, 18.f}, {-24.f, 0.f, 0.f}, {}});
    p[Bone::Spine].x = 18.f;
    p[Bone::Head].x = -16.f;
    Plant(p, s);
    // The sway is added after this, so that it moves the body around a fixed spot.
    p.hipsOffset.z = 0.f;
    p[Bone::Spine].z = 4.f * sway;
    p.hipsOffset.x = 0.05f * sway;
    return p;
}

Pose SumoStance(const PoseContext& c) {
    Pose p = SumoBase(c, Wave(Loop(c)));
    Breathe(p, c, 0.8f);
    return p;
}

Pose SumoPush(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float phase = Loop(c);
    Pose p = SumoBase(c, 0.4f * Wave(phase));
    for (Side side : {Side::Left, Side::Right}) {
        // Runs between 0 and 1, one arm drawn in while the other is stretched out.
        const float k = 0.5f + 0.5f * Wave(phase + (side == Side::Right ? 0.f : 0.5f));
        SetArm(p, s, side,
               Mix({{-60.f, -10.f, 26.f}, {-80.f, 0.f, 0.f}, {-40.f, 0.f, 0.f}},
                   {{-84.f, -6.f, 8.f}, {-6.f, 0.f, 0.f}, {-60.f, 0.f, 0.f}}, k));
    }
    p[Bone::Spine].x = 28.f;
    p[Bone::Chest].x = 6.f;
    p[Bone::Head].x = -26.f;
    p.hipsOffset.z += 0.04f * Wave(phase * 2.f);
    return p;
}

Pose SumoVictory(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float phase = Loop(c);
    // A stomp on each side: the leg goes up and out, then comes down hard.
    const Side lifted = phase < 0.5f ? Side::Right : Side::Left;
    // Stretches the current half of the loop to 0..1: phase 0.75 gives 0.5, halfway through the
    // left leg's stomp.
    const float h = phase < 0.5f ? phase * 2.f : phase * 2.f - 1.f;
    // The leg takes 0.5 to rise and only 0.12 to come down.
    const float up = Window(h, 0.05f, 0.55f, 0.7f, 0.82f);
    Pose p = SumoBase(c, 0.f);
    // The first limb repeats SumoBase's leg, so at up = 0 the foot is back in the stance. The two
    // must change together.
    SetLeg(p, lifted,
           Mix({{-38.f, 0.f, 34.f}, {58.f, 0.f, 0.f}, {-16.f, 0.f, -18.f}},
               {{-30.f, 0.f, 72.f}, {22.f, 0.f, 0.f}, {0.f, 0.f, -10.f}}, up));
    p[Bone::Spine].z += (lifted == Side::Right ? 14.f : -14.f) * up;
    SetArm(p, s, lifted == Side::Right ? Side::Left : Side::Right,
           {{-60.f, 0.f, 40.f * up + 20.f}, {-20.f, 0.f, 0.f}, {}});
    p.hipsOffset.y += 0.06f * up;
    return p;
}

Pose SumoFall(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    Pose stagger = SumoBase(c, 0.f);
    SetArms(stagger, s, {{-100.f + 60.f * Wave(u * 2.f), 0.f, 50.f}, {-20.f, 0.f, 0.f}, {}});
    stagger[Bone::Spine].x = -18.f;
    stagger.hipsOffset.z -= 0.3f;
    Pose p = BlendPoses(SumoBase(c, 0.f), stagger, Ramp(u, 0.f, 0.25f));
    p = BlendPoses(p, LyingOnBack(c), FallIn(u, 0.25f, 0.7f));
    // LyingOnBack brings its own offset, so the blend fades out the stagger's 0.3. Adding it again
    // lets the body land where it staggered to, at -0.35 - 0.3 = -0.65.
    p.hipsOffset.z -= 0.3f * Ramp(u, 0.25f, 0.7f);
    if (u > 0.7f && u < 0.82f) {
        p.hipsOffset.y += 0.06f * std::sin(kPi * (u - 0.7f) / 0.12f);
    }
    return p;
}

// ---- free-for-all ----

Pose ComboJab(const PoseContext& c) {
    return Punch(c, Side::Left, kStraight, HitAt(c, 0, 0.36f), 16.f);
}
Pose ComboCross(const PoseContext& c) {
    return Punch(c, Side::Right, kStraight, HitAt(c, 0, 0.36f), -30.f);
}
Pose ComboHook(const PoseContext& c) {
    return Punch(c, Side::Right, kHook, HitAt(c, 0, 0.44f), -44.f);
}
Pose ComboElbow(const PoseContext& c) {
    const Limb elbow{{-62.f, -62.f, 88.f}, {-150.f, 0.f, 0.f}, {-10.f, 0.f, 0.f}};
    return Punch(c, Side::Right, elbow, HitAt(c, 0, 0.36f), -38.f);
}
Pose ComboBackfist(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.36f);
    const float u = Once(c);
    const float w = Window(u, 0.f, h * 0.6f, h * 0.65f, h);
    const float b = Strike(u, h);
    Pose p = Guard(c);
    const Limb folded{{-40.f, -70.f, 70.f}, {-110.f, 0.f, 0.f}, {}};
    const Limb out{{-20.f, 30.f, 90.f}, {-12.f, 0.f, 0.f}, {}};
    // The same nesting as in Slap, but with Strike for the blow, which leaves later and returns on
    // its own schedule.
    SetArm(p, s, Side::Left, Mix(Mix(kGuardLead, folded, w), out, b));
    p[Bone::Chest].y += -20.f * w + 34.f * b;
    return p;
}
Pose ComboHaymaker(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.45f);
    const float u = Once(c);
    const auto [w, b] = WindUp(u, h, 0.95f);
    Pose p = Guard(c);
    const Limb back{{-20.f, 45.f, 88.f}, {-60.f, 0.f, 0.f}, {}};
    const Limb swing{{-10.f, -70.f, 86.f}, {-70.f, 0.f, 0.f}, {}};
    SetArm(p, s, Side::Right, Mix(Mix(kGuardRear, back, w), swing, b));
    p[Bone::Chest].y += 38.f * w - 50.f * b;
    p[Bone::Spine].x += 12.f * b;
    p.hipsOffset.z += 0.1f * b;
    return p;
}
Pose ThrowOverhead(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float h = HitAt(c, 0, 0.44f);
    const float u = Once(c);
    const auto [w, b] = WindUp(u, h, 0.95f);
    Pose p = Stand(c);
    const Limb rest{{-30.f, 0.f, 10.f}, {-60.f, 0.f, 0.f}, {}};
    // Straight up is -180, so -200 carries the hands 20 degrees behind the head before the release
    // at -95.
    const Limb load{{-200.f, 0.f, 14.f - s.armSpread}, {-50.f, 0.f, 0.f}, {}};
    const Limb release{{-95.f, 0.f, 12.f - s.armSpread}, {-4.f, 0.f, 0.f}, {}};
    SetArms(p, s, Mix(Mix(rest, load, w), release, b));
    p[Bone::Spine].x += -14.f * w + 22.f * b;
    SetLeg(p, Side::Left, {{-30.f * b, 0.f, 4.f}, {20.f * b, 0.f, 0.f}, {}});
    p.hipsOffset.z += 0.1f * b;
    return p;
}
Pose Flinch(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    // Goes from the guard into the flinch by 0.12 and is back in the guard at 1.
    const float k = Ramp(u, 0.f, 0.12f) * (1.f - Ramp(u, 0.35f, 1.f));
    Pose p = BlendPoses(
        Guard(c),
        [&] {
            Pose f = Stand(c);
            SetArms(f, s, {{-52.f, -20.f, 14.f}, {-128.f, 0.f, 0.f}, {-20.f, 0.f, 0.f}});
            f[Bone::Head].x = -22.f;
            f[Bone::Head].y = 25.f;
            f[Bone::Chest].x = -12.f;
            f.hipsOffset.z = -0.1f;
            return f;
        }(),
        k);
    return p;
}
Pose Collapse(const PoseContext& c) {
    const BodyShape& s = *c.shape;
    const float u = Once(c);
    Pose knees = Stand(c);
    SetLegs(knees, {{-40.f, 0.f, 6.f}, {95.f, 0.f, 0.f}, {30.f, 0.f, 0.f}});
    SetArms(knees, s, {{-10.f, 0.f, 6.f}, {-20.f, 0.f, 0.f}, {}});
    knees[Bone::Spine].x = 12.f;
    knees[Bone::Head].x = 30.f;
    // Planted before the blends, which then lower the hips gradually along with the bending knees.
    Plant(knees, s);
    Pose p = BlendPoses(Stand(c), knees, Ramp(u, 0.f, 0.3f));
    p = BlendPoses(p, LyingOnFront(c), FallIn(u, 0.3f, 0.62f));
    if (u > 0.62f && u < 0.74f) {
        p.hipsOffset.y += 0.05f * std::sin(kPi * (u - 0.62f) / 0.12f);
    }
    return p;
}

Pose BagJabLeft(const PoseContext& c) {
    return Punch(c, Side::Left, kStraight, HitAt(c, 0, 0.4f), 16.f);
}
Pose BagJabRight(const PoseContext& c) {
    return Punch(c, Side::Right, kStraight, HitAt(c, 0, 0.4f), -28.f);
}

// Ties a clip's name to the function that poses it. The signature is the same for the whole table,
// so a clip needing more parameters, like Punch, goes in through a small wrapper.
struct ClipPose {
    std::string_view name;
    Pose (*pose)(const PoseContext&);
};

// A new clip has to be listed here, or EvaluateClip shows Idle in its place.
constexpr ClipPose kClips[] = {
    {"Locomotion", Locomotion},
    {"StandIdle", Idle},
    {"Fall", Fall},
    {"Flip", Flip},
    {"Dash", Dash},
    {"SkateRide", SkateRide},
    {"BicepCurl", BicepCurl},
    {"BenchPress", BenchPress},
    {"Squat", Squat},
    {"ShoulderPress", ShoulderPress},
    {"Deadlift", Deadlift},
    {"PullUp", PullUp},
    {"BoxingGuard", BoxingGuard},
    {"Jab", Jab},
    {"Cross", Cross},
    {"LeadHook", LeadHook},
    {"RearHook", RearHook},
    {"Uppercut", Uppercut},
    {"BodyShot", BodyShot},
    {"KnockoutPunch", KnockoutPunch},
    {"PowerFlurry", PowerFlurry},
    {"Victory", Victory},
    {"KnockedDown", KnockedDown},
    {"GetUp", GetUp},
    {"PowerPunch", PowerPunch},
    {"PunchFlurry", PunchFlurry},
    {"BagJabLeft", BagJabLeft},
    {"BagJabRight", BagJabRight},
    {"SlapStance", SlapStance},
    {"SlapForehand", SlapForehand},
    {"SlapBackhand", SlapBackhand},
    {"SlapSwing", SlapSwing},
    {"MegaSlapSpin", MegaSlapSpin},
    {"MegaSlapWindmill", MegaSlapWindmill},
    {"MegaSlapJump", MegaSlapJump},
    {"MegaSlapDouble", MegaSlapDouble},
    {"MegaSlapUppercut", MegaSlapUppercut},
    {"MegaSlapRunUp", MegaSlapRunUp},
    {"MegaSlapHammer", MegaSlapHammer},
    {"MegaSlapTwist", MegaSlapTwist},
    {"SlapReactLight", SlapReactLight},
    {"SlapReactHeavy", SlapReactHeavy},
    {"SlapVictory", SlapVictory},
    {"SlapKnockout", SlapKnockout},
    {"SumoStance", SumoStance},
    {"SumoPush", SumoPush},
    {"SumoVictory", SumoVictory},
    {"SumoFall", SumoFall},
    {"ComboJab", ComboJab},
    {"ComboCross", ComboCross},
    {"ComboHook", ComboHook},
    {"ComboElbow", ComboElbow},
    {"ComboBackfist", ComboBackfist},
    {"ComboHaymaker", ComboHaymaker},
    {"ThrowOverhead", ThrowOverhead},
    {"Flinch", Flinch},
    {"Collapse", Collapse},
};

const ClipPose* FindClip(std::string_view name) {
    // Names must match exactly, including case, and the first match wins.
    for (const ClipPose& clip : kClips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace

Pose EvaluateClip(std::string_view clip, const PoseContext& context) {
    static const BodyShape kDefaultShape = BodyShapeOf(0);
    PoseContext c = context;
    // The clip functions dereference the shape without a check, so a missing one is replaced here.
    // The change is made on a copy, and the default is static, so the pointer stays valid
    // throughout the call.
    if (c.shape == nullptr) {
        c.shape = &kDefaultShape;
    }
    const ClipPose* found = FindClip(clip);
    return found != nullptr ? found->pose(c) : Idle(c);
}

bool IsKnownClip(std::string_view clip) {
    // Lets a caller tell a real clip from the fallback to Idle, which EvaluateClip does not
    // report.
    return FindClip(clip) != nullptr;
}

Pose BlendPoses(const Pose& a, const Pose& b, float w) {
    if (w <= 0.f) {
        return a;
    }
    if (w >= 1.f) {
        return b;
    }
    Pose out;
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        // Mixes the angles as plain numbers, without looking for the shorter way round: halfway
        // from 350 to 10 is 180, a half turn away. NearestTurn prepares a pose for this.
        out.euler[i] = glm::mix(a.euler[i], b.euler[i], w);
    }
    out.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, w);
    return out;
}

void NearestTurn(Pose& pose, const Pose& towards) {
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // Adds whole turns only, so the pose looks the same. For 350 towards 10, d is -340 and
            // rounds to -1 turn, which makes the angle -10; a blend then covers 20 degrees and not
            // 340.
            const float d = towards.euler[i][axis] - pose.euler[i][axis];
            pose.euler[i][axis] += 360.f * std::round(d / 360.f);
        }
    }
}

}  // namespace game
