/*
 * Checks how the training exercise spends energy, pauses when it runs out and speeds up on a tap.
 * EnterTraining starts the game, sets the energy and enters the area; a test then runs 62 frames,
 * just over the second that the exercise takes to begin. Level 0 costs 100 and level 1 costs 110,
 * which the balances below are chosen around.
 */
#include "PlayerFixture.h"

namespace fftest {
namespace {

using game::PlayerprefSave;
using game::StatusAction;

class Training : public PlayerTest {
  protected:
    // Starts the game with `energy` and enters the training area; the exercise starts 1 s
    // later.
    void EnterTraining(float energy) {
        StartGame();
        // Set after the start and before the status change, so the exercise meets exactly this
        // balance when it begins.
        PlayerprefSave::SetEnergy(energy);
        gm->ChangeStatus(StatusAction::Train, area->handle<game::AreaController>());
    }
    bool OfferOpen() const { return train->popupMoreEnergy->activeSelf(); }
};

TEST_F(Training, EnergyExactlyTheCostPaysOneRepetitionThenPauses) {
    EnterTraining(100.f);  // the cost of level 0
    Frames(62);
    ASSERT_TRUE(avatar.anim->isTraining);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Anim().GetInteger("IdEx"), 1) << "the area's exercise";
    // The bench press's effort comes 0.9 s into the clip, its end at 2 s.
    Frames(80);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), 0.f);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 1) << "no flight: credited at once";
    EXPECT_EQ(CountEffect(43), 1);
    EXPECT_FALSE(OfferOpen());
    Frames(80);
    EXPECT_FALSE(avatar.anim->isTraining);
    EXPECT_TRUE(OfferOpen());
    // The level is 1 by now, so Cost() gives 110 and the offer is 1100.
    EXPECT_FLOAT_EQ(train->moreEnergy, Cost() * 10.f);
    EXPECT_EQ(Anim().GetFloat("speedTrain"), 0.f);
    EXPECT_EQ(avatar.controller->idFaceCurrent, game::kFaceExhausted);
    Frames(120);
    EXPECT_EQ(Anim().GetFloat("speedTrain"), 0.f) << "stays paused";
    EXPECT_EQ(PlayerprefSave::LevelPower(), 1);
}

TEST_F(Training, TooLittleEnergyAtTheStartOpensTheOfferAndSpendsNothing) {
    EnterTraining(99.f);
    Frames(62);
    EXPECT_TRUE(OfferOpen());
    EXPECT_FLOAT_EQ(train->moreEnergy, 1000.f);
    EXPECT_EQ(CountEffect(50), 1);
    // The effort's event is sent by hand although the exercise is paused, to show that it neither
    // spends the 99 nor raises the level.
    avatar.events->OnAnimationEvent("Train", 0);
    Frames(200);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), 99.f);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 0);
}

TEST_F(Training, TapWhileBrokeRestartsTheTimerButTheSpeedWaitsForEnergy) {
    EnterTraining(0.f);
    Frames(62);
    avatar.events->OnAnimationEvent("EndTrain", 0);
    // The button is held for one frame and then released, which makes a single tap.
    world->input().MouseButton(0, true);
    Frames(1);
    world->input().MouseButton(0, false);
    EXPECT_EQ(CountEvent("TapToSpeed"), 1);
    EXPECT_FLOAT_EQ(avatar.anim->timeTemp, avatar.anim->timeUpSpeed);
    EXPECT_EQ(Anim().GetFloat("speedTrain"), 0.f);

    // No second tap follows: the first one's second is still running, so the fast speed appears as
    // soon as there is energy to pay with.
    PlayerprefSave::SetEnergy(1000.f);
    Frames(1);
    EXPECT_EQ(Anim().GetFloat("speedTrain"), 3.f);
    EXPECT_EQ(avatar.controller->idFaceCurrent, game::kFaceFired);
    Frames(65);
    EXPECT_EQ(Anim().GetFloat("speedTrain"), 1.f) << "a tap lasts a second";
    EXPECT_EQ(avatar.controller->idFaceCurrent, game::kFaceTraining);
}

}  // namespace
}  // namespace fftest
