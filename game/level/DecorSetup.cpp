#include "game/level/DecorSetup.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/level/LevelData.h"
#include "game/meta/ManagerOtherPlayer.h"
#include "game/meta/OtherPlayerControl.h"
#include "game/player/BodyBuilder.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ControlWeight.h"

#include <algorithm>

namespace game {

namespace {

constexpr int kDecorCount = 6;
// The walking area's radius, as a share of the floor's smaller side.
constexpr float kRangeShare = 0.35f;

struct DecorTemplate {
    BodyModelFactory bodies;
    std::shared_ptr<const ff::AnimatorController> controller;
    ff::Template prefab;
};

// The template lives for the program (the pool and the manager keep its address); each scene
// build sets what it is built from.
DecorTemplate& Decor() {
    static DecorTemplate decor;
    return decor;
}

ff::GameObject* BuildDecor(ff::World& w) {
    const DecorTemplate& t = Decor();
    ff::GameObject* root = w.CreateObject("DecorPlayer");
    auto* control = root->AddComponent<OtherPlayerControl>();
    auto* weight = root->AddComponent<ControlWeight>();
    // Gym-goers wander a wide floor and seldom meet: walking alone costs a fraction of the
    // crowd's steering, which would otherwise be most of a frame in the gym.
    ff::NavAgentParams walk;
    walk.walksAlone = true;
    auto* agent = root->AddComponent<ff::NavMeshAgent>(walk);
    const BodyParts body = BuildBody(w, root, t.bodies, t.controller);
    weight->listModelMuscle = body.muscle->listModelMuscle;
    control->controlMuscle = body.muscle->handle<ControlMuscle>();
    control->controlSkin = body.skin->handle<ControlSkin>();
    control->controlWeight = weight->handle<ControlWeight>();
    control->agent = agent->handle<ff::NavMeshAgent>();
    control->anim = body.animator->handle<ff::Animator>();
    return root;
}

}  // namespace

void BuildDecorPlayers(ff::World& w, const LevelData& level, const BodyModelFactory& bodies,
                       std::shared_ptr<const ff::AnimatorController> controller) {
    if (level.floors.empty()) {
        return;
    }
    DecorTemplate& decor = Decor();
    decor.bodies = bodies;
    decor.controller = std::move(controller);
    decor.prefab = {"DecorPlayer", BuildDecor};
    const LevelFloor& floor = level.floors.front();
    ff::GameObject* center = w.CreateObject("DecorCenter");
    center->transform().SetPosition(floor.center);
    auto* manager = w.CreateObject("ManagerOtherPlayer")->AddComponent<ManagerOtherPlayer>();
    manager->countBot = kDecorCount;
    manager->centerMapIO = center->handle();
    manager->range = std::min(floor.size.x, floor.size.y) * kRangeShare;
    manager->decorTemplate = &decor.prefab;
}

}  // namespace game
