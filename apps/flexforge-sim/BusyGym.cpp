/*
 * Tops the running scene up to a set number of bodies and pickups and adds looping effects.
 * AddBusyGymCrowd chooses three placement functions, for bodies, pickups and effects, and AddCrowd
 * calls them with a running index while it builds everything under one new root. Counts are taken
 * before anything is added, so what the scene already holds is part of the total. The placement
 * functions refer to locals of AddBusyGymCrowd and must not outlive that call.
 */
#include "apps/flexforge-sim/BusyGym.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyPose.h"
#include "game/core/ContentPaths.h"
#include "game/data/DataGame.h"
#include "game/data/Datamanager.h"
#include "game/level/Prefabs.h"
#include "game/player/Stitcher.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace ff::app {

namespace {

// A point on the ground `ahead` metres in front of the camera, `across` of the half-width the
// camera sees at that distance to its right.
glm::vec3 GroundInView(const CameraView& c, float aspect, float groundY, float ahead,
                       float across) {
    // Dropping the height leaves a heading, so the camera must not look straight up or down: the
    // flat vector would have no length to normalise.
    glm::vec3 forward = c.rotation * kForward;
    forward.y = 0.f;
    forward = glm::normalize(forward);
    const glm::vec3 right(forward.z, 0.f, -forward.x);
    // The field of view is taken as the vertical angle, hence the aspect factor: 60 degrees and an
    // aspect of 0.5 give 6 * 0.577 * 0.5, about 1.7 m, at 6 m ahead.
    const float halfWidth = ahead * std::tan(glm::radians(c.fieldOfView) * 0.5f) * aspect;
    glm::vec3 p = c.position + forward * ahead + right * (across * halfWidth);
    p.y = groundY;
    return p;
}

// Where the added gym-goers and pickups stand, by their number.
using Placement = std::function<glm::vec3(int)>;

void AddGymgoer(World& w, GameObject* crowd, int i, glm::vec3 at,
                const std::shared_ptr<const AnimatorController>& decor) {
    GameObject* root = w.CreateObject("Gymgoer", crowd);
    root->transform().SetPosition(at);
    // Steps of 47 degrees, wrapped at 360, turn neighbours different ways: number 8 gets 376 - 360
    // = 16.
    root->transform().SetEulerAngles({0.f, static_cast<float>(i * 47 % 360), 0.f});
    auto* anim = root->AddComponent<Animator>(decor);
    // A third stand, a third walk or run, a third train.
    switch (i % 3) {
        case 0:
            anim->SetFloat("speedMove", 0.f);
            break;
        case 1:
            anim->SetFloat("speedMove", i % 2 == 0 ? 1.f : 2.f);
            break;
        default:
            anim->SetInteger("IdEx", i % 3);
            anim->SetTrigger("train");
            break;
    }
    const int model = i % game::kBodyModelCount;
    GameObject* dressed = game::BuildBodyModel(w, model, root);
    // Dressed as the gym's other visitors are: a hair, top and bottom of the model.
    const game::GameTables& t = game::Datamanager::instance->Tables();
    // The index that chose the body also picks the table rows, so each table needs a row for every
    // model. An empty row leaves that piece off and must not reach the modulo.
    for (const auto* table : {&t.dataHair, &t.dataBody, &t.dataLeg}) {
        const auto& pieces = (*table)[static_cast<std::size_t>(model)].objPrefabs;
        if (!pieces.empty()) {
            game::Stitcher().Stitch(pieces[static_cast<std::size_t>(i) % pieces.size()], *dressed);
        }
    }
}

// Adds gym-goers and pickups under a new root until the scene holds the busy gym's counts,
// and five looping effects among them.
GameObject* AddCrowd(World& w, const std::string& name, const Placement& body,
                     const Placement& pickup, const Placement& effect) {
    const GameObject* player = w.FindWithTag("Player");
    const glm::vec3 avatar = player != nullptr ? player->transform().position() : glm::vec3(0.f);
    auto decor = LoadAnimatorController(game::ContentPath("animation/decor.json"));
    GameObject* crowd = nullptr;
    w.Build([&] {
        // With 12 bodies present 18 are added; a scene already over the count gives a negative
        // number and the loop adds none.
        const int bodies = kBusyGymCharacters - ActiveBodies(w);
        int pickups = kBusyGymPickups - ActivePickups(w);
        crowd = w.CreateObject(name);
        for (int i = 0; i < bodies; ++i) {
            AddGymgoer(w, crowd, i, body(i), decor);
        }
        // i numbers the places tried and pickups the ones still owed, so a place too near the
        // avatar is passed over. The loop ends only if the placement keeps giving places beyond
        // 2.5 m.
        for (int i = 0; pickups > 0; ++i) {
            const glm::vec3 at = pickup(i);
            if (glm::distance(at, avatar) > 2.5f) {
                w.Instantiate(game::prefabs::EnergyPickup(true), at, glm::quat(1.f, 0.f, 0.f, 0.f),
                              crowd);
                --pickups;
            }
        }
        const ParticleStyle styles[] = {ParticleStyle::Sparkles, ParticleStyle::Smoke,
                                        ParticleStyle::Burst, ParticleStyle::Hit,
                                        ParticleStyle::Stream};
        for (int i = 0; i < 5; ++i) {
            GameObject* o = w.CreateObject("fx", crowd);
            o->transform().SetPosition(effect(i));
            auto* fx = o->AddComponent<ParticleEmitter>(styles[i]);
            fx->settings.loop = true;
            fx->targetPoint = o->transform().position() + glm::vec3(0.f, 4.f, 0.f);
        }
    });
    return crowd;
}

}  // namespace

GameObject* AddBusyGymCrowd(World& w, CrowdPlace place, float aspect) {
    const GameObject* player = w.FindWithTag("Player");
    if (game::Datamanager::instance == nullptr || player == nullptr) {
        return nullptr;
    }
    const float ground = player->transform().position().y;
    switch (place) {
        case CrowdPlace::InView: {
            const CameraView view = ViewFromMainCamera(w, CameraView{});
            return AddCrowd(
                w, "CrowdInView",
                [&](int i) {
                    // Rows of six, 4 m apart, from -0.85 to 0.85 of the half-width: body 7 stands
                    // in the second row, 10 m ahead, at -0.51.
                    return GroundInView(view, aspect, ground, 6.f + 4.f * static_cast<float>(i / 6),
                                        -0.85f + 0.34f * static_cast<float>(i % 6));
                },
                [&](int i) {
                    return GroundInView(view, aspect, ground,
                                        5.f + 2.2f * static_cast<float>(i / 10),
                                        -0.9f + 0.2f * static_cast<float>(i % 10));
                },
                [&](int i) {
                    return GroundInView(view, aspect, ground + 1.f, 8.f,
                                        -0.6f + 0.3f * static_cast<float>(i));
                });
        }
        case CrowdPlace::Spread: {
            // The fixed seed repeats the crowd from run to run. The generator is held by
            // reference, so bodies, pickups and effects continue one sequence instead of landing
            // on the same points.
            std::mt19937 rng(7);
            std::uniform_real_distribution<float> across(-34.f, 34.f);
            const Placement onFloor = [&](int) {
                // x is drawn in its own statement because C++ does not fix the order in which
                // arguments are evaluated.
                const float x = across(rng);
                return glm::vec3(x, ground, across(rng));
            };
            return AddCrowd(w, "CrowdSpread", onFloor, onFloor, onFloor);
        }
    }
    return nullptr;
}

int ActiveBodies(World& w) {
    return static_cast<int>(w.FindObjectsOfType<game::BodyPose>().size());
}

int ActivePickups(World& w) {
    int n = 0;
    for (GameObject* o : w.FindGameObjectsWithTag("Energy")) {
        // A pickup that is switched off, or sits under a parent that is, does not count.
        n += o->activeInHierarchy() ? 1 : 0;
    }
    return n;
}

}  // namespace ff::app
