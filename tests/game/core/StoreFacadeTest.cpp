/*
 * Tests the typed front of the save store: default values, clamping, key names and clearing. Tests
 * write through the facade and read the store directly, or the reverse, to see what is really
 * saved.
 */
#include "game/core/PlayerprefSave.h"

#include "tests/game/core/GameFixture.h"

namespace {

using game::PlayerprefSave;
using game::TypeSkin;

class Facade : public fftest::GameFixture {};

TEST_F(Facade, FreshInstallDefaults) {
    // The row count gives the upper limit for LevelPower reads.
    PlayerprefSave::SetLevelRowCount(100);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 0);
    EXPECT_EQ(PlayerprefSave::Energy(), 0.f);
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 1);
    EXPECT_EQ(PlayerprefSave::BoosterSpeedIO(), 1);
    EXPECT_EQ(PlayerprefSave::BoosterPowerIO(), 1);
    EXPECT_EQ(PlayerprefSave::IdPetCurrent(), -1);
    EXPECT_FLOAT_EQ(PlayerprefSave::Music(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Sound(), 1.f);
    EXPECT_EQ(PlayerprefSave::GetTimeStartTaskDaily(), "");
}

// With 200 rows the highest level is 199, so 500 reads as 199 and -3 as 0. The store keeps the
// 500, so the limit follows the row count at the time of reading.
TEST_F(Facade, LevelPowerReadsAreClampedAndWritesRaw) {
    PlayerprefSave::SetLevelRowCount(200);
    PlayerprefSave::SetLevelPower(500);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 199);
    EXPECT_EQ(store.GetInt("LevelPower", 0), 500);
    PlayerprefSave::SetLevelPower(-3);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 0);
}

// A skin key is the family, then the slot name, then the id, as in StatusSkinHair5. Changing a key
// would make values saved under the old one unreachable.
TEST_F(Facade, KeyedFamiliesUseTheirExactKeys) {
    PlayerprefSave::SetStatusSkin(5, TypeSkin::Hair, 1);
    PlayerprefSave::SetStatusSkin(3, TypeSkin::Top, 1);
    PlayerprefSave::SetIDSkinCurrent(2, TypeSkin::Bot);
    PlayerprefSave::SetStatusPet(4, 1);
    PlayerprefSave::SetMiniGameInTask(1, 3);
    PlayerprefSave::SetNumberCountAndRewardInTask(2, 7);
    PlayerprefSave::SetValueCompleteInTask(0, 9);
    PlayerprefSave::CompleteDailytask(2);
    PlayerprefSave::SaveTimeStartTaskDaily("2026-12-22 10:00:00");
    const std::pair<const char*, int> ints[] = {
        {"StatusSkinHair5", 1},      {"StatusSkinTop3", 1},     {"IdSkinCurrentBot", 2},
        {"StatusPet4", 1},           {"MiniGameInTask1", 3},    {"NumberCountAndRewardInTask2", 7},
        {"ValueCompleteInTask0", 9}, {"CompleteDailytask2", 1},
    };
    for (auto [key, v] : ints) {
        // The fallback of -99 is none of the expected values, so a missing key fails.
        EXPECT_EQ(store.GetInt(key, -99), v) << key;
    }
    EXPECT_EQ(store.GetString("TimeStartTaskDaily", ""), "2026-12-22 10:00:00");
    EXPECT_EQ(PlayerprefSave::GetStatusSkin(5, TypeSkin::Hair), 1);
    EXPECT_TRUE(PlayerprefSave::CheckCompleteDailyTask(2));
    PlayerprefSave::ResetTask(2);
    EXPECT_FALSE(PlayerprefSave::CheckCompleteDailyTask(2));
}

// A float is not cut down to an int: the stored 3.5 reads as 0, not 3.
TEST_F(Facade, AValueOfTheWrongTypeReadsAsTheDefault) {
    store.SetString("Energy", "lots");
    store.SetFloat("Gem", 3.5f);
    EXPECT_EQ(PlayerprefSave::Energy(), 0.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 0);
}

TEST_F(Facade, ClearDataMakesTheNextStartAFirstRun) {
    PlayerprefSave::SetCountPlay(4);
    PlayerprefSave::SetMusic(0.8f);
    PlayerprefSave::DeleteAll();
    // A count of 0 is what the game manager takes for a first run.
    EXPECT_EQ(PlayerprefSave::CountPlay(), 0);
    EXPECT_FLOAT_EQ(PlayerprefSave::Music(), 0.3f);
}

}  // namespace
