/*
 * Fills an area with decor characters at start when the device reports enough memory. Awake takes
 * the manager's random source before Start calls Spawn, which asks RandomPoint for a walkable spot
 * for each copy, instantiates the template under this object and hands the copy its area, its own
 * random source and a level. A failed pick skips that copy, so fewer than countBot may appear.
 */
#include "game/meta/ManagerOtherPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Device.h"
#include "game/core/RandomStreams.h"
#include "game/meta/OtherPlayerControl.h"

namespace game {

namespace {

constexpr float kSpawnPickHeight = -1.f;
constexpr float kPickDistance = 1.f;

}  // namespace

void ManagerOtherPlayer::Awake() {
    random_ = world().RandomStream(static_cast<std::uint64_t>(RandomStream::DecorPlayers));
}

void ManagerOtherPlayer::Start() {
    // Without the device's facts the memory is not known to be enough.
    const ff::Device* device = world().GetService<ff::Device>();
    if (device != nullptr && device->SystemMemoryMB() >= kMinMemoryMB) {
        Spawn();
    }
}

std::optional<glm::vec3> ManagerOtherPlayer::RandomPoint(glm::vec3 around, float within) {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    if (navigation == nullptr || navigation->mesh() == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 u = random_.InsideUnitSphere();
    // Only x and z of the sphere sample are used: with within 10 the pick lies at most 10 from the
    // centre on each axis, at a fixed height of -1.
    return navigation->mesh()->SamplePosition(
        {around.x + u.x * within, kSpawnPickHeight, around.z + u.z * within}, kPickDistance);
}

void ManagerOtherPlayer::Spawn() {
    if (decorTemplate == nullptr) {
        return;
    }
    const glm::vec3 at = centerMapIO ? centerMapIO->transform().position() : transform().position();
    for (int i = 0; i < countBot; ++i) {
        const std::optional<glm::vec3> point = RandomPoint(at, range);
        if (!point) {
            continue;  // no walkable point there: this one is left out
        }
        ff::GameObject* bot = world().Instantiate(*decorTemplate, &gameObject());
        auto* control = bot->GetComponent<OtherPlayerControl>();
        if (control == nullptr) {
            continue;
        }
        if (control->agent) {
            control->agent->Warp(*point);
        } else {
            bot->transform().SetPosition(*point);
        }
        control->center = centerMapIO;
        control->range = range;
        // This has to be set before InitInfoBot, which draws the skin pieces from it. The index
        // gives each copy a separate stream.
        control->random =
            world().RandomStream(static_cast<std::uint64_t>(RandomStream::DecorPlayers),
                                 static_cast<std::uint64_t>(i) + 1);
        control->InitInfoBot(random_.Range(kLevelLow, kLevelHigh));
    }
}

}  // namespace game
