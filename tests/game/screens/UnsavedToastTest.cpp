/*
 * Lets the disk run full under a live game and checks what the player is told and what survives.
 * The fixture binds a real store in a temporary directory before it builds the scene, so gem gains
 * reach that store. The test then toggles the disk and reads the toast, the live count and finally
 * a reopened store.
 */
#include "engine/platform/SqliteStore.h"
#include "game/core/PlayerprefSave.h"
#include "game/screens/NotiManager.h"

#include "tests/engine/platform/NearlyFullDisk.h"
#include "tests/engine/platform/PlatformTestHelpers.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::PlayerprefSave;

// The game on a save file whose disk fills up and gets room again.
class UnsavedToast : public fftest::WorldFixture {
  protected:
    UnsavedToast() {
        auto opened = ff::SqliteStore::Open(dir.path());
        EXPECT_TRUE(opened.store) << opened.error;
        save = std::move(opened.store);
        PlayerprefSave::Bind(save.get());
        BuildScene();
    }
    // The world goes while the store is still bound, and the binding is cleared before the store
    // it points to is freed.
    ~UnsavedToast() override {
        world.reset();
        PlayerprefSave::Bind(nullptr);
        save.reset();
    }
    // A gem gain on every frame for two seconds, longer than a toast lasts.
    void PlayTwoSeconds() {
        for (int i = 0; i < 120; ++i) {
            ui->UpdateGem(1);
            Frames(1);
        }
    }

    fftest::TempDir dir;
    fftest::NearlyFullDisk disk{dir.path()};
    std::unique_ptr<ff::SqliteStore> save;
};

TEST_F(UnsavedToast, ThePlayerIsToldOnceEachTimeSavingStops) {
    ui->UpdateGem(10);
    EXPECT_EQ(Toast(), "");

    disk.SetFull(true);
    ui->UpdateGem(5);
    EXPECT_EQ(Toast(), game::NotiManager::kUnsavedText);
    PlayTwoSeconds();
    EXPECT_EQ(Toast(), "") << "no second toast while the disk stays full";
    EXPECT_EQ(PlayerprefSave::Gem(), 135) << "play goes on with every gain";

    disk.SetFull(false);
    // One write that succeeds also brings out the gains held back before it.
    ui->UpdateGem(1);
    EXPECT_EQ(save->UnsavedCount(), 0u);
    EXPECT_EQ(Toast(), "");
    disk.SetFull(true);
    ui->UpdateGem(1);
    EXPECT_EQ(Toast(), game::NotiManager::kUnsavedText) << "saving stopped again";

    // The last gain met a full disk; closing with room again writes it, so 135 + 1 + 1 = 137 is
    // read back.
    disk.SetFull(false);
    PlayerprefSave::Bind(nullptr);
    save.reset();
    EXPECT_EQ(ff::SqliteStore::Open(dir.path()).store->GetInt("Gem", 0), 137);
}

}  // namespace
