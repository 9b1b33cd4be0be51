/*
 * Turns a body model id into joint distances and muscle sizes, and maps bones to names and
 * parents. BodyShapeOf picks one column from a set of tables and copies it into a BodyShape, so
 * changing a model means editing one position in each row. BoneFromName and ParentBone rely on the
 * numbering of Bone matching the order of kBodyBones. The functions keep no state and can be
 * called in any order.
 */
#include "game/art/BodyShape.h"

#include "game/data/DataGame.h"

#include <algorithm>
#include <array>

namespace game {

// A linear search for an exact, case-sensitive match. The place found is cast straight to Bone, so
// the enum and kBodyBones must be reordered together.
std::optional<Bone> BoneFromName(std::string_view name) {
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        if (kBodyBones[i] == name) {
            return static_cast<Bone>(i);
        }
    }
    return std::nullopt;
}

// A bone added to the enum needs a case here; without one it falls through to the last return and
// counts as a root, as Hips does.
std::optional<Bone> ParentBone(Bone bone) {
    switch (bone) {
        case Bone::Hips:
            return std::nullopt;
        case Bone::Spine:
        case Bone::UpperLegL:
        case Bone::UpperLegR:
            return Bone::Hips;
        case Bone::Chest:
            return Bone::Spine;
        case Bone::Neck:
        case Bone::UpperArmL:
        case Bone::UpperArmR:
            return Bone::Chest;
        case Bone::Head:
            return Bone::Neck;
        case Bone::LowerArmL:
            return Bone::UpperArmL;
        case Bone::LowerArmR:
            return Bone::UpperArmR;
        case Bone::HandL:
            return Bone::LowerArmL;
        case Bone::HandR:
            return Bone::LowerArmR;
        case Bone::LowerLegL:
            return Bone::UpperLegL;
        case Bone::LowerLegR:
            return Bone::UpperLegR;
        case Bone::FootL:
            return Bone::LowerLegL;
        case Bone::FootR:
            return Bone::LowerLegR;
    }
    return std::nullopt;
}

// An id outside the range picks the nearest model, so -1 gives model 0. Each row must have a
// number for each model, since the same k indexes them all.
BodyShape BodyShapeOf(int idModel) {
    // Columns are the models 0..4: each form is broader at the shoulders, thicker in the arms,
    // neck and chest, and narrower at the waist relative to the chest.
    using Row = std::array<float, 5>;
    constexpr Row hips{0.92f, 0.94f, 0.96f, 0.98f, 1.00f};
    constexpr Row legSpread{0.13f, 0.145f, 0.165f, 0.185f, 0.215f};
    constexpr Row thigh{0.40f, 0.41f, 0.42f, 0.43f, 0.44f};
    constexpr Row thighR{0.115f, 0.13f, 0.15f, 0.17f, 0.20f};
    constexpr Row shinR{0.09f, 0.10f, 0.115f, 0.13f, 0.15f};
    constexpr Row spine{0.13f, 0.13f, 0.14f, 0.14f, 0.15f};
    constexpr Row waist{0.20f, 0.21f, 0.22f, 0.23f, 0.24f};
    constexpr Row chestH{0.38f, 0.42f, 0.46f, 0.51f, 0.57f};
    constexpr Row chestW{0.56f, 0.70f, 0.86f, 1.04f, 1.26f};
    constexpr Row chestD{0.36f, 0.42f, 0.48f, 0.55f, 0.63f};
    constexpr Row waistW{0.46f, 0.52f, 0.58f, 0.64f, 0.72f};
    constexpr Row waistD{0.32f, 0.36f, 0.40f, 0.45f, 0.51f};
    constexpr Row shoulder{0.33f, 0.42f, 0.52f, 0.63f, 0.76f};
    constexpr Row upperArm{0.30f, 0.31f, 0.32f, 0.33f, 0.34f};
    constexpr Row lowerArm{0.28f, 0.28f, 0.29f, 0.30f, 0.31f};
    constexpr Row armR{0.085f, 0.11f, 0.14f, 0.17f, 0.21f};
    constexpr Row deltoid{0.12f, 0.155f, 0.195f, 0.235f, 0.285f};
    constexpr Row biceps{0.09f, 0.12f, 0.155f, 0.19f, 0.235f};
    constexpr Row forearm{0.075f, 0.09f, 0.11f, 0.13f, 0.155f};
    constexpr Row fist{0.10f, 0.115f, 0.13f, 0.15f, 0.17f};
    constexpr Row neckR{0.085f, 0.11f, 0.14f, 0.17f, 0.205f};
    constexpr Row traps{0.f, 0.12f, 0.17f, 0.22f, 0.28f};
    constexpr Row pec{0.13f, 0.17f, 0.22f, 0.27f, 0.33f};
    constexpr Row lats{0.f, 0.14f, 0.19f, 0.25f, 0.31f};
    constexpr Row head{0.27f, 0.27f, 0.275f, 0.28f, 0.285f};
    constexpr Row spread{6.f, 10.f, 15.f, 20.f, 26.f};
    constexpr Row abs{0.f, 0.4f, 0.65f, 0.85f, 1.f};

    const auto k = static_cast<std::size_t>(std::clamp(idModel, 0, kBodyModelCount - 1));
    BodyShape s;
    // Stores the clamped id, not the one asked for, so later choices made by model agree with the
    // proportions.
    s.idModel = static_cast<int>(k);
    // The shin is worked out from the hips and the thigh, so raising a hips value lengthens the
    // shin. Model 0 gives 0.92 - 0.16 - 0.40 = 0.36, and ankleHeight() then returns 0.92 - 0.06 -
    // 0.40 - 0.36 = 0.10.
    s.hipsHeight = hips[k];
    s.legSpread = legSpread[k];
    s.thighLength = thigh[k];
    // The ankle sits 0.1 above the floor on every model, so the shoes stand on it.
    s.shinLength = hips[k] - 0.16f - thigh[k];
    s.thighRadius = thighR[k];
    s.shinRadius = shinR[k];
    s.spineLength = spine[k];
    s.waistLength = waist[k];
    s.chestHeight = chestH[k];
    s.chestWidth = chestW[k];
    s.chestDepth = chestD[k];
    s.waistWidth = waistW[k];
    s.waistDepth = waistD[k];
    s.shoulderSpan = shoulder[k];
    s.upperArmLength = upperArm[k];
    s.lowerArmLength = lowerArm[k];
    s.upperArmRadius = armR[k];
    s.deltoidRadius = deltoid[k];
    s.bicepsRadius = biceps[k];
    s.forearmRadius = forearm[k];
    s.fistRadius = fist[k];
    s.neckRadius = neckR[k];
    s.trapsRadius = traps[k];
    s.pecRadius = pec[k];
    s.latsRadius = lats[k];
    s.headRadius = head[k];
    s.armSpread = spread[k];
    s.absDefinition = abs[k];
    // neckLength has no row, so each model keeps the default of 0.10.
    return s;
}

}  // namespace game
