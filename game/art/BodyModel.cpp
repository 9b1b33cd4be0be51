/*
 * Assembles a body model's object tree: the bones at rest, then the attachment points, flame,
 * training weights and face that hang on them. BodyConfig receives handles to the points used by
 * game code, while BodyPose receives the shape, style, bones and rest positions it needs to
 * animate the body and, on waking, to add its visible shapes. The bones must exist before anything
 * is attached to them.
 */
#include "game/art/BodyModel.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/art/ArtParts.h"
#include "game/art/BodyGeometry.h"
#include "game/art/BodyPose.h"
#include "game/art/FaceView.h"
#include "game/art/TrainingWeight.h"
#include "game/player/BodyConfig.h"
#include "game/player/BodyFace.h"

#include <string>

namespace game {
namespace {

// Offsets are relative to the parent bone: the trunk stacks up along +Y, the limbs hang down along
// -Y, and left is -X. BodyPose writes these positions back every frame, adding its own offset only
// at the hips.
glm::vec3 BoneRest(const BodyShape& s, Bone bone) {
    switch (bone) {
        case Bone::Hips:
            return {0.f, s.hipsHeight, 0.f};
        case Bone::Spine:
            return {0.f, s.spineLength, 0.f};
        case Bone::Chest:
            return {0.f, s.waistLength, 0.f};
        case Bone::Neck:
            return {0.f, s.chestHeight, -0.01f};
        case Bone::Head:
            return {0.f, s.neckLength, 0.01f};
        case Bone::UpperArmL:
            return {-s.shoulderSpan, s.chestHeight * 0.82f, 0.f};
        case Bone::UpperArmR:
            return {s.shoulderSpan, s.chestHeight * 0.82f, 0.f};
        case Bone::LowerArmL:
        case Bone::LowerArmR:
            return {0.f, -s.upperArmLength, 0.f};
        case Bone::HandL:
        case Bone::HandR:
            return {0.f, -s.lowerArmLength, 0.f};
        case Bone::UpperLegL:
            return {-s.legSpread, -0.06f, 0.f};
        case Bone::UpperLegR:
            return {s.legSpread, -0.06f, 0.f};
        case Bone::LowerLegL:
        case Bone::LowerLegR:
            return {0.f, -s.thighLength, 0.f};
        case Bone::FootL:
        case Bone::FootR:
            return {0.f, -s.shinLength, 0.f};
    }
    return {};
}

// The node sits one fist radius below the wrist, inside the fist ball. At 60 particles a second
// living at most 0.5 seconds, about 30 are alive at once.
void AddFlame(ff::World& world, ff::GameObject* hand, const BodyShape& s) {
    ff::GameObject* fire = Node(world, hand, "FxFirePunch", {0.f, -s.fistRadius, 0.f});
    auto* e = fire->AddComponent<ff::ParticleEmitter>(ff::ParticleStyle::Sparkles);
    ff::ParticleSettings& p = e->settings;
    p.rateOverTime = 60.f;
    p.startLifetime = {0.25f, 0.5f};
    p.startSpeed = {0.4f, 1.2f};
    p.startSize = {0.12f, 0.28f};
    p.startColourA = {1.f, 0.85f, 0.25f, 1.f};
    p.startColourB = {1.f, 0.35f, 0.08f, 1.f};
    p.shapeRadius = s.fistRadius;
    p.gravity = -0.4f;
    p.sizeOverLife = {1.f, 0.8f, 0.1f};
    p.blend = ff::ParticleBlend::Additive;
    p.sprite = ff::ParticleSprite::SoftDot;
}

}  // namespace

ff::GameObject* BuildStyledBodyModel(ff::World& world, int idModel, ff::GameObject* parent,
                                     const BodyStyle& style) {
    const BodyShape s = BodyShapeOf(idModel);
    ff::GameObject* model = nullptr;
    // BodyPose::Awake reads the shape, style and bones, so all three are filled in within this one
    // Build call.
    world.Build([&] {
        model = world.CreateObject("Model" + std::to_string(s.idModel), parent);
        auto* config = model->AddComponent<BodyConfig>();
        auto* pose = model->AddComponent<BodyPose>();
        pose->shape = s;
        pose->style = style;

        std::array<ff::GameObject*, kBoneCount> bones{};
        // A parent must come before its children in the Bone order, since its node is looked up in
        // the array being filled. BodyPose::Apply relies on the same order when it chains the
        // matrices.
        for (std::size_t i = 0; i < kBoneCount; ++i) {
            const Bone bone = static_cast<Bone>(i);
            const std::optional<Bone> up = ParentBone(bone);
            ff::GameObject* under = up ? bones[BoneIndex(*up)] : model;
            bones[i] = Node(world, under, std::string(BoneName(bone)), BoneRest(s, bone));
            pose->bones[i] = bones[i]->handle();
            pose->restPositions[i] = BoneRest(s, bone);
        }
        ff::GameObject* handL = bones[BoneIndex(Bone::HandL)];
        ff::GameObject* handR = bones[BoneIndex(Bone::HandR)];
        // The left hand's point goes in first, so index 0 is left and 1 is right.
        for (ff::GameObject* hand : {handL, handR}) {
            config->posEff.push_back(
                Node(world, hand, "PosEff", {0.f, -s.fistRadius, 0.f})->handle());
        }
        AddFlame(world, handR, s);
        // AddFlame returns nothing, so its node is found by name: AddFlame must run first, and the
        // name must match in both places.
        config->fxFirePunch = handR->transform().Find("FxFirePunch")->gameObject().handle();

        // The holder hangs from the model root, not from a hand, because BodyPose passes the
        // weights hand matrices measured from the root. The weights start switched off, and
        // inactive ones are skipped there.
        ff::GameObject* weights = Node(world, model, "PosWeight");
        for (int w = 0; w < kTrainingWeightCount; ++w) {
            BuildTrainingWeight(world, w, s, weights)->SetActive(false);
        }
        config->posWeight = weights->handle();
        pose->weightHolder = weights->handle();

        ff::GameObject* head = bones[BoneIndex(Bone::Head)];
        ff::GameObject* chest = bones[BoneIndex(Bone::Chest)];
        // Two radii up is just over the crown, which ends at 1.93. This point and PosMiddle ride
        // on bones and follow the pose.
        config->posHead = Node(world, head, "PosHead", {0.f, s.headRadius * 2.f, 0.f})->handle();
        config->posMiddle =
            Node(world, chest, "PosMiddle", {0.f, s.chestHeight * 0.4f, 0.f})->handle();
        // Hung from the root, so it keeps its height while the bones move.
        config->posUI = Node(world, model, "PosUI", {0.f, s.height() + 0.25f, 0.f})->handle();

        // Shares the head ball's centre, and the view below gets the same radius and skin, so the
        // face fits the head.
        ff::GameObject* face = Node(world, head, "Face", HeadCentre(s));
        auto* bodyFace = face->AddComponent<BodyFace>();
        bodyFace->material = NeutralFace();
        auto* view = face->AddComponent<FaceView>();
        view->radius = s.headRadius;
        view->skin = style.skin;
        view->brows = style.brows;
        config->face = bodyFace->handle<BodyFace>();
    });
    return model;
}

ff::GameObject* BuildBodyModel(ff::World& world, int idModel, ff::GameObject* parent) {
    return BuildStyledBodyModel(world, idModel, parent, BodyStyle{});
}

BodyModelFactory MakeBodyModelFactory(const BodyStyle& style) {
    // The style is captured by value, so the factory stays usable after the caller's style is
    // gone.
    return [style](ff::World& world, int idModel, ff::GameObject* parent) {
        return BuildStyledBodyModel(world, idModel, parent, style);
    };
}

}  // namespace game
