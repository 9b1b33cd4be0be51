/*
 * Runs sphere overlaps and ray casts against one small fixed scene and compares the answers by
 * object name. SetUp builds the scene afresh for each test; two case tables each feed one
 * parameterised body, and a last test switches a collider off before asking. The tests step no
 * frame between building the scene and querying it, so a query has to see colliders that were only
 * just added or disabled.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <optional>

namespace fftest {
namespace {

using Names = std::vector<std::string>;

class Queries : public PhysicsTest {
  protected:
    // Along +x: a zone trigger (layer 3) at 1, a box (1) at 2, a sphere (2) at 5; an object
    // with two colliders (4) at x = 8; a kinematic body with two (4) at (8, 0, 5); a mover (5)
    // at x = -3.
    void SetUp() override {
        nearBox = Box("near", {2.f, 0.f, 0.f}, glm::vec3(1.f), 1);
        Object("far", {5.f, 0.f, 0.f}, 2)->AddComponent<ff::SphereCollider>(0.5f);
        Box("zone", {1.f, 0.f, 0.f}, glm::vec3(0.5f), 3, true);
        ff::GameObject* twin = Object("twin", {8.f, 0.f, 0.f}, 4);
        twin->AddComponent<ff::SphereCollider>(0.5f);
        // Centred one unit along z, so the box spans z 0.5 to 1.5 and starts where the sphere
        // ends. A query sphere around z = 0.5 therefore meets both volumes.
        twin->AddComponent<ff::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.f, 1.f));
        ff::GameObject* rig = Object("rig", {8.f, 0.f, 5.f}, 4);
        // The two spheres sit at z = 4.5 and 5.5 in the world, on either side of the body's own
        // position.
        rig->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f, 0.f, -0.5f));
        rig->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f, 0.f, 0.5f));
        rig->AddComponent<ff::Rigidbody>()->SetKinematic(true);
        // The mover's position is a unit below the x axis, yet its volume crosses the axis: the
        // rays and overlaps at y = 0 rely on that.
        Mover("walker", {-3.f, -1.f, 0.f}, 5);
    }
    ff::GameObject* nearBox = nullptr;
};

struct OverlapCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    glm::vec3 center;
    float radius;
    ff::LayerMask mask;
    bool includeTriggers;
    // Compared as an ordered list: near has to come before zone, which is also the order SetUp
    // creates them in.
    Names expected;
};

class Overlap : public Queries, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, FindsVolumesOnTheMask) {
    const OverlapCase& c = GetParam();
    Names found;
    for (ff::GameObject* o : physics.OverlapSphere(c.center, c.radius, c.mask, c.includeTriggers)) {
        found.push_back(o->name());
    }
    EXPECT_EQ(found, c.expected);
}

// The first query spans x 1 to 2: the zone ends at 1.25 and the near box starts at 1.5, so both
// touch it. An object with two colliders is expected twice, because results count volumes and not
// objects. An empty mask matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, Overlap,
    ::testing::Values(
        OverlapCase{"AllLayers", {1.5f, 0.f, 0.f}, 0.5f, ff::kAllLayers, true, {"near", "zone"}},
        OverlapCase{"NoTriggers", {1.5f, 0.f, 0.f}, 0.5f, ff::kAllLayers, false, {"near"}},
        OverlapCase{"OneLayer", {1.5f, 0.f, 0.f}, 0.5f, ff::LayerBit(3), true, {"zone"}},
        OverlapCase{"NoLayer", {1.5f, 0.f, 0.f}, 0.5f, 0, true, {}},
        OverlapCase{"OncePerVolume", {8.f, 0.f, 0.5f}, 1.f, ff::kAllLayers, true, {"twin", "twin"}},
        OverlapCase{
            "OncePerVolumeOfABody", {8.f, 0.f, 5.f}, 1.f, ff::kAllLayers, true, {"rig", "rig"}},
        OverlapCase{"Mover", {-3.f, 0.f, 0.f}, 0.1f, ff::LayerBit(5), true, {"walker"}},
        OverlapCase{"Nothing", {20.f, 0.f, 0.f}, 1.f, ff::kAllLayers, true, {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    ff::LayerMask mask;
    bool includeTriggers;
    // Empty when the ray should hit nothing; distance and normal are then never read.
    std::optional<std::string> object;
    float distance;
    glm::vec3 normal;
};

class Ray : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Ray, HitsTheNearestVolumeOnTheMask) {
    const RayCase& c = GetParam();
    const auto hit =
        physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.includeTriggers);
    // Has to be an ASSERT: it leaves the test when just one side is empty, so a hit below
    // guarantees that the expected name exists.
    ASSERT_EQ(hit.has_value(), c.object.has_value());
    if (hit) {
        EXPECT_EQ(hit->object->name(), *c.object);
        // Rays against round shapes are solved iteratively, to a few millimetres.
        EXPECT_NEAR(hit->distance, c.distance, 5e-3f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.f, 1e-2f);
        // The direction is normalised here because distance is in world units, whatever the length
        // of the direction passed in.
        const glm::vec3 point = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit->point - point), 0.f, 5e-3f);
    }
}

constexpr float kFar = 1000.f;
const glm::vec3 kRight(1.f, 0.f, 0.f);
const glm::vec3 kLeft(-1.f, 0.f, 0.f);
const glm::vec3 kO(0.f);

// Expected distances follow from the surfaces: the zone starts at 1 - 0.25 = 0.75, the near box at
// 1.5 and the far sphere at 4.5, out of reach for a ray of length 4. A volume that contains the
// origin is passed over: from x = 2 the next surface is 4.5 - 2 = 2.5 away, and from x = 5 going
// left the near box's right face is 5 - 2.5 = 2.5 away.
INSTANTIATE_TEST_SUITE_P(
    Physics, Ray,
    ::testing::Values(
        RayCase{"TriggerFirst", kO, kRight, kFar, ff::kAllLayers, true, "zone", 0.75f, kLeft},
        RayCase{"PastTriggers", kO, kRight, kFar, ff::kAllLayers, false, "near", 1.5f, kLeft},
        RayCase{"UnnormalisedDirection", kO, 3.f * kRight, kFar, ff::kAllLayers, false, "near",
                1.5f, kLeft},
        RayCase{"MaskSkipsNearer", kO, kRight, kFar, ff::LayerBit(2), true, "far", 4.5f, kLeft},
        RayCase{"TooShort", kO, kRight, 4.f, ff::LayerBit(2), true, std::nullopt, 0.f, kO},
        RayCase{"NoLayer", kO, kRight, kFar, 0, true, std::nullopt, 0.f, kO},
        RayCase{"StartsInsideAVolume",
                {2.f, 0.f, 0.f},
                kRight,
                kFar,
                ff::kAllLayers,
                true,
                "far",
                2.5f,
                kLeft},
        RayCase{"StartsInsideASphere",
                {5.f, 0.f, 0.f},
                kLeft,
                kFar,
                ff::kAllLayers,
                true,
                "near",
                2.5f,
                kRight},
        RayCase{"Mover", kO, kLeft, kFar, ff::kAllLayers, true, "walker", 2.5f, kRight},
        RayCase{"BodyFromAbove",
                {8.f, 5.f, 5.5f},
                {0.f, -1.f, 0.f},
                kFar,
                ff::kAllLayers,
                true,
                "rig",
                4.5f,
                {0.f, 1.f, 0.f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Queries, DisabledVolumesAreNotFound) {
    nearBox->GetComponent<ff::BoxCollider>()->SetEnabled(false);
    // Triggers are left out, or the zone would be hit first and hide whether the near box is gone.
    const auto hit = physics.Raycast(kO, kRight, kFar, ff::kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "far");
    // The query spans x 1.6 to 2.4, between the zone's end at 1.25 and the far sphere's start at
    // 4.5, so the disabled box is the only volume it could have found.
    EXPECT_TRUE(physics.OverlapSphere({2.f, 0.f, 0.f}, 0.4f).empty());
}

}  // namespace
}  // namespace fftest
