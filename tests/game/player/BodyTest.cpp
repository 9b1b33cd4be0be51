/*
 * Checks how skins are fitted to a body model, tried on, taken back and resized for the preview
 * screen. Some tests call Body for a bare body and dress it through InitSkin, while others use
 * StartGame and work on the player's own outfit. Both take their pieces from the fixture's tables,
 * whose ids spell out slot, item and model, so "top2_m1" is top 2 cut for model 1. InitSkin
 * dresses on a later frame, so frames must run before its result is read.
 */
#include "PlayerFixture.h"

#include "game/player/BodyBuilder.h"
#include "game/player/ModelPreview.h"

namespace fftest {
namespace {

using game::PlayerprefSave;
using game::TypeSkin;

class Bodies : public PlayerTest {
  protected:
    // Each call builds another body in the same world, apart from the player's, so a test can hold
    // several at once.
    game::BodyParts Body() {
        return game::BuildBody(*world, nullptr, game::BuildSkeletonModel, playerSet);
    }
    // Looks up the piece cut for one model. The model has to match the power given to InitSkin, or
    // the expected id and bones would belong to another body.
    const game::SkinPiece* Piece(TypeSkin type, int model, int id) {
        return game::SkinPieceAt(data->Tables().SkinTable(type), model, id);
    }
};

TEST_F(Bodies, PiecesFitOntoTheModelsBonesByName) {
    BuildScene();
    game::BodyParts body = Body();
    const float power = data->GetPower(3);  // model 1
    // This body is dressed with false as the last argument, and its pieces are expected on
    // kLayerOtherSkin; the player's own pieces are on kLayerPlayerSkin.
    body.skin->InitSkin(power, nullptr, Piece(TypeSkin::Hair, 1, 0), Piece(TypeSkin::Top, 1, 0),
                        Piece(TypeSkin::Bot, 1, 0), 0.f, false);
    EXPECT_FALSE(body.skin->objHair) << "dressed on the next frame, not during the call";
    Frames(1);
    ff::GameObject& model = *body.muscle->listModelMuscle[1];
    ASSERT_TRUE(body.skin->objUpBody);
    const auto* top = body.skin->objUpBody->GetComponent<game::SkinnedPiece>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(body.skin->objUpBody->name(), "top0_m1");
    EXPECT_EQ(body.skin->objUpBody->transform().parent(), &model.transform());
    ASSERT_EQ(top->bones.size(), 3u);
    // The bones must keep the order of the piece's own list, and each must belong to this model,
    // not to another model of the same body that has bones of the same names.
    for (std::size_t i = 0; i < top->bones.size(); ++i) {
        ASSERT_TRUE(top->bones[i]);
        EXPECT_EQ(top->bones[i]->name(), top->piece.bones[i]);
        EXPECT_TRUE(top->bones[i]->transform().IsChildOf(&model.transform()));
    }
    EXPECT_EQ(body.skin->objUpBody->layer(), game::kLayerOtherSkin);

    // A copy is changed, so the shared table keeps its three bones. The added name comes fourth,
    // which makes index 3 the one expected to be empty.
    game::SkinPiece tail = *Piece(TypeSkin::Bot, 1, 1);
    tail.bones.push_back("Tail");
    body.skin->InitSkin(power, nullptr, nullptr, Piece(TypeSkin::Top, 1, 0), &tail, 0.f, false);
    // The handle has to be copied before the next frame, while objHair still names the old piece.
    // After the change it tests false because its object is gone.
    const auto oldHair = body.skin->objHair;
    Frames(1);
    EXPECT_FALSE(body.skin->objHair) << "a null template empties the slot";
    EXPECT_FALSE(oldHair) << "and what was worn there is gone";
    const auto* leg = body.skin->objDownBody->GetComponent<game::SkinnedPiece>();
    ASSERT_EQ(leg->bones.size(), 4u);
    EXPECT_TRUE(leg->bones[0]);
    EXPECT_FALSE(leg->bones[3]) << "a bone the model lacks stays empty";
    EXPECT_TRUE(log->Contains("has no bone Tail"));
}

TEST_F(Bodies, ANewerDressingReplacesOneStillWaiting) {
    BuildScene();
    game::BodyParts body = Body();
    const float power = data->GetPower(0);
    // This one waits 0.3 s, the second none. If it were not dropped, it would come due around
    // frame 18 and put hair1 over hair2, which is why 40 frames pass before the check.
    body.skin->InitSkin(power, nullptr, Piece(TypeSkin::Hair, 0, 1), nullptr, nullptr, 0.3f, false);
    body.skin->InitSkin(power, nullptr, Piece(TypeSkin::Hair, 0, 2), nullptr, nullptr, 0.f, false);
    Frames(40);
    EXPECT_EQ(PieceId(body.skin->objHair), "hair2_m0");
}

TEST_F(Bodies, TryOnThenCloseRestoresTheWornSkins) {
    PlayerprefSave::SetCountPlay(1);   // not a first run, which would wear skin 0
    PlayerprefSave::SetLevelPower(4);  // model 1
    PlayerprefSave::SetIDSkinCurrent(1, TypeSkin::Hair);
    PlayerprefSave::SetIDSkinCurrent(2, TypeSkin::Top);
    PlayerprefSave::SetIDSkinCurrent(0, TypeSkin::Bot);
    StartGame();
    // Each slot is tried with an id other than the stored one (0 for 2, 2 for 0, 0 for 1), so a
    // slot that was not restored would show. Try-ons are checked with no frame in between, the
    // restored outfit one frame after closing.
    Skin().TrialSkin(TypeSkin::Top, 0);
    Skin().TrialSkin(TypeSkin::Bot, 2);
    Skin().TrialSkin(TypeSkin::Hair, 0);
    EXPECT_EQ(PieceId(Skin().objUpBody), "top0_m1");
    EXPECT_EQ(PieceId(Skin().objDownBody), "leg2_m1");
    EXPECT_EQ(PieceId(Skin().objHair), "hair0_m1");
    EXPECT_EQ(Skin().objHair->layer(), game::kLayerPlayerSkin);
    Skin().CloseTrialSkin();
    Frames(1);
    EXPECT_EQ(PieceId(Skin().objHair), "hair1_m1");
    EXPECT_EQ(PieceId(Skin().objUpBody), "top2_m1");
    EXPECT_EQ(PieceId(Skin().objDownBody), "leg0_m1");
    // Inactive objects are counted as well, so a tried-on piece that was merely hidden would raise
    // the count above one for each slot.
    std::vector<game::SkinnedPiece*> worn;
    Model(1).GetComponentsInChildren(worn, true);
    EXPECT_EQ(worn.size(), 3u) << "nothing left over from the try-on";
}

TEST_F(Bodies, AStoredSkinBeyondTheTableLeavesItsSlotEmpty) {
    PlayerprefSave::SetCountPlay(1);
    // The tables hold ids 0 to 2. The hair is checked too, to show that one bad slot leaves the
    // others dressed.
    PlayerprefSave::SetIDSkinCurrent(99, TypeSkin::Top);
    StartGame();
    EXPECT_FALSE(Skin().objUpBody);
    EXPECT_EQ(PieceId(Skin().objHair), "hair0_m0");
    EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(TypeSkin::Top), 99) << "the save is kept";
}

TEST_F(Bodies, UiPreviewShowsEveryBodyAtUnitScaleAndBack) {
    StartGame();
    PlayerprefSave::SetLevelPower(1);
    game::EventDispatcher::Instance(*world).PostEvent<game::EventID::OnChangeLevelPower>();
    // Three bodies of different sizes are on hand: the player at level 1 (1.1), a bot at level 8
    // (1.8) and the one previewed at level 10 (2.0, model 3). None has size 1, so the change to
    // unit scale shows on each.
    game::BodyParts bot = Body();
    bot.muscle->InitMuscle(data->GetPower(8), true);
    game::BodyParts shown = Body();
    auto* preview = world->CreateObject("Preview")->AddComponent<game::ModelPreview>();
    preview->controlMuscle = shown.muscle->handle<game::ControlMuscle>();
    preview->controlSkin = shown.skin->handle<game::ControlSkin>();
    preview->SetInfoTargetShow(data->GetPower(10), 0, 1, 2);
    auto scale = [](const game::BodyParts& b) { return b.node->transform().localScale().x; };

    // About 0.33 s: the player's 0.2 s growth is over, but the switch to unit scale is not due
    // yet.
    Frames(20);
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(1));
    EXPECT_FLOAT_EQ(scale(bot), data->GetSize(8));
    EXPECT_FLOAT_EQ(scale(shown), data->GetSize(10));
    EXPECT_EQ(PieceId(shown.skin->objUpBody), "top1_m3");
    Frames(6);  // 0.4 s after the preview was asked for
    EXPECT_FLOAT_EQ(BodyScale(), 1.f);
    EXPECT_FLOAT_EQ(scale(bot), 1.f);
    EXPECT_FLOAT_EQ(scale(shown), 1.f);

    // The sizes are read straight after the post with no frame between, so the listeners must
    // restore them during the call.
    game::EventDispatcher::Instance(*world).PostEvent<game::EventID::OnShowModelOnUI>(false);
    EXPECT_FLOAT_EQ(BodyScale(), data->GetSize(1)) << "the size of the level now held";
    EXPECT_FLOAT_EQ(scale(bot), data->GetSize(8));
    EXPECT_FLOAT_EQ(scale(shown), data->GetSize(10));
}

}  // namespace
}  // namespace fftest
