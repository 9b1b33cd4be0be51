/*
 * Builds a body model as a bare tree of nodes, each offset local to its parent, and fills a
 * BodyConfig on the root with handles to the attachment points. The bones come first because the
 * points hang from the head, chest and hands. Sizes depend on the model id alone, so one id gives
 * the same proportions each time.
 */
#include "game/player/BodyModelFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/player/BodyConfig.h"
#include "game/player/BodyFace.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {
namespace {

ff::GameObject* Node(ff::World& world, const char* name, ff::GameObject* parent, glm::vec3 at) {
    ff::GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    return o;
}

}  // namespace

ff::GameObject* BuildSkeletonModel(ff::World& world, int idModel, ff::GameObject* parent) {
    // Bigger forms stand a little taller and much wider at the shoulders.
    const float k = static_cast<float>(idModel);
    // Model 0 gets 1 for both factors; an id of 5 gives 1.15 in height and 1.6 in width.
    const float tall = 1.f + 0.03f * k;
    const float wide = 1.f + 0.12f * k;

    ff::GameObject* model = world.CreateObject("Model" + std::to_string(idModel), parent);
    auto* config = model->AddComponent<BodyConfig>();

    // For model 0 the offsets add up to a head 1.7 above the root: 0.95 + 0.15 + 0.25 + 0.25 +
    // 0.1.
    ff::GameObject* hips = Node(world, "Hips", model, {0.f, 0.95f * tall, 0.f});
    ff::GameObject* spine = Node(world, "Spine", hips, {0.f, 0.15f * tall, 0.f});
    ff::GameObject* chest = Node(world, "Chest", spine, {0.f, 0.25f * tall, 0.f});
    ff::GameObject* neck = Node(world, "Neck", chest, {0.f, 0.25f * tall, 0.f});
    ff::GameObject* head = Node(world, "Head", neck, {0.f, 0.1f * tall, 0.f});
    ff::GameObject* hands[2] = {};
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left and lies at negative x; the same number indexes hands.
        const float s = side == 0 ? -1.f : 1.f;
        const bool left = side == 0;
        ff::GameObject* upperArm =
            Node(world, left ? "UpperArm.L" : "UpperArm.R", chest, {s * 0.22f * wide, 0.2f, 0.f});
        ff::GameObject* lowerArm =
            Node(world, left ? "LowerArm.L" : "LowerArm.R", upperArm, {0.f, -0.3f * tall, 0.f});
        hands[side] = Node(world, left ? "Hand.L" : "Hand.R", lowerArm, {0.f, -0.28f * tall, 0.f});
        ff::GameObject* upperLeg =
            Node(world, left ? "UpperLeg.L" : "UpperLeg.R", hips, {s * 0.12f * wide, -0.05f, 0.f});
        ff::GameObject* lowerLeg =
            Node(world, left ? "LowerLeg.L" : "LowerLeg.R", upperLeg, {0.f, -0.42f * tall, 0.f});
        Node(world, left ? "Foot.L" : "Foot.R", lowerLeg, {0.f, -0.42f * tall, 0.05f});
    }

    // Pushed in side order, so posEff[0] is the left hand and posEff[1] the right.
    for (ff::GameObject* hand : hands) {
        config->posEff.push_back(Node(world, "PosEff", hand, {0.f, -0.08f, 0.f})->handle());
    }
    ff::GameObject* fire = Node(world, "FxFirePunch", hands[1], {0.f, -0.08f, 0.f});
    config->fxFirePunch = fire->handle();
    ff::GameObject* weights = Node(world, "PosWeight", hands[1], {0.f, -0.05f, 0.f});
    for (int w = 0; w < kWeightCount; ++w) {
        ff::GameObject* weight = world.CreateObject("Weight" + std::to_string(w), weights);
        // Weights start hidden. Their child order is their id, which ControlWeight relies on when
        // it shows one by index.
        weight->SetActive(false);
    }
    config->posWeight = weights->handle();
    config->posHead = Node(world, "PosHead", head, {0.f, 0.3f, 0.f})->handle();
    config->posMiddle = Node(world, "PosMiddle", chest, {0.f, 0.f, 0.f})->handle();
    // Hangs from the root and not from the head, so moving the bones does not move the name tag.
    config->posUI = Node(world, "PosUI", model, {0.f, 2.3f * tall, 0.f})->handle();
    ff::GameObject* face = Node(world, "Face", head, {0.f, 0.12f, 0.14f});
    config->face = face->AddComponent<BodyFace>()->handle<BodyFace>();
    return model;
}

}  // namespace game
