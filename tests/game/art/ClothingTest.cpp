/*
 * Builds and fits clothing pieces and checks them against the bodies they are made for. The first
 * tests build each piece alone and look at its parts, names and colours; the later ones stitch
 * pieces onto an animated model and check that the parts follow the bones and that covered body
 * shapes stop being drawn. Piece data is indexed by slot and body model, so a piece has to be
 * paired with the model or shape it was cut for.
 */
#include "ArtFixture.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyShape.h"
#include "game/art/ClothingPiece.h"
#include "game/art/PieceView.h"
#include "game/player/SkinnedPiece.h"
#include "game/player/Stitcher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fftest {
namespace {

using game::DataSkin;
using game::SkinPiece;

// Flattens the three slots across all their body models. The pointers lead into the tables, so
// they hold only as long as the tables do.
std::vector<const SkinPiece*> AllPieces(const game::GameTables& t) {
    std::vector<const SkinPiece*> out;
    for (const std::vector<DataSkin>* slot : {&t.dataHair, &t.dataBody, &t.dataLeg}) {
        for (const DataSkin& model : *slot) {
            for (const SkinPiece& piece : model.objPrefabs) {
                out.push_back(&piece);
            }
        }
    }
    return out;
}

// Reads just the last character, so it works for models 0 to 9: an id ending in "_m3" gives '3' -
// '0' = 3. The id must not be empty.
int ModelOf(const SkinPiece& piece) {
    // Pieces are cut per body model; their ids end in "_m<model>".
    return piece.id.back() - '0';
}

class Clothing : public ArtTest {};

TEST_F(Clothing, EveryPieceIsMadeOfPartsNamedAfterTheBonesItLists) {
    const auto pieces = AllPieces(tables());
    ASSERT_FALSE(pieces.empty());
    for (const SkinPiece* piece : pieces) {
        SCOPED_TRACE(piece->id);
        ff::GameObject* root =
            game::BuildClothingPiece(world, *piece, game::BodyShapeOf(ModelOf(*piece)));
        EXPECT_EQ(root->name(), piece->id);
        std::set<std::string> named;
        for (ff::Transform* part : root->transform().children()) {
            const std::string& name = part->gameObject().name();
            // Checked in one direction: each part must be a listed bone, but a listed bone may go
            // without a part, apart from the first one, which is required below.
            EXPECT_NE(std::find(piece->bones.begin(), piece->bones.end(), name), piece->bones.end())
                << name << " is not one of the piece's bones";
            std::vector<ff::MeshRenderer*> shapes;
            part->gameObject().GetComponentsInChildren(shapes);
            EXPECT_FALSE(shapes.empty()) << name << " holds nothing";
            named.insert(name);
        }
        // The set drops repeats, so two parts for the same bone show up as a difference: parts A,
        // A and B give 2 names against 3 children.
        EXPECT_EQ(named.size(), root->transform().childCount()) << "one part per bone";
        EXPECT_TRUE(named.contains(piece->bones.front())) << "the bone it hangs from";
        world.Destroy(root);
    }
    Frames(1);
}

TEST_F(Clothing, PiecesOfOneSlotDifferInShapeAndColour) {
    // Each skin of a slot reads differently: the shapes it is built from and its colours.
    for (const std::vector<DataSkin>* slot :
         {&tables().dataHair, &tables().dataBody, &tables().dataLeg}) {
        // A look is the number of shapes together with the first shape's colour as text. Two
        // pieces clash only when both agree, so pieces of equal colour pass if their shape counts
        // differ.
        std::set<std::pair<std::size_t, std::string>> looks;
        // Only the slot's first entry is compared, which is why the pieces are built on body shape
        // 0.
        const DataSkin& skins = slot->front();
        for (const SkinPiece& piece : skins.objPrefabs) {
            ff::GameObject* root = game::BuildClothingPiece(world, piece, game::BodyShapeOf(0));
            std::vector<ff::MeshRenderer*> shapes;
            root->GetComponentsInChildren(shapes);
            const glm::vec4 c = shapes.front()->colour;
            looks.insert(
                {shapes.size(), std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z)});
            world.Destroy(root);
        }
        EXPECT_EQ(looks.size(), skins.objPrefabs.size()) << skins.objPrefabs.front().id;
    }
    Frames(1);
}

TEST_F(Clothing, AFittedPieceMovesWithTheBonesOfTheModelItIsOn) {
    ff::GameObject* body = world.CreateObject("Body");
    body->AddComponent<ff::Animator>(controller("player"));
    ff::GameObject* model = game::BuildBodyModel(world, 1, body);
    // Entry 1 of each slot, to match the body model 1 built above.
    const SkinPiece& top = tables().dataBody[1].objPrefabs[2];   // long sleeves
    const SkinPiece& hair = tables().dataHair[1].objPrefabs[5];  // down the neck
    ff::GameObject* fittedTop = game::Stitcher().Stitch(top, *model);
    game::Stitcher().Stitch(hair, *model);
    body->GetComponent<ff::Animator>()->Play("Exercise 0");
    // Samples six moments, 15 frames apart, so the match is tested in different phases of the
    // exercise and not in one pose.
    for (int frame = 0; frame < 90; frame += 15) {
        Frames(15);
        for (const std::string& bone : top.bones) {
            SCOPED_TRACE(bone + " at frame " + std::to_string(frame));
            // Parts sit directly under the piece's root, so Find is enough here, while the model's
            // bones are nested and need FindDeep.
            ff::Transform* part = fittedTop->transform().Find(bone);
            ASSERT_NE(part, nullptr);
            const ff::Transform* real = model->transform().FindDeep(bone);
            EXPECT_LT(glm::distance(part->position(), real->position()), 1e-4f);
            // The absolute value accepts q and -q as the same rotation. A dot product of 0.9999
            // still allows a difference of about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(part->rotation(), real->rotation())), 0.9999f);
        }
    }
}

// The body's own shapes, as opposed to the cloth fitted over them: the renderers under the
// model's bone nodes, outside the pieces.
std::vector<ff::MeshRenderer*> BodyShapes(ff::GameObject* model) {
    std::vector<ff::MeshRenderer*> all;
    model->GetComponentsInChildren<ff::MeshRenderer>(all, true);
    std::vector<ff::MeshRenderer*> out;
    for (ff::MeshRenderer* r : all) {
        bool inPiece = false;
        // Walks from the renderer up to the topmost parent. A SkinnedPiece anywhere on the way
        // marks the shape as cloth, since fitted pieces hang inside the model's own hierarchy.
        for (ff::Transform* t = &r->transform(); t != nullptr; t = t->parent()) {
            inPiece = inPiece || t->gameObject().GetComponent<game::SkinnedPiece>() != nullptr;
        }
        if (!inPiece) {
            out.push_back(r);
        }
    }
    return out;
}

// Counts the renderers' own enabled flags; whether their objects are active plays no part.
int Drawn(const std::vector<ff::MeshRenderer*>& shapes) {
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(),
                                          [](ff::MeshRenderer* r) { return r->enabled(); }));
}

TEST_F(Clothing, ShapesInsideWornClothAreUndrawnUntilThePieceComesOff) {
    ff::GameObject* body = world.CreateObject("Body");
    body->AddComponent<ff::Animator>(controller("player"));
    ff::GameObject* model = game::BuildBodyModel(world, 2, body);
    Frames(1);
    // Collected once, before anything is worn, and counted again after each change, so the numbers
    // refer to the same shapes throughout.
    const std::vector<ff::MeshRenderer*> shapes = BodyShapes(model);
    const int bare = Drawn(shapes);
    // With every shape drawn at the start, each later drop in the count can be put down to
    // clothing.
    ASSERT_EQ(bare, static_cast<int>(shapes.size()));

    ff::GameObject* top = game::Stitcher().Stitch(tables().dataBody[2].objPrefabs[0], *model);
    ff::GameObject* bottom = game::Stitcher().Stitch(tables().dataLeg[2].objPrefabs[0], *model);
    Frames(1);
    const auto covers = [](ff::GameObject* piece) {
        return static_cast<int>(piece->GetComponent<game::PieceView>()->covers().size());
    };
    // The top hides the chest and belly shapes at least, the bottom the pelvis.
    EXPECT_GE(covers(top), 6);
    EXPECT_GE(covers(bottom), 1);
    // The subtraction holds only if no shape is covered by both pieces: with 50 bare shapes and
    // covers of 7 and 2, 41 remain.
    EXPECT_EQ(Drawn(shapes), bare - covers(top) - covers(bottom));

    // The two ways of taking a piece off are both tried: the top is merely deactivated, the bottom
    // destroyed. Each must bring back its own shapes and leave the rest alone.
    top->SetActive(false);
    Frames(1);
    EXPECT_EQ(Drawn(shapes), bare - covers(bottom));
    world.Destroy(bottom);
    Frames(1);
    EXPECT_EQ(Drawn(shapes), bare);
}

}  // namespace
}  // namespace fftest
