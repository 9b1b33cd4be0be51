/*
 * Works out the overlapping shapes that make up a body from its measurements, then hangs them on
 * the bones as renderers. BodyGeometry is pure calculation in bone space and leaves the colours
 * unset; AddBodyMeshes runs it and adds colour, gloss, shadow and detail settings according to
 * each shape's Muscle. The position of a shape in the list is its identity: BodyPose hides shapes
 * covered by clothing by that index, so the order and the conditions for leaving shapes out must
 * give the same list for the same BodyShape.
 */
#include "game/art/BodyGeometry.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Muscles not listed get the plain skin colour. The abs are a touch lighter and the nose and ears
// a touch darker, so they stand out from the skin behind them.
glm::vec3 PartColour(Muscle m, const BodyStyle& style) {
    switch (m) {
        case Muscle::Pelvis:
            return style.briefs;
        case Muscle::Shoe:
            return style.shoes;
        case Muscle::Sole:
            return {0.95f, 0.95f, 0.95f};
        case Muscle::ShoeStripe:
            return style.shoeAccent;
        case Muscle::Abs:
            return Shade(style.skin, 1.04f);
        case Muscle::Nose:
        case Muscle::Ear:
            return Shade(style.skin, 0.96f);
        default:
            return style.skin;
    }
}

// These shapes cast no shadow. Each of them is also a detail by BasePart, but not the other way
// round: a Pec or Calf is a detail that still casts one.
bool SmallPart(Muscle m) {
    return m == Muscle::Abs || m == Muscle::Nose || m == Muscle::Ear || m == Muscle::Thumb ||
           m == Muscle::ShoeStripe || m == Muscle::Sole;
}

// The shapes a far body keeps: the trunk, head and limbs; the muscles and joints on them are
// details.
bool BasePart(Muscle m) {
    // The switch names every Muscle and has no default, so a compiler that warns about unhandled
    // enumerators will point here when one is added.
    switch (m) {
        case Muscle::Pelvis:
        case Muscle::Belly:
        case Muscle::Ribcage:
        case Muscle::UpperChest:
        case Muscle::Neck:
        case Muscle::Head:
        case Muscle::Jaw:
        case Muscle::UpperArm:
        case Muscle::Forearm:
        case Muscle::Fist:
        case Muscle::Thigh:
        case Muscle::Shin:
        case Muscle::Shoe:
            return true;
        case Muscle::Abs:
        case Muscle::Pec:
        case Muscle::Lat:
        case Muscle::Traps:
        case Muscle::Ear:
        case Muscle::Nose:
        case Muscle::Deltoid:
        case Muscle::Biceps:
        case Muscle::Triceps:
        case Muscle::ForearmBulb:
        case Muscle::Joint:
        case Muscle::Thumb:
        case Muscle::Quad:
        case Muscle::Calf:
        case Muscle::Sole:
        case Muscle::ShoeStripe:
            return false;
    }
    // Reached only by a value outside the enum, which is then kept at a distance rather than
    // dropped.
    return true;
}

}  // namespace

// The head shapes and the face node both start from this point, so moving it moves them together.
// For a radius of 0.2 the centre is 0.18 up and the ball, 0.412 high, reaches 0.026 below the
// bone, into the neck.
glm::vec3 HeadCentre(const BodyShape& s) {
    return {0.f, s.headRadius * 0.9f, 0.02f};
}

std::vector<BodyPartSpec> BodyGeometry(const BodyShape& s) {
    using ff::MeshKind;
    std::vector<BodyPartSpec> out;
    // The corner radius matters for rounded boxes only. Colour, gloss, shadows and detail keep
    // their PartSpec defaults until AddBodyMeshes sets them.
    auto add = [&out](Bone bone, Muscle muscle, MeshKind kind, glm::vec3 at, glm::vec3 size,
                      glm::vec3 euler = glm::vec3(0.f), float corner = 0.08f) {
        PartSpec p;
        p.kind = kind;
        p.position = at;
        p.size = size;
        p.euler = euler;
        p.cornerRadius = corner;
        out.push_back({bone, muscle, p});
    };
    const float W = s.chestWidth;
    const float H = s.chestHeight;
    const float D = s.chestDepth;

    add(Bone::Hips, Muscle::Pelvis, MeshKind::RoundedBox, {0.f, -0.03f, 0.f},
        {s.waistWidth * 1.02f, 0.27f, s.waistDepth}, {}, 0.11f);
    // The belly runs 0.09 past each end of the waist, so it overlaps its neighbours and no gap
    // opens when the spine bends.
    add(Bone::Spine, Muscle::Belly, MeshKind::Sphere, {0.f, s.waistLength * 0.5f, 0.f},
        {s.waistWidth, s.waistLength + 0.18f, s.waistDepth});
    if (s.absDefinition > 0.f) {
        // Each block stands a little proud of the belly's surface where it sits, less than
        // the thinnest shirt's gap, so no shirt shows them through.
        const float depth = 0.02f + 0.025f * s.absDefinition;
        // The same centre and size as the belly above; change both together, or the blocks will
        // float off it or sink in.
        const glm::vec3 c{0.f, s.waistLength * 0.5f, 0.f};
        const glm::vec3 radii = glm::vec3(s.waistWidth, s.waistLength + 0.18f, s.waistDepth) * 0.5f;
        // Three rows at 0.12, 0.42 and 0.72 of the waist length, with one block on each side of
        // the middle.
        for (int row = 0; row < 3; ++row) {
            const float y = s.waistLength * (0.12f + 0.3f * static_cast<float>(row));
            for (float side : {-1.f, 1.f}) {
                const float x = side * s.waistWidth * 0.115f;
                const float dx = x / radii.x;
                const float dy = (y - c.y) / radii.y;
                // Solves the ellipsoid equation for the front surface at x, y. The max keeps the
                // square root from getting a negative number when a point falls outside the
                // belly's outline.
                const float z = radii.z * std::sqrt(std::max(0.f, 1.f - dx * dx - dy * dy));
                // Sinking the centre by 0.3 of the depth leaves 0.2 of it showing: at definition 1
                // the depth is 0.045 and the block stands 0.009 proud.
                add(Bone::Spine, Muscle::Abs, MeshKind::Sphere, {x, y, z - depth * 0.3f},
                    {s.waistWidth * 0.21f, s.waistLength * 0.27f, depth});
            }
        }
    }
    // Spans from 0.125 H below the chest bone to 0.925 H above it, so its lower end dips into the
    // belly.
    add(Bone::Chest, Muscle::Ribcage, MeshKind::Sphere, {0.f, H * 0.4f, 0.f},
        {W * 0.92f, H * 1.05f, D});
    add(Bone::Chest, Muscle::UpperChest, MeshKind::RoundedBox, {0.f, H * 0.7f, -0.01f},
        {W, H * 0.55f, D * 0.92f}, {}, D * 0.3f);
    // Positions and tilts take their sign from the side, so left and right mirror each other; the
    // lats lean the opposite way to the pecs.
    for (float side : {-1.f, 1.f}) {
        add(Bone::Chest, Muscle::Pec, MeshKind::Sphere, {side * W * 0.22f, H * 0.62f, D * 0.3f},
            {s.pecRadius * 2.1f, s.pecRadius * 1.5f, s.pecRadius * 1.2f}, {0.f, 0.f, -side * 8.f});
        if (s.latsRadius > 0.f) {
            add(Bone::Chest, Muscle::Lat, MeshKind::Sphere,
                {side * W * 0.36f, H * 0.38f, -D * 0.08f},
                {s.latsRadius * 1.1f, s.latsRadius * 2.4f, s.latsRadius * 1.8f},
                {0.f, 0.f, side * 12.f});
        }
    }
    // Skipped at zero because the width also includes the neck, so a flat disc would be left
    // behind.
    if (s.trapsRadius > 0.f) {
        add(Bone::Chest, Muscle::Traps, MeshKind::Sphere, {0.f, H * 0.92f, -D * 0.12f},
            {s.trapsRadius * 3.f + s.neckRadius * 2.f, s.trapsRadius * 1.3f, s.trapsRadius * 1.6f});
    }
    // A capsule's Y scale is half its length, so this one reaches 0.08 past both ends of the neck,
    // into chest and head.
    add(Bone::Neck, Muscle::Neck, MeshKind::Capsule, {0.f, s.neckLength * 0.5f, 0.f},
        {s.neckRadius * 2.f, s.neckLength * 0.5f + 0.08f, s.neckRadius * 2.f});

    const float r = s.headRadius;
    const glm::vec3 head = HeadCentre(s);
    add(Bone::Head, Muscle::Head, MeshKind::Sphere, head, {r * 2.f, r * 2.06f, r * 2.f});
    // The jaw widens with the model number: 1.5 head radii for model 0, 1.68 for model 3, against
    // 2 for the head itself.
    const float jaw = 1.5f + 0.06f * static_cast<float>(s.idModel);
    add(Bone::Head, Muscle::Jaw, MeshKind::Sphere, head + glm::vec3(0.f, -r * 0.42f, r * 0.06f),
        {r * jaw, r * 1.05f, r * 1.6f});
    add(Bone::Head, Muscle::Nose, MeshKind::Sphere, head + glm::vec3(0.f, -r * 0.12f, r * 0.97f),
        {r * 0.3f, r * 0.26f, r * 0.26f});
    for (float side : {-1.f, 1.f}) {
        add(Bone::Head, Muscle::Ear, MeshKind::Sphere,
            head + glm::vec3(side * r * 0.97f, 0.f, -0.02f), {r * 0.22f, r * 0.42f, r * 0.32f});
    }

    for (float side : {-1.f, 1.f}) {
        const bool right = side > 0.f;
        const Bone upper = right ? Bone::UpperArmR : Bone::UpperArmL;
        const Bone lower = right ? Bone::LowerArmR : Bone::LowerArmL;
        const Bone hand = right ? Bone::HandR : Bone::HandL;
        const float L = s.upperArmLength;
        const float L2 = s.lowerArmLength;
        add(upper, Muscle::Deltoid, MeshKind::Sphere, {side * 0.01f, -0.02f, 0.f},
            {s.deltoidRadius * 2.f, s.deltoidRadius * 1.9f, s.deltoidRadius * 2.f});
        // Half a radius is added at each end to bury the caps in the joints: length 0.3 and radius
        // 0.06 give a capsule 0.36 long.
        add(upper, Muscle::UpperArm, MeshKind::Capsule, {0.f, -L * 0.5f, 0.f},
            {s.upperArmRadius * 2.f, L * 0.5f + s.upperArmRadius * 0.5f, s.upperArmRadius * 2.f});
        add(upper, Muscle::Biceps, MeshKind::Sphere, {0.f, -L * 0.55f, s.upperArmRadius * 0.3f},
            {s.bicepsRadius * 1.8f, s.bicepsRadius * 2.4f, s.bicepsRadius * 1.9f});
        add(upper, Muscle::Triceps, MeshKind::Sphere, {0.f, -L * 0.42f, -s.upperArmRadius * 0.3f},
            {s.bicepsRadius * 1.6f, s.bicepsRadius * 2.2f, s.bicepsRadius * 1.6f});
        add(lower, Muscle::Forearm, MeshKind::Capsule, {0.f, -L2 * 0.5f, 0.f},
            {s.forearmRadius * 2.f, L2 * 0.5f, s.forearmRadius * 2.f});
        add(lower, Muscle::ForearmBulb, MeshKind::Sphere, {0.f, -L2 * 0.3f, 0.005f},
            {s.forearmRadius * 2.25f, L2 * 0.7f, s.forearmRadius * 2.15f});
        // The elbow, rounding off where the two arm bones meet.
        add(lower, Muscle::Joint, MeshKind::Sphere, {0.f, 0.f, 0.f},
            glm::vec3(s.upperArmRadius * 1.9f));
        const float f = s.fistRadius;
        add(hand, Muscle::Fist, MeshKind::Sphere, {0.f, -f * 0.75f, 0.01f},
            {f * 2.f, f * 2.1f, f * 2.05f});
        // The minus sign puts the thumb on the side facing the body's middle, and the Z offset
        // brings it to the front of the fist.
        add(hand, Muscle::Thumb, MeshKind::Sphere, {-side * f * 0.35f, -f * 0.45f, f * 0.78f},
            {f * 0.75f, f * 0.9f, f * 0.75f});

        const Bone thigh = right ? Bone::UpperLegR : Bone::UpperLegL;
        const Bone shin = right ? Bone::LowerLegR : Bone::LowerLegL;
        const Bone foot = right ? Bone::FootR : Bone::FootL;
        // The thigh runs on into the knee and the shin starts inside it, so the leg reads as
        // one limb rather than beads.
        add(thigh, Muscle::Thigh, MeshKind::Capsule, {0.f, -s.thighLength * 0.5f, 0.f},
            {s.thighRadius * 2.f, s.thighLength * 0.5f + s.thighRadius * 0.5f,
             s.thighRadius * 2.f});
        add(thigh, Muscle::Quad, MeshKind::Sphere,
            {side * s.thighRadius * 0.05f, -s.thighLength * 0.42f, s.thighRadius * 0.18f},
            {s.thighRadius * 2.12f, s.thighLength * 0.85f, s.thighRadius * 2.05f});
        // The centre sits above the middle of the shin and the capsule is longer than the bone: it
        // starts a tenth of the shin length plus 0.02 above the knee and ends 0.02 below the
        // ankle.
        add(shin, Muscle::Shin, MeshKind::Capsule, {0.f, -s.shinLength * 0.45f, 0.f},
            {s.shinRadius * 2.f + 0.02f, s.shinLength * 0.55f + 0.02f, s.shinRadius * 2.f + 0.02f});
        add(shin, Muscle::Joint, MeshKind::Sphere, {0.f, 0.f, 0.01f},
            glm::vec3(s.thighRadius * 1.8f));
        add(shin, Muscle::Calf, MeshKind::Sphere,
            {0.f, -s.shinLength * 0.32f, -s.shinRadius * 0.3f},
            {s.shinRadius * 2.25f, s.shinLength * 0.7f, s.shinRadius * 2.15f});
        const float width = s.shinRadius * 2.f + 0.08f;
        add(foot, Muscle::Shoe, MeshKind::RoundedBox, {0.f, -0.04f, 0.075f}, {width, 0.14f, 0.33f},
            {}, 0.065f);
        // The sole's underside is at -0.112, just under the shoe's at -0.11, and it sticks out
        // 0.01 all round, so the two surfaces don't coincide.
        add(foot, Muscle::Sole, MeshKind::RoundedBox, {0.f, -0.092f, 0.075f},
            {width + 0.02f, 0.04f, 0.35f}, {}, 0.02f);
        // On the outer side of each foot, sunk 0.002 into the shoe so that no gap shows behind it.
        add(foot, Muscle::ShoeStripe, MeshKind::RoundedBox,
            {side * (width * 0.5f + 0.004f), -0.04f, 0.06f}, {0.012f, 0.045f, 0.17f}, {}, 0.006f);
    }
    return out;
}

std::vector<ff::MeshRenderer*> AddBodyMeshes(ff::World& world,
                                             const std::array<ff::GameObject*, kBoneCount>& bones,
                                             const BodyShape& shape, const BodyStyle& style) {
    std::vector<ff::MeshRenderer*> renderers;
    for (const BodyPartSpec& partSpec : BodyGeometry(shape)) {
        ff::GameObject* bone = bones[BoneIndex(partSpec.bone)];
        // The slot is added before the bone is checked, so a missing bone leaves a null and later
        // shapes keep their index.
        renderers.push_back(nullptr);
        if (bone == nullptr) {
            continue;
        }
        PartSpec part = partSpec.part;
        part.colour = PartColour(partSpec.muscle, style);
        // Briefs, shoes and soles are duller than skin; everything else, the shoe stripe included,
        // gets 0.42.
        part.gloss = partSpec.muscle == Muscle::Pelvis || partSpec.muscle == Muscle::Shoe ||
                             partSpec.muscle == Muscle::Sole
                         ? 0.2f
                         : 0.42f;
        part.shadows = !SmallPart(partSpec.muscle);
        part.detail = !BasePart(partSpec.muscle);
        renderers.back() = AddPart(world, bone, part);
    }
    return renderers;
}

}  // namespace game
