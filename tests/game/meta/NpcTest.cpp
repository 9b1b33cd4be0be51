/*
 * Checks two kinds of stand run by the same controller: one that gathers gems with time and one
 * that offers an action to a visiting player. The trigger handlers are called directly instead of
 * moving the player into the zone. The stand's action is read from the player's areaAction, which
 * entering sets and leaving or running it clears.
 */
#include "engine/core/GameObject.h"
#include "game/meta/NPCController.h"
#include "game/player/PlayerController.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::TypeNPC;

class Npcs : public fftest::WorldFixture {
  protected:
    game::NPCController* Npc(TypeNPC type) {
        game::NPCController* npc = nullptr;
        BuildScene([&] {
            // The type is set inside the build, before the first frame runs the stand.
            npc = world->CreateObject("Npc")->AddComponent<game::NPCController>();
            npc->typeNPC = type;
            npc->objCircle = world->CreateObject("Circle")->handle();
            ff::GameObject* body = world->CreateObject("Player");
            body->SetTag("Player");
            player = body->AddComponent<game::PlayerController>();
            popup = world->CreateObject("PopupRvMagnet");
            popup->SetActive(false);
            mainScreen->popupRvMagnet = popup->handle();
        });
        Frames(1);
        return npc;
    }
    game::PlayerController* player = nullptr;
    ff::GameObject* popup = nullptr;
};

TEST_F(Npcs, TheGemStandGrowsFiveGemsAMinuteUpToThreeHundred) {
    game::NPCController* stand = Npc(TypeNPC::rvGem);
    EXPECT_EQ(stand->gem, 5);
    fftest::Advance(*world, 60.05f);
    EXPECT_EQ(stand->gem, 10);
    // The next minute is then the sixtieth, and 60 times 5 gems is 300. One more minute would give
    // 305, but the cap holds.
    stand->timegem = 59;  // an hour on
    fftest::Advance(*world, 60.f);
    EXPECT_EQ(stand->gem, 300);
    fftest::Advance(*world, 60.f);
    EXPECT_EQ(stand->gem, 300);
}

// The offer is handed over on entering and dropped on leaving: passing through opens nothing;
// the action, once run, is gone until the next visit.
TEST_F(Npcs, AnOfferStandArmsOneActionPerVisit) {
    game::NPCController* stand = Npc(TypeNPC::magnet);
    stand->OnTriggerEnter(player->gameObject());
    ASSERT_TRUE(player->areaAction);
    stand->OnTriggerExit(player->gameObject());
    EXPECT_FALSE(player->areaAction);
    EXPECT_FALSE(popup->activeSelf());

    stand->OnTriggerEnter(player->gameObject());
    // Kept as a copy because running the action clears the player's own one.
    const auto action = player->areaAction;
    action();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(player->areaAction) << "it runs once per visit";
    fftest::Advance(*world, 0.3f);
    EXPECT_NEAR(stand->transform().localScale().x, 1.2f, 1e-4f) << "the stand swelled";
}

}  // namespace
