/*
 * Hands out templates, each a name paired with a function that builds a fresh object in the world
 * it is given. The templates are function-local statics: they are made on the first call and keep
 * one address for the rest of the run, which is what lets that address identify a pool. The id or
 * kind passed in indexes an array directly, so it must lie between 0 and the matching count minus
 * one.
 */
#include "game/level/Prefabs.h"

#include "engine/camera/FaceCamera.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "game/art/GuideArrow.h"
#include "game/art/PickupBob.h"
#include "game/core/OffPool.h"
#include "game/level/GymBuilder.h"
#include "game/level/UiKit.h"
#include "game/world/ParticleMoveTarget.h"

#include <array>

namespace game::prefabs {

namespace {

// The layer, tag, collider and camera turning sit on the root in both variants, so a pickup
// without its look still behaves the same in play.
ff::GameObject* BuildPickup(ff::World& w, bool drawn) {
    ff::GameObject* o = w.CreateObject("Energy");
    o->SetLayer(layers::kEnergy);
    o->SetTag("Energy");
    o->AddComponent<ff::SphereCollider>(0.9f, glm::vec3(0.f, 0.8f, 0.f), true);
    o->AddComponent<ff::FaceCamera>();
    // Without `drawn` the look stays null and nothing is parented; the pickup template is not even
    // asked to build.
    if (ff::GameObject* look = drawn ? EnergyPickupTemplate().build(w) : nullptr) {
        look->transform().SetParent(&o->transform(), false);
    }
    return o;
}

// Ids 1 and 4 have no case of their own and share the burst through the default, as would any id
// added later without a case.
ff::ParticleStyle StyleOf(int id) {
    switch (id) {
        case 0:
            return ff::ParticleStyle::Hit;
        case 2:
            return ff::ParticleStyle::Smoke;
        case 3:
            return ff::ParticleStyle::Sparkles;
        default:
            return ff::ParticleStyle::Burst;
    }
}

ff::GameObject* BuildEffect(ff::World& w, int id) {
    ff::GameObject* o = w.CreateObject("Fx" + std::to_string(id));
    o->AddComponent<ff::ParticleEmitter>(StyleOf(id));
    o->AddComponent<OffPool>()->timeOff = 1.5f;
    return o;
}

// The id only goes into the name: the stream effects are otherwise built alike, so a setting
// changed here changes all of them.
ff::GameObject* BuildStreamEffect(ff::World& w, int id) {
    ff::GameObject* o = w.CreateObject("FxStream" + std::to_string(id));
    o->AddComponent<ff::ParticleEmitter>(ff::ParticleStyle::Stream);
    auto* pull = o->AddComponent<ParticleMoveTarget>();
    pull->m_DestinationRadius = 0.35f;
    pull->m_DelayRate = 0.2f;
    pull->m_MaxSpeed = 0.4f;
    pull->m_Movement = ParticleMovement::Smooth;
    o->AddComponent<OffPool>()->timeOff = 1.5f;
    return o;
}

// The kind picks from both tables, so icons and colours must stay in the same order and grow
// together with kRewardKinds.
ff::GameObject* BuildCounter(ff::World& w, int kind) {
    static constexpr const char* kIcons[] = {"energy", "gem", "power"};
    static constexpr glm::vec4 kColours[] = {uikit::kEnergy, uikit::kGem, uikit::kPower};
    ff::GameObject* o = uikit::Node(w, nullptr, std::string("Reward") + kIcons[kind],
                                    uikit::Center({}, {220.f, 80.f}));
    uikit::Panel(w, o, "Icon", {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {40.f, 0.f}, {80.f, 80.f}},
                 kColours[kind], kIcons[kind], 0.f);
    // The icon covers 0 to 80 of the 220 wide root. The label is 80 narrower than the root and
    // moved 40 right, so it runs from 80 to 220 and starts where the icon ends.
    uikit::Label(w, o, "Amount", {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}},
                 "", 48.f);
    return o;
}

}  // namespace

const ff::Template& EnergyPickup(bool drawn) {
    // Two templates with the same name but different addresses: pooled objects with and without a
    // look never get mixed.
    static const ff::Template shown{"Energy", [](ff::World& w) { return BuildPickup(w, true); }};
    static const ff::Template bare{"Energy", [](ff::World& w) { return BuildPickup(w, false); }};
    return drawn ? shown : bare;
}

const ff::Template& Effect(int id) {
    static const std::array<ff::Template, kEffectCount> fx = [] {
        std::array<ff::Template, kEffectCount> out;
        // The builder captures i by value because it runs long after this loop has ended.
        for (int i = 0; i < kEffectCount; ++i) {
            out[static_cast<std::size_t>(i)] = {"Fx" + std::to_string(i),
                                                [i](ff::World& w) { return BuildEffect(w, i); }};
        }
        return out;
    }();
    return fx[static_cast<std::size_t>(id)];
}

const ff::Template& StreamEffect(int id) {
    static const std::array<ff::Template, kStreamEffectCount> fx = [] {
        std::array<ff::Template, kStreamEffectCount> out;
        for (int i = 0; i < kStreamEffectCount; ++i) {
            out[static_cast<std::size_t>(i)] = {"FxStream" + std::to_string(i), [i](ff::World& w) {
                                                    return BuildStreamEffect(w, i);
                                                }};
        }
        return out;
    }();
    return fx[static_cast<std::size_t>(id)];
}

const ff::Template& RewardCounter(int kind) {
    static const std::array<ff::Template, kRewardKinds> counters = [] {
        std::array<ff::Template, kRewardKinds> out;
        for (int i = 0; i < kRewardKinds; ++i) {
            out[static_cast<std::size_t>(i)] = {"Reward" + std::to_string(i),
                                                [i](ff::World& w) { return BuildCounter(w, i); }};
        }
        return out;
    }();
    return counters[static_cast<std::size_t>(kind)];
}

// The bare variant is an empty object of the same name, so code that moves the arrow has something
// to move even when nothing is drawn.
const ff::Template& TutorialArrow(bool drawn) {
    static const ff::Template kDrawn{"TutorialArrow",
                                     [](ff::World& w) { return BuildGuideArrow(w); }};
    static const ff::Template kBare{"TutorialArrow",
                                    [](ff::World& w) { return w.CreateObject("TutorialArrow"); }};
    return drawn ? kDrawn : kBare;
}

}  // namespace game::prefabs
