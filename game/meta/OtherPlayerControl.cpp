/*
 * Drives one decor character. InitInfoBot turns a level into a power, a body model and a random
 * set of skin pieces. Update waits until the agent has arrived, picks the next target and either
 * walks there or first runs RandomAnim, a timed training stop that sets off for the same target
 * afterwards. The isMove flag links the two: while it is false, Update picks no target.
 */
#include "game/meta/OtherPlayerControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/data/Datamanager.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ControlWeight.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr float kWanderPickHeight = -1.f;
constexpr int kExercises = 3;
constexpr int kWeights = 6;
constexpr float kSkinDelay = 0.3f;

}  // namespace

void OtherPlayerControl::InitInfoBot(int _levelpower) {
    levelPower = _levelpower;
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    const float power = data->GetPower(levelPower);
    idModel = data->GetIdModelMuscle(power);
    if (controlMuscle) {
        controlMuscle->InitMuscle(power, true);
    }
    if (controlSkin) {
        const GameTables& t = data->Tables();
        auto pick = [&](const std::vector<DataSkin>& table) {
            // The number of pieces for this model is checked first, so a model outside the table
            // or without pieces asks for index 0 and makes no random draw.
            const std::size_t count =
                idModel >= 0 && idModel < static_cast<int>(table.size())
                    ? table[static_cast<std::size_t>(idModel)].objPrefabs.size()
                    : 0;
            return SkinPieceAt(table, idModel,
                               count == 0 ? 0 : Datamanager::RandomIdSkin(count, random));
        };
        controlSkin->InitSkin(power, nullptr, pick(t.dataHair), pick(t.dataBody), pick(t.dataLeg),
                              kSkinDelay, false);
    }
}

std::optional<glm::vec3> OtherPlayerControl::RandomPoint(glm::vec3 around, float within) {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    if (navigation == nullptr || navigation->mesh() == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 u = random.InsideUnitSphere();
    // The height is fixed, so only the horizontal part of the random offset moves the pick before
    // it is brought onto the mesh.
    return navigation->mesh()->FindNearest(
        {around.x + u.x * within, kWanderPickHeight, around.z + u.z * within});
}

void OtherPlayerControl::Update() {
    if (!agent || !anim) {
        return;
    }
    // The state name is tested as well as isMove, because after training the flag is set at once
    // while the animator may still be leaving the exercise. The distance test means the last
    // target was reached.
    if (isMove && anim->CurrentStateName() == "Move" &&
        agent->remainingDistance() <= agent->stoppingDistance()) {
        const float r = random.Range(0.f, 1.f);
        const glm::vec3 at = center ? center->transform().position() : transform().position();
        // Without a point nothing changes, so the conditions still hold and the next Update tries
        // again.
        if (const std::optional<glm::vec3> next = RandomPoint(at, range)) {
            targetNext = *next;
            // About half of the arrivals lead to a training stop; targetNext is already stored, so
            // RandomAnim can head for it later.
            if (r <= 0.5f) {
                StartSequence(RandomAnim());
            } else {
                agent->SetDestination(targetNext);
            }
        }
    }
    static const ff::AnimatorParameterId speedMove("speedMove");  // set every frame
    // The parameter is capped at 1: a velocity of length 3.5 is passed as 1, one of 0.4 as 0.4.
    anim->SetFloat(speedMove, std::min(glm::length(agent->velocity()), kMaxAnimSpeed));
}

ff::Sequence OtherPlayerControl::RandomAnim() {
    // The path is dropped and isMove cleared before the wait, so the body stands still and Update
    // cannot choose another target or start a second sequence during the exercise.
    agent->ResetPath();
    isMove = false;
    // The upper bound is excluded, so this gives exercise 0, 1 or 2, and the weight draw below
    // gives 0 to 5.
    anim->SetInteger("IdEx", random.Range(0, kExercises));
    anim->SetTrigger("train");
    if (controlWeight) {
        controlWeight->InitWeightCharDecor(idModel, random.Range(0, kWeights));
    }
    co_await ff::Wait{random.Range(5.f, 10.f)};
    if (controlWeight) {
        controlWeight->StopTrain();
    }
    anim->SetTrigger("Move");
    isMove = true;
    agent->SetDestination(targetNext);
}

}  // namespace game
