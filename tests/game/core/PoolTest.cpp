/*
 * Tests the object pool: a request returns a hidden copy if there is one and otherwise makes
 * another, and hiding an object is what gives it back. OffPool hides its own object after a set
 * time.
 */
#include "game/core/OffPool.h"
#include "game/core/SCR_Pool.h"

#include "tests/game/core/GameFixture.h"

namespace {

using game::SCR_Pool;

class Pool : public fftest::GameFixture {
  protected:
    // Each template has its own pool entry and is run when no hidden copy is left.
    ff::Template coin{"Coin", [](ff::World& w) { return w.CreateObject("Coin"); }};
    ff::Template spark{"Spark", [](ff::World& w) {
                           auto* o = w.CreateObject("Spark");
                           o->AddComponent<game::OffPool>()->timeOff = 0.5f;
                           return o;
                       }};
};

TEST_F(Pool, HiddenCopiesAreReusedAndThePoolNeverShrinks) {
    ff::GameObject* a = SCR_Pool::GetFreeObject(*world, coin);
    ASSERT_EQ(SCR_Pool::entries().size(), 1u);
    EXPECT_EQ(SCR_Pool::entries()[0].list.size(), 1u) << "first use makes the entry and one copy";
    ff::GameObject* b = SCR_Pool::GetFreeObject(*world, coin);
    EXPECT_NE(a, b);
    // Now a is hidden and b shown, so the next request must show a again.
    a->SetActive(false);
    EXPECT_EQ(SCR_Pool::GetFreeObject(*world, coin), a);
    EXPECT_TRUE(a->activeSelf());
    b->SetActive(false);
    a->SetActive(false);
    SCR_Pool::GetFreeObject(*world, coin);
    EXPECT_EQ(SCR_Pool::entries()[0].list.size(), 2u) << "as many copies as were shown at once";
    SCR_Pool::GetFreeObject(*world, spark);
    EXPECT_EQ(SCR_Pool::entries().size(), 2u);
    SCR_Pool::Flush();
    EXPECT_TRUE(SCR_Pool::entries().empty());
}

TEST_F(Pool, OffPoolHidesItsObjectAfterItsTimeEachTimeItIsShown) {
    ff::GameObject* s = SCR_Pool::GetFreeObject(*world, spark);
    // 25 frames are about 0.42 s, short of the 0.5 s limit, and 10 more make 0.58 s.
    Frames(25);
    EXPECT_TRUE(s->activeSelf());
    Frames(10);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(SCR_Pool::GetFreeObject(*world, spark), s);
    Frames(35);
    EXPECT_FALSE(s->activeSelf()) << "the timer starts again on every show";
}

}  // namespace
