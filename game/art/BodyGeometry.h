#pragma once

#include "game/art/ArtParts.h"
#include "game/art/BodyShape.h"
#include "game/art/BodyStyle.h"

#include <array>

#include <vector>

namespace ff {
class GameObject;
class MeshRenderer;
class World;
}  // namespace ff

namespace game {

// The shapes a body is made of. Clothing covers some of them with slightly larger copies.
enum class Muscle {
    Pelvis,
    Belly,
    Abs,
    Ribcage,
    UpperChest,
    Pec,
    Lat,
    Traps,
    Neck,
    Head,
    Jaw,
    Ear,
    Nose,
    Deltoid,
    UpperArm,
    Biceps,
    Triceps,
    Forearm,
    ForearmBulb,
    Joint,
    Fist,
    Thumb,
    Thigh,
    Quad,
    Shin,
    Calf,
    Shoe,
    Sole,
    ShoeStripe,
};

// One shape of the body, placed in its bone's space (colour left to the builder).
struct BodyPartSpec {
    Bone bone;
    Muscle muscle;
    PartSpec part;
};

std::vector<BodyPartSpec> BodyGeometry(const BodyShape& shape);

// Puts the body's shapes on its bones (in the order of kBodyBones). Returns each shape's
// renderer in the order of BodyGeometry(shape); null where the model lacks the bone.
std::vector<ff::MeshRenderer*> AddBodyMeshes(ff::World& world,
                                             const std::array<ff::GameObject*, kBoneCount>& bones,
                                             const BodyShape& shape, const BodyStyle& style);

// Centre and size of the head ball in the Head bone's space; the face sits on it.
glm::vec3 HeadCentre(const BodyShape& shape);

}  // namespace game
