/*
 * Tests lookups in the game tables by level, power and face id, the random choice of ids, and the
 * global pointer to the current manager. The tables are built in memory with values computed from
 * the row index, so expected results can be worked out by hand and do not depend on shipped
 * content.
 */
#include "game/data/Datamanager.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace game {
namespace {

// A power table of `rows` rows with distinct columns so a wrong row shows.
GameTables Fixture(int rows, int faces = 8) {
    GameTables tables;
    for (int i = 0; i < rows; ++i) {
        const float f = static_cast<float>(i);
        // The columns are power, energy, size, body model and camera distance. Row 17 has energy
        // 10 + 17 = 27. The model uses integer division, so 10 rows give 0, 0, 1, 1 up to 4, 4.
        tables.dataGame.Exercise.push_back(
            {f + 1.f, 10.f + f, 1.f + f / 100.f, i * 5 / rows, 8.f + f / 10.f});
    }
    for (int id = 0; id < faces; ++id) {
        FaceMaterial face;
        face.id = id;
        tables.dataEmoji.push_back(face);
    }
    return tables;
}

TEST(DatamanagerTest, LevelLookupsClampToTheTable) {
    const Datamanager data(Fixture(300));
    EXPECT_EQ(data.GetEnergy(-5), data.GetEnergy(0));
    EXPECT_EQ(data.GetSize(-1), data.GetSize(0));
    EXPECT_EQ(data.GetPower(10000), data.GetPower(299));
    EXPECT_EQ(data.GetCameraDistance(300), data.GetCameraDistance(299));
    EXPECT_EQ(data.GetPower(299), 300.f);
    EXPECT_EQ(data.GetEnergy(17), 27.f);
    EXPECT_EQ(data.GetSize(100), 2.f);
    EXPECT_EQ(data.GetCameraDistance(50), 13.f);
}

// Rows 3 and 6 both have power 4 here, and the earlier one wins with model 2. The comparison is
// exact, so 4.0001 matches nothing, and no match gives model 0.
TEST(DatamanagerTest, ModelIsThatOfTheFirstExactPowerMatch) {
    GameTables tables = Fixture(10);
    tables.dataGame.Exercise[6].Power = 4.f;  // same power as row 3, a later model
    tables.dataGame.Exercise[6].IdBody = 4;
    tables.dataGame.Exercise[3].IdBody = 2;
    const Datamanager data(std::move(tables));
    EXPECT_EQ(data.GetIdModelMuscle(4.f), 2);
    EXPECT_EQ(data.GetIdModelMuscle(10.f), data.Tables().dataGame.Exercise[9].IdBody);
    EXPECT_EQ(data.GetIdModelMuscle(4.0001f), 0);
    EXPECT_EQ(data.GetIdModelMuscle(7.f), 0);  // row 6 no longer holds 7
    EXPECT_EQ(data.GetIdModelMuscle(5000.f), 0);
}

TEST(DatamanagerTest, RandomIdsNeverDrawTheLastElement) {
    // A fixed seed makes the draws repeatable.
    ff::Random random(42);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        // With 5 ids the draw covers 0 to 3, and with 2 it can only give 0. Counts of 1 and 0
        // leave nothing to draw from and also give 0.
        drawn.insert(Datamanager::RandomIdSkin(5, random));
        EXPECT_EQ(Datamanager::RandomIdSkin(2, random), 0);
    }
    // Comparing whole sets catches an id that never comes up as well as one that should not.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Datamanager::RandomIdSkin(1, random), 0);
    EXPECT_EQ(Datamanager::RandomIdSkin(0, random), 0);

    const Datamanager data(Fixture(3, 4));
    std::set<int> faces;
    for (int i = 0; i < 500; ++i) {
        faces.insert(data.RandomIdEmoji(random));
    }
    EXPECT_EQ(faces, (std::set<int>{0, 1, 2}));
}

TEST(DatamanagerTest, EmojiIdIsClamped) {
    const Datamanager data(Fixture(3, 8));
    EXPECT_EQ(data.GetEmoji(99).id, 7);
    EXPECT_EQ(data.GetEmoji(-3).id, 0);
    EXPECT_EQ(data.GetEmoji(5).id, 5);
}

// The newest manager takes over the pointer, and a manager going away clears it only if it is the
// one published. When the block ends, second is the published one, so the pointer becomes null.
TEST(DatamanagerTest, InstanceFollowsTheLiveManager) {
    EXPECT_EQ(Datamanager::instance, nullptr);
    {
        auto first = std::make_unique<Datamanager>(Fixture(2));
        EXPECT_EQ(Datamanager::instance, first.get());
        const Datamanager second(Fixture(2));
        EXPECT_EQ(Datamanager::instance, &second);
        first.reset();  // an older manager going away leaves the live one published
        EXPECT_EQ(Datamanager::instance, &second);
    }
    EXPECT_EQ(Datamanager::instance, nullptr);
}

}  // namespace
}  // namespace game
