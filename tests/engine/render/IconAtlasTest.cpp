/*
 * Checks how an icon atlas hands out square cells to keyed pictures. The tests pass a frame's keys
 * to Place, then read fresh, startedOver and Find, which describe the atlas after the latest
 * Place. The order of those calls matters, since pictures from earlier calls keep their cells
 * until the atlas starts over.
 */
#include "engine/render/IconAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ff::IconKey Sprite(int sprite, int side) {
    return {sprite, side, 0u, 0u};
}

// Strict comparisons let cells share an edge: with side 36, origins 0 and 36 do not overlap
// because 36 < 36 fails.
bool Overlap(const ff::IconCell& a, const ff::IconCell& b) {
    return a.origin.x < b.origin.x + b.side && b.origin.x < a.origin.x + a.side &&
           a.origin.y < b.origin.y + b.side && b.origin.y < a.origin.y + a.side;
}

TEST(IconAtlas, SizesGoUpInStepsWithinTheBakedRange) {
    // Between 12 and 128 the size rounds up to a multiple of 4, so 64.1 gives 68; outside that
    // range the answer is 0.
    const struct {
        float pixels;
        int side;
    } cases[] = {{11.9f, 0},  {12.f, 12},   {12.5f, 16}, {64.f, 64},
                 {64.1f, 68}, {128.f, 128}, {128.5f, 0}, {-5.f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ff::IconAtlas::SideFor(c.pixels), c.side) << c.pixels;
    }
}

TEST(IconAtlas, KeepsItsPicturesAndBakesOnlyNewOnes) {
    ff::IconAtlas atlas(256);
    const std::vector<ff::IconKey> first = {
        Sprite(4, 32), Sprite(5, 32), Sprite(4, 32), {20, 64, 0x3366ffu, 0xffcc00u}};
    atlas.Place(first);
    EXPECT_EQ(atlas.fresh().size(), 3u) << "the same picture twice is baked once";
    EXPECT_FALSE(atlas.startedOver());
    // Copied by value, so the origin check at the end compares with the place held before the
    // later Place calls.
    const ff::IconCell bolt = *atlas.Find(Sprite(4, 32));
    EXPECT_EQ(bolt.side, 32 + 2 * ff::IconAtlas::kMargin);
    EXPECT_FALSE(Overlap(bolt, *atlas.Find(Sprite(5, 32))));
    EXPECT_FALSE(Overlap(bolt, *atlas.Find(first[3])));

    atlas.Place(first);
    EXPECT_TRUE(atlas.fresh().empty()) << "nothing new";
    atlas.Place({Sprite(4, 32), Sprite(4, 36), {20, 64, 0xff0000u, 0xffcc00u}});
    EXPECT_EQ(atlas.fresh().size(), 2u) << "another size and other colours are other pictures";
    EXPECT_EQ(atlas.Find(Sprite(4, 32))->origin, bolt.origin) << "a kept picture stays put";
}

TEST(IconAtlas, AFullAtlasStartsOverWithTheFramesPicturesAlone) {
    ff::IconAtlas atlas(256);  // room for four 100-pixel pictures at most
    atlas.Place({Sprite(4, 100), Sprite(5, 100)});
    atlas.Place({Sprite(6, 100), Sprite(7, 100)});
    EXPECT_FALSE(atlas.startedOver());
    atlas.Place({Sprite(8, 100)});
    EXPECT_TRUE(atlas.startedOver());
    EXPECT_EQ(atlas.fresh().size(), 1u);
    EXPECT_EQ(atlas.Find(Sprite(4, 100)), nullptr) << "the old pictures are gone";
    ASSERT_NE(atlas.Find(Sprite(8, 100)), nullptr);

    // A frame wanting more than the atlas holds bakes what fits and leaves the rest to be drawn
    // from their shapes, without starting over again and again.
    const std::vector<ff::IconKey> crowd = {Sprite(4, 100), Sprite(5, 100), Sprite(6, 100),
                                            Sprite(7, 100), Sprite(9, 100)};
    // Sprite 8 still holds one of the four places, so these five force a restart; four are then
    // baked and sprite 9 is left out.
    atlas.Place(crowd);
    EXPECT_TRUE(atlas.startedOver());
    EXPECT_EQ(atlas.fresh().size(), 4u);
    EXPECT_EQ(atlas.Find(Sprite(9, 100)), nullptr);
    atlas.Place(crowd);
    EXPECT_FALSE(atlas.startedOver());
    EXPECT_TRUE(atlas.fresh().empty());
}

}  // namespace
