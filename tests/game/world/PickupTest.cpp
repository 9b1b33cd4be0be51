/*
 * Checks the energy pickups that GameManager scatters over a walkable floor, from spawning to
 * payment. Build() loads the navigation floor first and then the scene, because a pickup needs a
 * walkable point under the field. Tests call RandomEnergy() and EatEnergy() directly, or let time
 * run, and then read the pickup list and the stored energy.
 */
#include "engine/camera/FaceCameraSystem.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/level/Prefabs.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using game::PlayerprefSave;

// The child matters: a contact is reported with the child volume, and EatEnergy() has to find the
// pickup above it.
const ff::Template kEnergyTemplate{"Energy", [](ff::World& w) {
                                       auto* e = w.CreateObject("Energy");
                                       w.CreateObject("Volume", e);
                                       return e;
                                   }};

// A 20 x 20 floor whose top lies at y = -1, and a pickup field over it (or beside it).
class Pickups : public fftest::WorldFixture {
  protected:
    void Build(glm::vec3 fieldCenter = glm::vec3(0.f)) {
        ff::NavGeometry floor;
        // The centre at -1.5 plus the half height of 0.5 puts the top at -1; the half width of 10
        // leaves 2 units beyond the field's corners at 8.
        floor.AddBox({0.f, -1.5f, 0.f}, {10.f, 0.5f, 10.f}, ff::NavSurface::Walkable);
        ASSERT_TRUE(nav.Load(floor, {}, "pickup floor").ok());
        BuildScene([&] {
            auto* field = world->CreateObject("Field");
            for (glm::vec3 corner : {glm::vec3(-8.f, 0.f, -8.f), glm::vec3(8.f, 0.f, -8.f),
                                     glm::vec3(-8.f, 0.f, 8.f), glm::vec3(8.f, 0.f, 8.f)}) {
                world->CreateObject("Corner", field)->transform().SetPosition(fieldCenter + corner);
            }
            gm->parrentSpawnEnergy = field->handle();
            gm->objEnergy = &kEnergyTemplate;
        });
        Frames(1);
    }
    // Seconds until the stored energy changes, at most `limit`.
    float UntilEnergyChanges(float limit) {
        const float before = PlayerprefSave::Energy();
        float t = 0.f;
        // Time moves in whole frames, so without a change the result is at least `limit`, which
        // fails the caller's upper bound.
        while (PlayerprefSave::Energy() == before && t < limit) {
            Frames(1);
            t += fftest::kFrame;
        }
        return t;
    }

    // Bound to the fixture's first world, so tests here keep that world; as a member of the
    // derived class it is destroyed before the world is.
    ff::NavigationSystem nav{*world};
};

TEST_F(Pickups, TheFieldFillsEveryFiveSecondsOnTheFloorUpToAHundred) {
    Build();
    fftest::Advance(*world, 4.9f);
    EXPECT_TRUE(gm->listEnergyOnMap.empty());
    fftest::Advance(*world, 0.2f);
    ASSERT_EQ(gm->listEnergyOnMap.size(), 1u);
    fftest::Advance(*world, 5.f);
    EXPECT_EQ(gm->listEnergyOnMap.size(), 2u);
    // Two pickups are there already, so 98 successful calls fill the field and the rest must add
    // none.
    for (int i = 0; i < 150; ++i) {
        gm->RandomEnergy();
    }
    EXPECT_EQ(gm->listEnergyOnMap.size(), 100u);
    for (const auto& e : gm->listEnergyOnMap) {
        const glm::vec3 p = e->transform().position();
        EXPECT_LE(std::abs(p.x), 8.f);
        EXPECT_LE(std::abs(p.z), 8.f);
        EXPECT_NEAR(p.y, -1.f, 0.2f) << "on the walkable floor";
        EXPECT_EQ(&e->transform().parent()->gameObject(), &gm->gameObject());
    }
    fftest::Advance(*world, 10.f);
    EXPECT_EQ(gm->listEnergyOnMap.size(), 100u) << "the timer adds none to a full field";
}

TEST_F(Pickups, NoWalkablePointNoPickup) {
    // The field now spans x from 32 to 48, while the floor ends at x = 10.
    Build({40.f, 0.f, 0.f});
    // A start value other than zero shows that the failed call itself writes the zero.
    glm::vec3 point(3.f);
    EXPECT_FALSE(gm->RandomPointIn4Vector(gm->parrentSpawnEnergy->transform(), point));
    EXPECT_EQ(point, glm::vec3(0.f));
    for (int i = 0; i < 20; ++i) {
        gm->RandomEnergy();
    }
    EXPECT_TRUE(gm->listEnergyOnMap.empty());
}

TEST_F(Pickups, APickupPaysATenthOfTheCostOnlyWhenItsFlightLands) {
    // Row 4 costs 10 x (4 + 1) = 50, so a pickup pays 5.
    PlayerprefSave::SetLevelPower(4);  // a repetition costs 50
    Build();
    for (int i = 0; i < 5; ++i) {
        gm->RandomEnergy();
    }
    for (int i = 0; i < 5; ++i) {
        ff::GameObject* pickup = gm->listEnergyOnMap.front().get();
        const float before = PlayerprefSave::Energy();
        // The player's volume touches the pickup's child volume.
        gm->EatEnergy(pickup->transform().GetChild(0)->gameObject());
        gm->EatEnergy(*pickup);  // a second contact in the same step
        EXPECT_FALSE(pickup->activeSelf());
        // The first contact takes the pickup off the list at once, long before it pays, and the
        // second must not remove another.
        EXPECT_EQ(gm->listEnergyOnMap.size(), 4u - i);
        const float landed = UntilEnergyChanges(2.f);
        EXPECT_GE(landed, 0.7f - fftest::kFrame) << i;
        EXPECT_LE(landed, 1.f + fftest::kFrame) << i;
        // One more frame gives a second payment the chance to show before the exact comparison.
        Frames(1);
        EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), before + 5.f) << "paid once";
        EXPECT_GT(mainScreen->iconEnergy->transform().localScale().x, 1.f) << "the icon pulses";
    }
}

TEST_F(Pickups, PickupsFaceTheCamera) {
    ff::FaceCameraSystem facing(*world);
    Build();
    gm->objEnergy = &game::prefabs::EnergyPickup(false);
    gm->RandomEnergy();
    // The camera turns after the pickup has spawned, so the next frame has to bring the pickup
    // round.
    camera->transform().SetEulerAngles({20.f, 35.f, 0.f});
    Frames(1);
    const ff::Transform& pickup = gm->listEnergyOnMap.front()->transform();
    EXPECT_NEAR(glm::dot(pickup.forward(), camera->transform().forward()), 1.f, 1e-4f);
    // Matching forward alone would leave the roll about the view axis unchecked.
    EXPECT_NEAR(glm::dot(pickup.up(), camera->transform().up()), 1.f, 1e-4f);
}

}  // namespace
