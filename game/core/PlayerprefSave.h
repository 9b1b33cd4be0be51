#pragma once

#include "game/data/TypeSkin.h"

#include <functional>
#include <string>

namespace ff {
class KeyValueStore;
}

namespace game {

// The one way into the save store: every key, its type and its default. Writes go straight
// to the store; nothing is cached here.
class PlayerprefSave {
  public:
    // The store every property reads and writes; until one is bound, an in-memory store is used.
    static void Bind(ff::KeyValueStore* store);
    static ff::KeyValueStore& Store();
    // Called when writes stop reaching the save file (a full disk): once, and again only after
    // they have reached it and stop once more. The store holds the values meanwhile.
    static void SetUnsavedNotice(std::function<void()> notice);
    // Number of rows of the power-level table, for the clamped LevelPower read.
    static void SetLevelRowCount(int rows);

    static int TestTool();
    static void SetTestTool(int v);
    static int CountPlay();
    static void SetCountPlay(int v);
    static int TimesReceivedRvChest();
    static void SetTimesReceivedRvChest(int v);
    static int TimesReceivedRvSkate();
    static void SetTimesReceivedRvSkate(int v);
    static int TimesReceivedRvMagnet();
    static void SetTimesReceivedRvMagnet(int v);
    // Clamped to the table: below 0 reads 0, past the last row reads the last row.
    static int LevelPower();
    static void SetLevelPower(int v);
    static float Energy();
    static void SetEnergy(float v);
    static int Gem();
    static void SetGem(int v);
    static float Music();
    static void SetMusic(float v);
    static float Sound();
    static void SetSound(float v);
    static int BoosterSpeedIO();
    static void SetBoosterSpeedIO(int v);
    static int BoosterPowerIO();
    static void SetBoosterPowerIO(int v);
    static int TotalMapCurrent();
    static void SetTotalMapCurrent(int v);
    static int TypeTutorial();
    static void SetTypeTutorial(int v);
    static int IdPetCurrent();
    static void SetIdPetCurrent(int v);

    static void SetIDSkinCurrent(int id, TypeSkin typeSkin);
    static int GetIDSkinCurrent(TypeSkin typeSkin);
    static void SetStatusSkin(int id, TypeSkin typeSkin, int status);
    static int GetStatusSkin(int id, TypeSkin typeSkin);
    static void SetStatusPet(int id, int status);
    static int GetStatusPet(int id);
    static void SetMiniGameInTask(int idTask, int idMiniGame);
    static int GetMiniGameInTask(int idTask);
    static void SetNumberCountAndRewardInTask(int idTask, int number);
    static int GetNumberCountAndRewardInTask(int idTask);
    static void SetValueCompleteInTask(int idTask, int value);
    static int GetValueCompleteInTask(int idTask);
    static void CompleteDailytask(int idTask);
    static void ResetTask(int idTask);
    static bool CheckCompleteDailyTask(int idTask);
    static void SaveTimeStartTaskDaily(const std::string& time);
    static std::string GetTimeStartTaskDaily();

    // The clear-data button: every key back to its default. False when the store kept them.
    static bool DeleteAll();
};

}  // namespace game
