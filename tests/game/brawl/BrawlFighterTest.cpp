#include "tests/game/brawl/BrawlFixture.h"

#include "engine/animation/Animator.h"
#include "game/brawl/UIControllerFreeForAll.h"

namespace {

using fftest::BrawlFixture;

// The player in the arena, free to move, the bots standing off.
class PlayerCombo : public BrawlFixture {
  protected:
    void SetUp() override {
        StartGame();
        EnterBrawl();
        Seconds(2.5f);
        for (const auto& bot : match()->listBot) {
            bot->transform().SetPosition(bot->transform().position() + glm::vec3(0, 0, 40));
        }
    }
    void Press() { game::UIControllerFreeForAll::instance->ButtonAttack(); }
    bool Bool(const char* name) { return you().animator->GetBool(name); }
    // Until the blow now playing opens the input again.
    bool WindowOpens(int blow) {
        return StepUntil([&] { return you().isAttack && you().CurrentBlow() == blow; }, 1.5f);
    }
};

// Each press inside the window that the blow opens moves on to the next blow; a press while a
// blow plays out is ignored; the third blow ends the combo.
TEST_F(PlayerCombo, PressesInsideTheWindowsChainThreeBlows) {
    Press();
    EXPECT_EQ(you().noOfClicks, 1);
    EXPECT_TRUE(Bool("Hit1"));
    EXPECT_FALSE(you().isAttack);
    Press();
    EXPECT_EQ(you().noOfClicks, 1) << "ignored while the blow plays out";
    ASSERT_TRUE(WindowOpens(1));
    Press();
    EXPECT_FALSE(Bool("Hit1"));
    EXPECT_TRUE(Bool("Hit2"));
    ASSERT_TRUE(WindowOpens(2));
    Press();
    EXPECT_TRUE(Bool("Hit3"));
    ASSERT_TRUE(StepUntil([&] { return you().CurrentBlow() == 3; }, 1.f));
    Seconds(1.f / 60.f);
    EXPECT_EQ(you().noOfClicks, 0) << "blow 3 resets the combo";
    EXPECT_TRUE(you().isAttack);
}

// Without a press the blow's bool is cleared 0.2 s after its window opened, so the combo does
// not go on; 2 s after the last press it starts again from blow 1.
TEST_F(PlayerCombo, AWindowLeftAloneClosesAndTheComboStartsAgain) {
    Press();
    ASSERT_TRUE(WindowOpens(1));
    Seconds(0.15f);
    EXPECT_TRUE(Bool("Hit1")) << "still open";
    Seconds(0.1f);
    EXPECT_FALSE(Bool("Hit1"));
    ASSERT_TRUE(StepUntil([&] { return you().CurrentState() == "Move"; }, 1.f));
    EXPECT_EQ(you().noOfClicks, 1);
    Seconds(2.f);
    EXPECT_EQ(you().noOfClicks, 0);
    Press();
    EXPECT_TRUE(Bool("Hit1"));
    EXPECT_EQ(you().noOfClicks, 1);
}

// Touching a lying weapon takes it; the next press throws it instead of punching, at the
// throw's event, into the arena; the press after that punches again.
TEST_F(PlayerCombo, APickedUpWeaponIsThrownByTheNextPressAndThePressAfterPunches) {
    game::WeaponFreeForAll& w = WeaponAt(player().transform().position() + glm::vec3(0, 1, 0));
    ASSERT_TRUE(StepUntil([&] { return you().isOccupiedWeapon; }, 1.f));
    EXPECT_TRUE(w.IsHeld());
    EXPECT_EQ(w.usedBy.get(), &you());
    EXPECT_EQ(w.damage, you().damage);
    Press();
    EXPECT_TRUE(Bool("Throw"));
    EXPECT_FALSE(Bool("Hit1")) << "no punch";
    EXPECT_FALSE(you().isOccupiedWeapon);
    ASSERT_TRUE(StepUntil([&] { return w.IsThrown(); }, 1.5f));
    EXPECT_EQ(&w.transform().parent()->gameObject(), &match()->gameObject());
    EXPECT_EQ(match()->tally.weaponsThrownByPlayer, 1);
    ASSERT_TRUE(StepUntil([&] { return you().CurrentState() == "Move" && you().isAttack; }, 2.f));
    Press();
    EXPECT_TRUE(Bool("Hit1"));
}

// A thrown weapon never hurts its thrower and hurts any other fighter once per throw, also when
// it lies still; a lying weapon touched by two fighters in one frame goes to the first.
TEST_F(PlayerCombo, AThrownWeaponHurtsEveryOtherFighterOncePerThrow) {
    game::FighterFreeForAll& a = Bot(0);
    game::FighterFreeForAll& b = Bot(1);
    game::WeaponFreeForAll& w = WeaponAt(glm::vec3(0.f, 30.f, 160.f));
    a.Touch(w);
    b.Touch(w);
    EXPECT_TRUE(a.isOccupiedWeapon);
    EXPECT_FALSE(b.isOccupiedWeapon) << "already held";
    EXPECT_EQ(w.usedBy.get(), &a);
    a.ThrowGrabbed({0.f, 0.f, 1.f});
    ASSERT_TRUE(w.IsThrown());
    const float aHp = a.hp;
    const float bHp = b.hp;
    a.Touch(w);
    EXPECT_EQ(a.hp, aHp) << "not its thrower";
    b.Touch(w);
    b.Touch(w);
    EXPECT_EQ(b.hp, bHp - a.damage) << "once per throw";
    const float yourHp = you().hp;
    you().Touch(w);
    EXPECT_EQ(you().hp, yourHp - a.damage);
}

// A thrown weapon that leaves the arena is gone, and nobody is left holding it.
TEST_F(PlayerCombo, AWeaponThatLeavesTheArenaIsGone) {
    game::FighterFreeForAll& a = Bot(0);
    game::WeaponFreeForAll& w = WeaponAt(glm::vec3(0.f, 30.f, 160.f));
    const ff::Handle<ff::GameObject> thrown = w.gameObject().handle();
    a.Touch(w);
    a.ThrowGrabbed({0.f, 0.f, 1.f});
    w.transform().SetPosition({500.f, -50.f, 0.f});
    Seconds(2.f / 60.f);
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(a.objGrab);
}

// The player's blows land on the bots around the fist at the blow's event, once per volume.
TEST_F(PlayerCombo, ABlowHitsTheBotAtTheFist) {
    game::FighterFreeForAll& bot = Bot(0);
    bot.transform().SetPosition(you().EffectPoint(0));
    Seconds(1.f / 60.f);
    bot.hp = 1e6f;
    const float hp = bot.hp;
    you().Attack(0);
    EXPECT_EQ(bot.hp, hp - you().damage);
    EXPECT_EQ(match()->tally.hitsByPlayer, 1);
}

}  // namespace
