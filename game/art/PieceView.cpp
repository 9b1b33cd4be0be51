/*
 * Builds the drawn parts of a worn clothing piece on the first Follow, then sets them to the posed
 * bones on that call and the later ones. Parts are matched to bones by the names of the child
 * objects and kept as handles in bone order, so later calls only walk that array.
 */
#include "game/art/PieceView.h"

#include "engine/core/World.h"
#include "game/art/BodyGeometry.h"
#include "game/art/ClothingPiece.h"
#include "game/player/SkinnedPiece.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

void PieceView::Build(const BodyShape& shape) {
    // Set before the check below, so an object without a SkinnedPiece is tried once and then left
    // with no parts.
    built_ = true;
    const auto* skinned = gameObject().GetComponent<SkinnedPiece>();
    if (skinned == nullptr) {
        return;
    }
    covers_ = BuildClothingParts(world(), skinned->piece, shape, &gameObject());
    for (ff::Transform* child : transform().children()) {
        if (const std::optional<Bone> bone = BoneFromName(child->gameObject().name())) {
            parts_[BoneIndex(*bone)] = child->gameObject().handle();
        }
    }
    // A bone the model lacks leaves its part of the piece undrawn.
    for (std::size_t i = 0; i < skinned->piece.bones.size() && i < skinned->bones.size(); ++i) {
        const std::optional<Bone> bone = BoneFromName(skinned->piece.bones[i]);
        if (bone && !skinned->bones[i] && parts_[BoneIndex(*bone)]) {
            parts_[BoneIndex(*bone)]->SetActive(false);
        }
    }
    // Only cloth that is drawn hides the body under it.
    const std::vector<BodyPartSpec> body = BodyGeometry(shape);
    // covers_ holds indices into body, so both must come from the same shape.
    std::erase_if(covers_, [&](std::size_t i) {
        const ff::GameObject* part = parts_[BoneIndex(body[i].bone)].get();
        return part == nullptr || !part->activeSelf();
    });
}

void PieceView::Follow(const BodyShape& shape, const std::array<glm::mat4, kBoneCount>& bones) {
    if (!built_) {
        Build(shape);
    }
    const ff::Transform& self = transform();
    // Only position and rotation are undone here; the object's own scale is left to act on the
    // parts.
    const glm::mat4 pieceInModel =
        glm::translate(glm::mat4(1.f), self.localPosition()) * glm::mat4_cast(self.localRotation());
    const glm::mat4 toPiece = glm::inverse(pieceInModel);
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        ff::GameObject* part = parts_[i].get();
        if (part == nullptr) {
            continue;
        }
        const glm::mat4 m = toPiece * bones[i];
        part->transform().SetLocalPosition(glm::vec3(m[3]));
        part->transform().SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(m))));
    }
}

}  // namespace game
