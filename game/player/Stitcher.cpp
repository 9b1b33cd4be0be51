/*
 * Fits a piece in two passes: the avatar's tree is flattened into a name-to-node map, then each
 * bone name of the piece is looked up there, so the tree is walked once however many bones the
 * piece lists.
 */
#include "game/player/Stitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/SkinnedPiece.h"

#include <string_view>
#include <unordered_map>

namespace game {
namespace {

using BoneIndex = std::unordered_map<std::string_view, ff::GameObject*>;

// Depth first, so the first node of a name wins as a name search would find it.
void IndexTree(ff::GameObject& node, BoneIndex& index) {
    index.try_emplace(node.name(), &node);
    for (ff::Transform* child : node.transform().children()) {
        IndexTree(child->gameObject(), index);
    }
}

}  // namespace

ff::GameObject* Stitcher::Stitch(const SkinPiece& piece, ff::GameObject& avatar) const {
    // Filled before the fitted object exists, so the new child, named piece.id, cannot be mistaken
    // for a bone.
    BoneIndex index;
    IndexTree(avatar, index);

    ff::GameObject* fitted = avatar.world().CreateObject(piece.id, &avatar);
    auto* skinned = fitted->AddComponent<SkinnedPiece>();
    skinned->piece = piece;
    skinned->bones.reserve(piece.bones.size());
    for (const std::string& bone : piece.bones) {
        auto it = index.find(bone);
        if (it == index.end()) {
            ff::Log::Write("piece " + piece.id + ": model " + avatar.name() + " has no bone " +
                           bone);
            // An empty handle holds the place, so bones[i] still pairs with piece.bones[i].
            skinned->bones.emplace_back();
            continue;
        }
        skinned->bones.push_back(it->second->handle());
    }
    return fitted;
}

}  // namespace game
