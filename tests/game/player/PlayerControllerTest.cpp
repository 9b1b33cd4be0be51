/*
 * Checks the player as a whole: set-up, growth and body changes on level-ups, entering and leaving
 * training, the magnet, the skateboard and the punch bag. Tests store a level, start the game,
 * then drive it through the game manager's status, posted events or direct calls on the
 * controller. Much of this happens after a delay, so frames are counted at 60 a second and checks
 * sit just before and just after the moment a change is due. A new level must be stored before its
 * event is posted, as the event carries no level.
 */
#include "PlayerFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEmitter.h"

#include <glm/geometric.hpp>

namespace fftest {
namespace {

using game::PlayerprefSave;
using game::StatusAction;

TEST_F(PlayerTest, SetUpOneSecondAfterTheStart) {
    PlayerprefSave::SetLevelPower(4);  // body model 1
    BuildScene();
    // About 0.92 s, just short of the set-up. The 25 frames further on bring it to 1.33 s, which
    // also covers the 0.2 s of growth.
    Frames(55);
    EXPECT_TRUE(avatar.move->lockMove) << "no walking before the body is set up";
    Frames(25);
    EXPECT_FALSE(avatar.move->lockMove);
    EXPECT_EQ(avatar.controller->idModelPlayer, 1);
    EXPECT_TRUE(Model(1).activeSelf());
    EXPECT_FALSE(Model(0).activeSelf());
    // Level 4 has size 1.4 and camera distance 12, so the board's scale is 15 * 1.4 = 21 and the
    // mover's radius 1.4.
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(4));
    EXPECT_FLOAT_EQ(rig->cameraDistance, data->GetCameraDistance(4));
    EXPECT_FLOAT_EQ(avatar.skate->transform().localScale().x, 15.f * data->GetSize(4));
    EXPECT_EQ(PieceId(Skin().objHair), "hair0_m1");
    EXPECT_EQ(Skin().objHair->layer(), game::kLayerPlayerSkin);
    EXPECT_FLOAT_EQ(avatar.mover->radius(), data->GetSize(4));
}

TEST_F(PlayerTest, LevelUpInsideTheSameModelOnlyRescales) {
    StartGame();
    const auto hair = Skin().objHair;
    // Levels 0 and 1 share model 0, so the size goes from 1.0 to 1.1 and the body stays.
    PlayerprefSave::SetLevelPower(1);
    Post<game::EventID::OnChangeLevelPower>();
    EXPECT_EQ(CountEffect(53), 1);
    // 0.1 s is half of the growth, so the scale must lie strictly between the two sizes; ten more
    // frames take it past the end.
    Frames(6);
    EXPECT_GT(BodyScale(), data->GetSize(0));
    EXPECT_LT(BodyScale(), data->GetSize(1)) << "grows over 0.2 s";
    Frames(10);
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(1));
    EXPECT_FLOAT_EQ(rig->cameraDistance, data->GetCameraDistance(1));
    EXPECT_FLOAT_EQ(avatar.skate->transform().localScale().x, 15.f * data->GetSize(1));
    EXPECT_EQ(avatar.controller->idModelPlayer, 0);
    // The handle still names the same object, which a fresh dressing would have replaced.
    EXPECT_EQ(Skin().objHair, hair) << "not dressed again";
    EXPECT_EQ(CountEffect(51), 0);
    EXPECT_FALSE(avatar.fxMuscle->isPlaying());
    EXPECT_EQ(CountEvent("Unlock_Form2"), 0);
}

TEST_F(PlayerTest, LevelUpIntoANewModelWhileTrainingReplacesBodyOutfitAndWeight) {
    PlayerprefSave::SetLevelPower(5);  // the last level of model 1
    StartGame();
    PlayerprefSave::SetEnergy(0.f);  // the exercise waits, so no repetition interferes
    gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    Frames(62);
    // Returns the weights hanging on one model's hand point. Each model has its own set, so after
    // a change of body the right one must be switched on again.
    auto weights = [&](int model) {
        return Model(model).GetComponent<game::BodyConfig>()->posWeight->transform().children();
    };
    ASSERT_TRUE(weights(1)[4]->gameObject().activeSelf()) << "the area's weight is held";

    // A face other than the usual one is put on first, so that the check on the new body can tell
    // a kept face from a default one.
    avatar.controller->ChangeEmoji(3);
    PlayerprefSave::SetLevelPower(6);  // model 2
    Post<game::EventID::OnChangeLevelPower>();
    EXPECT_EQ(avatar.controller->idModelPlayer, 2);
    EXPECT_TRUE(Model(2).activeSelf());
    EXPECT_FALSE(Model(1).activeSelf());
    EXPECT_EQ(Muscle().bodyCurrent->face->material.id, 3) << "the new body keeps the face";
    // Exactly one weight may be on, number 4 from the area; any other one left active would be
    // held along with it.
    for (int w = 0; w < game::kWeightCount; ++w) {
        EXPECT_EQ(weights(2)[static_cast<std::size_t>(w)]->gameObject().activeSelf(), w == 4);
    }
    EXPECT_EQ(CountEffect(51), 1);
    EXPECT_TRUE(avatar.fxMuscle->isPlaying());
    // The event's name counts from one, so model 2 is reported as Form3.
    EXPECT_EQ(CountEvent("Unlock_Form3"), 1);
    // The body changes during the event, but its outfit is put on a frame later.
    Frames(1);
    EXPECT_EQ(PieceId(Skin().objUpBody), "top0_m2");
    EXPECT_TRUE(Skin().objUpBody->transform().IsChildOf(&Model(2).transform()));
    // Half a second more, to catch a sound or an event that repeats while the player stays on the
    // new level.
    Frames(30);
    EXPECT_EQ(CountEvent("Unlock_Form3"), 1);
    EXPECT_EQ(CountEffect(51), 1);
}

TEST_F(PlayerTest, EnteringTrainingLocksAtOnceAndLiftsASecondLater) {
    StartGame();
    gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    EXPECT_TRUE(avatar.move->lockMove);
    // 55 frames stop just short of the one-second delay and the 8 after them go just beyond it.
    Frames(55);
    EXPECT_FALSE(avatar.anim->isTraining);
    EXPECT_EQ(Anim().GetFloat("speedMove"), 0.f);
    EXPECT_FALSE(buttons->activeSelf());
    Frames(8);
    EXPECT_TRUE(avatar.anim->isTraining);
    EXPECT_EQ(Anim().CurrentStateName(), "Exercise 1");
    EXPECT_EQ(avatar.weight->idWeightCurrent, 4);
}

TEST_F(PlayerTest, LeavingTrainingEndsThePoseRestoresTheSizeAndUnlocksASecondLater) {
    StartGame();
    gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    Frames(70);
    // Without this the scale would already equal the level's size, and the check below could not
    // show that leaving restores it.
    avatar.controller->ChangeSizeMainPlayer(9.f);  // shown at another size meanwhile
    gm->ChangeStatus(StatusAction::Free, nullptr);
    EXPECT_TRUE(log->Contains("end train"));
    EXPECT_FALSE(avatar.anim->isTraining);
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(0));
    EXPECT_FLOAT_EQ(rig->cameraDistance, data->GetCameraDistance(0));
    for (ff::Transform* weight : Muscle().bodyCurrent->posWeight->transform().children()) {
        EXPECT_FALSE(weight->gameObject().activeSelf());
    }
    // The pose, the size and the weights are put back at once, but movement stays locked for a
    // second: still locked at 55 frames, free at 63.
    Frames(55);
    EXPECT_TRUE(avatar.move->lockMove);
    Frames(8);
    EXPECT_FALSE(avatar.move->lockMove);
    EXPECT_EQ(Anim().CurrentStateName(), "Move");
    EXPECT_EQ(avatar.controller->idFaceCurrent, game::kFaceNeutral);
}

TEST_F(PlayerTest, TrainingEndedBeforeItStartsLiftsNothing) {
    StartGame();
    const float energy = PlayerprefSave::Energy();
    gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    // Leaves halfway through the second before the exercise begins, while its start is still
    // pending.
    Frames(30);
    gm->ChangeStatus(StatusAction::Free, nullptr);
    // 200 frames are about 3.3 s, enough for a start left pending, its effort at 0.9 s and the
    // clip's end at 2 s to have shown up.
    Frames(200);
    EXPECT_FALSE(avatar.anim->isTraining);
    // Compares the first eight letters, so an exercise of any number would be caught.
    EXPECT_NE(Anim().CurrentStateName().substr(0, 8), "Exercise");
    EXPECT_EQ(PlayerprefSave::Energy(), energy);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 0);
    EXPECT_FALSE(avatar.move->lockMove);
}

TEST_F(PlayerTest, MagnetPullsAPickupThirtyUnitsAwayInSixFrames) {
    StartGame();
    // A copy of the player's position, used as the fixed point that the distances are measured
    // from.
    const glm::vec3 at = avatar.root->transform().position();
    ff::GameObject* pickup = world->CreateObject("Energy");
    pickup->SetLayer(game::kLayerEnergy);
    pickup->transform().SetPosition(at + glm::vec3(30.f, 0.f, 0.f));
    pickup->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), true);
    const float energy = PlayerprefSave::Energy();
    ff::GameObject* magnetPickup = world->CreateObject("MagnetPickup");
    avatar.controller->objMagnetOnmap.push_back(magnetPickup->handle());

    avatar.controller->UseMagnet(true);
    EXPECT_TRUE(avatar.fxBodyMagnet->activeSelf());
    EXPECT_FALSE(magnetPickup->activeSelf()) << "taken from its stand while it runs";
    // The pull covers 5 units a frame: 30 - 5 * 5 leaves 5, and the sixth frame brings the pickup
    // to the player without overshooting.
    Frames(5);
    EXPECT_NEAR(glm::distance(pickup->transform().position(), at), 5.f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(glm::distance(pickup->transform().position(), at), 0.f, 1e-4f);
    // Arriving and being eaten are separate steps, as the touch is noticed a frame later.
    Frames(1);
    EXPECT_FALSE(pickup->activeSelf()) << "touched, so eaten";
    EXPECT_EQ(CountEffect(52), 1);
    // A pickup is worth a tenth of the current level's cost, 100 / 10 = 10 here.
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), energy + Cost() / 10.f);
}

TEST_F(PlayerTest, SkateboardCountsDownOnlyWhileRoaming) {
    StartGame();
    ff::GameObject* boardPickup = world->CreateObject("SkatePickup");
    avatar.controller->objSkateOnMap.push_back(boardPickup->handle());
    avatar.controller->UseSkate(true);
    EXPECT_TRUE(avatar.skate->activeSelf());
    EXPECT_FALSE(boardPickup->activeSelf());
    EXPECT_FLOAT_EQ(avatar.body.node->transform().localPosition().y, 1.f);

    // With no energy the exercise stays paused, so no level-up disturbs the long wait.
    PlayerprefSave::SetEnergy(0.f);
    gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    EXPECT_FALSE(avatar.skate->activeSelf()) << "no board during an activity";
    Frames(30 * 60);
    gm->ChangeStatus(StatusAction::Free, nullptr);
    Frames(62);
    EXPECT_TRUE(avatar.skate->activeSelf()) << "back on the board in free roaming";
    EXPECT_EQ(Anim().CurrentStateName(), "Skate");
    // At this check about 51 s of roaming have passed, but 81 s in all. The board would be gone if
    // the 30 s in training counted; ten more seconds of roaming use up its time.
    Frames(50 * 60);
    EXPECT_TRUE(avatar.controller->useSkate) << "the time in training did not count";
    Frames(10 * 60);
    EXPECT_FALSE(avatar.controller->useSkate);
    EXPECT_FALSE(avatar.skate->activeSelf());
    EXPECT_TRUE(boardPickup->activeSelf());
    EXPECT_FLOAT_EQ(avatar.body.node->transform().localPosition().y, 0.f);
}

TEST_F(PlayerTest, PunchBagKeepsItsSizeThroughLevelUps) {
    StartGame();
    ff::GameObject* in = world->CreateObject("BagIn");
    in->transform().SetPosition({5.f, 0.f, 5.f});
    avatar.controller->TurnOnPunchBag(in, nullptr);
    EXPECT_TRUE(avatar.move->lockMove);
    EXPECT_TRUE(avatar.move->lockTouch);
    EXPECT_EQ(avatar.root->transform().position(), in->transform().position());
    // The table ends at level 11, so the size is 1 + 0.1 * 11 = 2.1, far from the 1.0 and 1.1 of
    // the levels the player holds here.
    const float bagSize = data->GetSize(300);  // the last row of a shorter table
    EXPECT_FLOAT_EQ(BodyScale(), bagSize);
    PlayerprefSave::SetLevelPower(1);
    Post<game::EventID::OnChangeLevelPower>();
    // Longer than the 0.2 s that a level-up's growth takes, so a growth started by the event would
    // have changed the scale by now.
    Frames(20);
    EXPECT_FLOAT_EQ(BodyScale(), bagSize);
    avatar.controller->TurnOffPunchBag(in);
    // The size comes from the level stored now, 1, and not from the one held when the bag was
    // entered.
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(1));
    EXPECT_FALSE(avatar.move->lockMove);
}

}  // namespace
}  // namespace fftest
