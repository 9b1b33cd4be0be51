/*
 * Tests how one fighter sees others and how its view cone is drawn. The angle check is tried alone
 * first. The Sight fixture then builds a small world with physics, steps it a frame and asks which
 * fighters the eye sees. The Cone fixture reuses that world, hangs a view component on a mesh
 * renderer and reads back the fan of vertices it built. Results are read after a frame has run,
 * because the tests change the scene between frames.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/brawl/FieldOfView.h"
#include "game/brawl/FighterSight.h"
#include "tests/engine/core/FrameHelpers.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <cmath>
#include <memory>

namespace {

constexpr int kFighterLayer = 8;
constexpr int kWallLayer = 10;

// Zero degrees is +z and positive angles turn towards +x, so 90 gives (1, 0, 0).
glm::vec3 Heading(float degrees) {
    const float a = glm::radians(degrees);
    return {std::sin(a), 0.f, std::cos(a)};
}

// A 90-degree cone takes what lies strictly inside 45 degrees of its forward direction; a
// fighter on the eye's own spot counts as straight ahead.
TEST(ViewConeEdges, InsideIsStrictlyWithinHalfTheAngle) {
    struct Case {
        float degrees;
        bool inside;
    };
    // The cases stay half a degree off the 45-degree edge on both sides, so float rounding cannot
    // decide them.
    for (const Case c : {Case{0.f, true}, Case{44.5f, true}, Case{-44.5f, true}, Case{45.5f, false},
                         Case{-45.5f, false}, Case{90.f, false}, Case{180.f, false}}) {
        EXPECT_EQ(game::InCone({0.f, 0.f, 1.f}, Heading(c.degrees), 90.f), c.inside) << c.degrees;
    }
    // A zero offset has no direction to normalise, so it needs an answer of its own.
    EXPECT_TRUE(game::InCone({0.f, 0.f, 1.f}, glm::vec3(0.f), 90.f));
}

// The eye carries the same tag and layer as the fighters it looks for, so a search that forgot to
// leave it out would show up in these tests.
class Sight : public ::testing::Test {
  protected:
    Sight() : physics(std::make_unique<ff::PhysicsWorld>(world)) {
        eye = world.CreateObject("Eye");
        eye->SetTag("Fighter");
        eye->SetLayer(kFighterLayer);
        eye->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), true);
    }
    // Objects go while the physics world still exists, and physics goes before the world it was
    // built on.
    ~Sight() override {
        world.DestroyAllObjects();
        physics.reset();
    }

    // The sphere sits 1 above the given position, while the position itself stays on the ground.
    ff::GameObject* Fighter(const char* name, glm::vec3 at, const char* tag = "Fighter") {
        ff::GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->SetLayer(kFighterLayer);
        o->transform().SetPosition(at);
        o->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f, 1.f, 0.f), true);
        return o;
    }
    void Wall(glm::vec3 at, glm::vec3 size) {
        ff::GameObject* o = world.CreateObject("Wall");
        o->SetLayer(kWallLayer);
        o->transform().SetPosition(at);
        o->AddComponent<ff::BoxCollider>(size);
    }
    // The frame comes first so that objects added since the last call take part in the query.
    std::vector<ff::GameObject*> Seen() {
        fftest::Advance(world, fftest::kFrame);
        return game::SeenFighters(world, *eye, cone);
    }

    ff::World world;
    std::unique_ptr<ff::PhysicsWorld> physics;
    ff::GameObject* eye = nullptr;
    game::SightCone cone{5.f, 90.f, ff::LayerBit(kFighterLayer), ff::LayerBit(kWallLayer)};
};

// Each rejected fighter fails for one reason. Behind is at 180 degrees, Aside at about 80 degrees
// though only 3 away, and Far is at 8 with a reach of 5. Crate is near and ahead but has the wrong
// tag. The list is not sorted by distance: ahead at 3 comes before player at about 2.2.
TEST_F(Sight, SeesFightersInItsConeButNotBehindAWallOrBeyondItsReach) {
    ff::GameObject* ahead = Fighter("Ahead", {0.f, 0.f, 3.f});
    ff::GameObject* player = Fighter("Player", {-1.f, 0.f, 2.f}, "Player");
    Fighter("Behind", {0.f, 0.f, -3.f});
    Fighter("Aside", {3.f, 0.f, 0.5f});
    Fighter("Far", {0.f, 0.f, 8.f});
    ff::GameObject* crate = Fighter("Crate", {0.5f, 0.f, 2.f}, "Untagged");
    (void)crate;
    EXPECT_EQ(Seen(), (std::vector<ff::GameObject*>{ahead, player}));

    // The wall at z 1.5 stands between the eye and both fighters, whose z is 3 and 2.
    Wall({0.f, 1.f, 1.5f}, {4.f, 2.f, 0.2f});
    EXPECT_TRUE(Seen().empty()) << "the wall hides both";
}

// The fist is 1 straight ahead with a matching tag and layer, so being the eye's child is what
// must exclude it.
TEST_F(Sight, NeverSeesItsOwnParts) {
    ff::GameObject* fist = world.CreateObject("Fist", eye);
    fist->SetTag("Fighter");
    fist->SetLayer(kFighterLayer);
    fist->transform().SetLocalPosition({0.f, 0.f, 1.f});
    fist->AddComponent<ff::SphereCollider>(0.2f, glm::vec3(0.f), true);
    EXPECT_TRUE(Seen().empty());
}

class Cone : public Sight {
  protected:
    // All settings are in place before the frames run, and the mesh can be read once they have.
    game::FieldOfView* MakeCone(float angle, float resolution) {
        ff::GameObject* o = world.CreateObject("ViewCone");
        auto* shape = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Custom);
        auto* view = o->AddComponent<game::FieldOfView>();
        view->viewRadius = 5.f;
        view->viewAngle = angle;
        view->meshResolution = resolution;
        view->obstacleMask = ff::LayerBit(kWallLayer);
        view->viewMeshFilter = shape->handle<ff::MeshRenderer>();
        fftest::Advance(world, 2 * fftest::kFrame);
        return view;
    }
};

// Ten rays fan from the left edge; the drawn points reach the radius along the tilted rays.
TEST_F(Cone, DrawsAFanOfRaysThatStopsAtAWall) {
    game::FieldOfView* view = MakeCone(90.f, 0.1f);
    // A fan of n vertices has n - 2 triangles, here 10 and 8, with three indices each.
    ASSERT_EQ(view->mesh->vertices.size(), 10u);
    EXPECT_EQ(view->mesh->indices.size(), 3u * 8u);
    const glm::vec3 left = view->mesh->vertices[1].position;
    // Tilting does not shorten the ray sideways: x keeps the full 5 * sin(-45), about -3.54, and
    // the tilt is added in y.
    EXPECT_NEAR(left.x, 5.f * std::sin(glm::radians(-45.f)), 1e-3f);
    EXPECT_NEAR(left.y, 5.f * game::FieldOfView::kRayTilt, 1e-3f);

    // Unblocked, even a ray at the 45-degree edge would reach z 3.54, so a z below 2 can only come
    // from the wall. Vertex 0 is the fan's own point and is skipped.
    Wall({0.f, 0.f, 2.f}, {20.f, 20.f, 0.2f});
    fftest::Advance(world, 2 * fftest::kFrame);
    for (std::size_t i = 1; i < view->mesh->vertices.size(); ++i) {
        EXPECT_LT(view->mesh->vertices[i].position.z, 2.f) << "ray " << i << " stops at the wall";
    }
}

// With the ray ends gathered on one point the triangles have no area.
TEST_F(Cone, StopDrawCollapsesOntoTheLeftEdge) {
    game::FieldOfView* view = MakeCone(90.f, 0.1f);
    view->StopDraw = true;
    fftest::Advance(world, fftest::kFrame);
    const glm::vec3 left = view->mesh->vertices[1].position;
    for (std::size_t i = 2; i < view->mesh->vertices.size(); ++i) {
        EXPECT_NEAR(glm::distance(view->mesh->vertices[i].position, left), 0.f, 1e-4f);
    }
}

// 10 degrees at 0.1 per degree is one step, and a triangle needs two ray ends.
TEST_F(Cone, OneStepGivesTwoVerticesAndNoTriangle) {
    game::FieldOfView* view = MakeCone(10.f, 0.1f);
    EXPECT_EQ(view->mesh->vertices.size(), 2u);
    EXPECT_TRUE(view->mesh->indices.empty());
}

// The first frame changes the radius field and the second draws with it. A mesh still drawn with
// the old radius would read 2.5 in scaled space, giving x about -1.77 instead of -3.54.
TEST_F(Cone, ScalingTheNodeByTwoDoublesTheRadiusFromTheNextFrame) {
    game::FieldOfView* view = MakeCone(90.f, 0.1f);
    view->transform().SetLocalScale(glm::vec3(2.f));
    fftest::Advance(world, fftest::kFrame);
    EXPECT_FLOAT_EQ(view->viewRadius, 10.f);
    fftest::Advance(world, fftest::kFrame);
    // The mesh lies in the node's own (scaled) space: a ray of 10 m reads as 5 there.
    EXPECT_NEAR(view->mesh->vertices[1].position.x, 5.f * std::sin(glm::radians(-45.f)), 1e-3f);
}

}  // namespace
