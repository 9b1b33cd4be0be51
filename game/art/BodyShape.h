#pragma once

#include "game/data/DataSkin.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// Bones by their place in kBodyBones.
enum class Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    UpperArmR,
    LowerArmL,
    LowerArmR,
    HandL,
    HandR,
    UpperLegL,
    UpperLegR,
    LowerLegL,
    LowerLegR,
    FootL,
    FootR,
};
inline constexpr std::size_t kBoneCount = kBodyBones.size();

constexpr std::size_t BoneIndex(Bone bone) {
    return static_cast<std::size_t>(bone);
}
constexpr std::string_view BoneName(Bone bone) {
    return kBodyBones[BoneIndex(bone)];
}
// The bone of that exact name; none for a name outside the skeleton.
std::optional<Bone> BoneFromName(std::string_view name);
// The bone each bone hangs from; Hips hangs from the model itself.
std::optional<Bone> ParentBone(Bone bone);

// The proportions of one body model, in model units (metres at body size 1): where the joints
// sit and how thick the muscles around them are. Clothing is cut to these.
struct BodyShape {
    int idModel = 0;
    float hipsHeight = 0.92f;
    float legSpread = 0.13f;  // hip joint from the middle
    float thighLength = 0.40f;
    float shinLength = 0.36f;
    float thighRadius = 0.115f;
    float shinRadius = 0.09f;
    float spineLength = 0.13f;  // hips joint to spine joint
    float waistLength = 0.20f;  // spine joint to chest joint
    float chestHeight = 0.38f;  // chest joint to neck joint
    float chestWidth = 0.56f;
    float chestDepth = 0.36f;
    float waistWidth = 0.46f;
    float waistDepth = 0.32f;
    float shoulderSpan = 0.32f;  // shoulder joint from the middle
    float upperArmLength = 0.30f;
    float lowerArmLength = 0.28f;
    float upperArmRadius = 0.085f;
    float deltoidRadius = 0.12f;
    float bicepsRadius = 0.09f;
    float forearmRadius = 0.075f;
    float fistRadius = 0.10f;
    float neckLength = 0.10f;
    float neckRadius = 0.085f;
    float trapsRadius = 0.f;
    float pecRadius = 0.13f;
    float latsRadius = 0.f;
    float headRadius = 0.25f;
    // Arms hang this far out from the sides (degrees), wider for broader backs.
    float armSpread = 6.f;
    // 0 smooth belly .. 1 deep six-pack.
    float absDefinition = 0.f;

    float ankleHeight() const { return hipsHeight - 0.06f - thighLength - shinLength; }
    float chestBase() const { return hipsHeight + spineLength + waistLength; }
    float neckBase() const { return chestBase() + chestHeight; }
    // Top of the head above the floor.
    float height() const { return neckBase() + neckLength + headRadius * 1.95f; }
};

// The five body models, from slim (0) to huge (kBodyModelCount - 1); ids outside are clamped.
BodyShape BodyShapeOf(int idModel);

}  // namespace game
