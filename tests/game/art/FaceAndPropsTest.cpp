/*
 * Checks the faces and the gym's props, mostly by counting the renderers each one is built from.
 * The face tests change the face both through the body's face material and through the view's
 * SetFace, and make sure the two stay in step. The prop tests build each kind of object, then look
 * closer at two that move: the doors on their hinges and the bobbing pickup.
 */
#include "ArtFixture.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BodyModel.h"
#include "game/art/FaceView.h"
#include "game/art/GymProps.h"
#include "game/art/PetPose.h"
#include "game/art/PickupBob.h"
#include "game/art/PunchBagSwing.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyConfig.h"
#include "game/player/BodyFace.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

namespace fftest {
namespace {

// Counts the renderers found from root down; zero means there is nothing to see.
std::size_t Shapes(ff::GameObject& root) {
    std::vector<ff::MeshRenderer*> shapes;
    root.GetComponentsInChildren(shapes);
    return shapes.size();
}

class Faces : public ArtTest {};

TEST_F(Faces, EveryFaceOfTheTableIsDrawnAndFollowsTheBodyFace) {
    ff::GameObject* model = game::BuildBodyModel(world, 1, nullptr);
    Frames(1);
    game::BodyFace* face = model->GetComponent<game::BodyConfig>()->face.get();
    auto* view = face->gameObject().GetComponent<game::FaceView>();
    ASSERT_NE(view, nullptr);
    // Holds the distinct shape counts: faces with 5, 6, 6 and 8 shapes would give 3 entries, short
    // of the 4 required.
    std::set<std::size_t> counts;
    for (const game::FaceMaterial& m : tables().dataEmoji) {
        SCOPED_TRACE(m.name);
        // The game changes faces through the body's face material.
        face->material = m;
        // The view takes up the changed material during a frame, so it cannot be checked before
        // this step.
        Frames(1);
        EXPECT_EQ(view->shown().id, m.id);
        ff::Transform* features = face->transform().Find("Features");
        ASSERT_NE(features, nullptr);
        counts.insert(Shapes(features->gameObject()));
        EXPECT_GE(Shapes(features->gameObject()), 5u) << "two eyes, two brows, a mouth";
        EXPECT_EQ(face->transform().childCount(), 1) << "the old face is gone";
    }
    EXPECT_GE(counts.size(), 4u) << "faces differ in what they are drawn with";
}

TEST_F(Faces, AFaceByIdComesFromTheTableAndStaysInsideIt) {
    ff::GameObject* model = game::BuildBodyModel(world, 0, nullptr);
    Frames(1);
    game::BodyFace* face = model->GetComponent<game::BodyConfig>()->face.get();
    auto* view = face->gameObject().GetComponent<game::FaceView>();
    view->SetFace(4);
    EXPECT_EQ(view->shown().id, 7) << "without the data loaded the face stays as it was";
    // SetFace is never handed this object; creating it is enough to make the table reachable. The
    // order matters, because the call above relies on no data being loaded yet.
    game::Datamanager data(tables());
    view->SetFace(4);
    EXPECT_EQ(view->shown().name, tables().dataEmoji[4].name);
    EXPECT_EQ(face->material.name, tables().dataEmoji[4].name) << "the body's face follows";
    // The argument acts as a position in dataEmoji, not as a face's id, and one past the end
    // settles on the last entry.
    view->SetFace(999);
    EXPECT_EQ(view->shown().id, tables().dataEmoji.back().id);
    // Two face changes have been made by now; after a frame only one set of features may remain.
    Frames(1);
    EXPECT_EQ(face->transform().childCount(), 1);
}

class Props : public ArtTest {};

TEST_F(Props, EveryAuthoredPropBuildsSomethingToSee) {
    // The last name matches no machine, and it must still produce something visible under that
    // name.
    for (const char* machine :
         {"bench", "dumbbells", "rack", "rower", "pullup", "platform", "unknown machine"}) {
        ff::GameObject* m = game::BuildGymMachine(world, machine);
        EXPECT_EQ(m->name(), machine);
        EXPECT_GT(Shapes(*m), 0u) << machine;
    }
    for (const game::ItemPet& pet : tables().dataPet) {
        ff::GameObject* p = game::BuildPetModel(world, pet.objPrefabs);
        EXPECT_GT(Shapes(*p), 8u) << pet.objPrefabs.shape;
        EXPECT_EQ(p->transform().localScale(), glm::vec3(1.f)) << "the root's scale is free";
    }
    ff::GameObject* ring = game::BuildAreaRing(world, 2.5f, {1.f, 0.f, 0.f});
    EXPECT_EQ(ring->name(), "circle");
    EXPECT_GT(Shapes(*ring), 10u);
    const game::BarrierParts gate = game::BuildGate(world, 20.f, 8.f);
    ASSERT_NE(gate.gate, nullptr);
    // The gate has to be a part below the returned root, so moving or destroying the root takes it
    // along.
    EXPECT_TRUE(gate.gate->transform().IsChildOf(&gate.root->transform()));
    EXPECT_GT(Shapes(*gate.gate), 10u);
    ff::GameObject* skate = game::BuildSkateboard(world);
    EXPECT_GT(Shapes(*skate), 4u);
    ff::GameObject* bag = game::BuildPunchBag(world);
    EXPECT_GT(Shapes(*bag), 3u);
}

TEST_F(Props, TheDoorsSwingOpenAwayFromTheFrameOnTheirHinges) {
    // The opening is 20 wide, so the hinges are at x = -10 and x = 10 and each leaf is about 10
    // long, with its middle some 5 from its hinge.
    const game::BarrierParts doors = game::BuildDoors(world, 20.f);
    ASSERT_NE(doors.door1, nullptr);
    ASSERT_NE(doors.door2, nullptr);
    Frames(1);
    // Takes the door's first renderer as the leaf itself, so the door must have at least one shape
    // and the order of shapes matters.
    auto middleOf = [](ff::GameObject* door) {
        std::vector<ff::MeshRenderer*> shapes;
        door->GetComponentsInChildren(shapes);
        return shapes.front()->transform().position();
    };
    // Closed, the leaves meet in the middle; turned as the map opening turns them, they lie
    // along +Z beside their hinges.
    EXPECT_LT(middleOf(doors.door1).x, 0.f);
    EXPECT_GT(middleOf(doors.door2).x, 0.f);
    // Turning a leaf a quarter about its hinge swings its middle from 5 along X to 5 along +Z,
    // while X comes to rest at the hinge. The two leaves extend in opposite directions, hence the
    // opposite signs.
    doors.door1->transform().SetLocalEulerAngles({0.f, -90.f, 0.f});
    doors.door2->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    EXPECT_GT(middleOf(doors.door1).z, 4.f);
    EXPECT_GT(middleOf(doors.door2).z, 4.f);
    EXPECT_NEAR(middleOf(doors.door1).x, -10.f, 0.5f);
    EXPECT_NEAR(middleOf(doors.door2).x, 10.f, 0.5f);
}

TEST_F(Props, APickupFloatsAboveItsSpotWhileItsRootStaysPut) {
    ff::GameObject* pickup = world.Instantiate(game::EnergyPickupTemplate());
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->name(), "Energy");
    pickup->transform().SetPosition({3.f, 0.f, 5.f});
    ff::Transform* glow = pickup->transform().Find("Glow");
    ASSERT_NE(glow, nullptr);
    // The bounds start the wrong way round so that the first sample replaces both.
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        low = std::min(low, glow->localPosition().y);
        high = std::max(high, glow->localPosition().y);
    }
    EXPECT_GT(high - low, 0.1f);
    // Exact equality, so the bobbing may move only the "Glow" child and must leave the root's
    // position untouched.
    EXPECT_EQ(pickup->transform().position(), glm::vec3(3.f, 0.f, 5.f));
}

}  // namespace
}  // namespace fftest
