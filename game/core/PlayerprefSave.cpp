/*
 * Maps named game properties to keys of one key-value store. Each read goes through Store(), which
 * picks the bound store or an in-memory one, and each write is followed by NoteSaving(), which
 * watches for values that have not been saved. The binding, the row count and the notice are state
 * shared by the whole program, so Bind and SetLevelRowCount belong before the first real read.
 */
#include "game/core/PlayerprefSave.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MemoryStore.h"

#include <algorithm>
#include <string_view>

namespace game {

namespace {

// Not owned: whoever binds the store keeps it alive while it is in use here.
ff::KeyValueStore* bound = nullptr;
// While this is 0, LevelPower() reads 0 whatever is stored.
int levelRows = 0;
std::function<void()> unsavedNotice;
// Whether the last write left unsaved values; the notice fires only when this turns from false to
// true.
bool unsavedNoticed = false;

// Built on first use and kept until the program ends. Values written here are not carried over to
// a store bound later.
ff::KeyValueStore& Fallback() {
    static ff::MemoryStore store;
    return store;
}

// After every write: the player hears once that progress is not being saved.
void NoteSaving() {
    // Unsaved counts of 0, 2, 3, 0, 1 after five writes give a notice at the 2 and at the 1.
    const bool unsaved = PlayerprefSave::Store().UnsavedCount() > 0;
    if (unsaved && !unsavedNoticed && unsavedNotice) {
        unsavedNotice();
    }
    // Updated even when no notice is set, so the state follows the store and not the calls made.
    unsavedNoticed = unsaved;
}

int GetI(std::string_view key, int def) {
    return PlayerprefSave::Store().GetInt(key, def);
}
void SetI(std::string_view key, int v) {
    PlayerprefSave::Store().SetInt(key, v);
    NoteSaving();
}
float GetF(std::string_view key, float def) {
    return PlayerprefSave::Store().GetFloat(key, def);
}
void SetF(std::string_view key, float v) {
    PlayerprefSave::Store().SetFloat(key, v);
    NoteSaving();
}

// An id is appended in decimal, so "StatusPet" and 3 give "StatusPet3". The resulting text is what
// lies in the save: changing a prefix cuts off the values already stored under it.
std::string Key(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}
std::string Key(std::string_view prefix, TypeSkin t) {
    return std::string(prefix) + std::string(TypeSkinName(t));
}
// The skin type's name stands between prefix and id, so the same id in two types gets two keys as
// long as their names differ.
std::string Key(std::string_view prefix, TypeSkin t, int id) {
    return Key(prefix, t) + std::to_string(id);
}

}  // namespace

void PlayerprefSave::Bind(ff::KeyValueStore* store) {
    bound = store;
    // A new store starts with a clear state, so its first unsaved write is reported even if the
    // previous store had already caused a notice.
    unsavedNoticed = false;
}

void PlayerprefSave::SetUnsavedNotice(std::function<void()> notice) {
    // An empty function turns the notice off; NoteSaving() tests for it before calling.
    unsavedNotice = std::move(notice);
}

ff::KeyValueStore& PlayerprefSave::Store() {
    return bound != nullptr ? *bound : Fallback();
}

void PlayerprefSave::SetLevelRowCount(int rows) {
    levelRows = rows;
}

int PlayerprefSave::TestTool() {
    return GetI("TestTool", 0);
}
void PlayerprefSave::SetTestTool(int v) {
    SetI("TestTool", v);
}
int PlayerprefSave::CountPlay() {
    return GetI("CountPlay", 0);
}
void PlayerprefSave::SetCountPlay(int v) {
    SetI("CountPlay", v);
}
int PlayerprefSave::TimesReceivedRvChest() {
    return GetI("TimesReceivedRvChest", 0);
}
void PlayerprefSave::SetTimesReceivedRvChest(int v) {
    SetI("TimesReceivedRvChest", v);
}
int PlayerprefSave::TimesReceivedRvSkate() {
    return GetI("TimesReceivedRvSkate", 0);
}
void PlayerprefSave::SetTimesReceivedRvSkate(int v) {
    SetI("TimesReceivedRvSkate", v);
}
int PlayerprefSave::TimesReceivedRvMagnet() {
    return GetI("TimesReceivedRvMagnet", 0);
}
void PlayerprefSave::SetTimesReceivedRvMagnet(int v) {
    SetI("TimesReceivedRvMagnet", v);
}

// With 10 rows, a stored 14 reads as 9 and a stored -3 as 0. With no rows the last index is taken
// as 0, which keeps the clamp's bounds in order. The stored number itself is left as it is.
int PlayerprefSave::LevelPower() {
    const int raw = GetI("LevelPower", 0);
    const int last = levelRows > 0 ? levelRows - 1 : 0;
    return std::clamp(raw, 0, std::max(0, last));
}
// Written without clamping, so the limit applies only on reading and follows the row count of that
// moment.
void PlayerprefSave::SetLevelPower(int v) {
    SetI("LevelPower", v);
}

float PlayerprefSave::Energy() {
    return GetF("Energy", 0.f);
}
void PlayerprefSave::SetEnergy(float v) {
    SetF("Energy", v);
}
int PlayerprefSave::Gem() {
    return GetI("Gem", 0);
}
void PlayerprefSave::SetGem(int v) {
    SetI("Gem", v);
}
float PlayerprefSave::Music() {
    return GetF("Music", 0.3f);
}
void PlayerprefSave::SetMusic(float v) {
    SetF("Music", v);
}
float PlayerprefSave::Sound() {
    return GetF("Sound", 1.f);
}
void PlayerprefSave::SetSound(float v) {
    SetF("Sound", v);
}
// A missing key reads as 1 here, unlike the counters above that start from 0.
int PlayerprefSave::BoosterSpeedIO() {
    return GetI("BoosterSpeedIO", 1);
}
void PlayerprefSave::SetBoosterSpeedIO(int v) {
    SetI("BoosterSpeedIO", v);
}
int PlayerprefSave::BoosterPowerIO() {
    return GetI("BoosterPowerIO", 1);
}
void PlayerprefSave::SetBoosterPowerIO(int v) {
    SetI("BoosterPowerIO", v);
}
int PlayerprefSave::TotalMapCurrent() {
    return GetI("TotalMapCurrent", 1);
}
void PlayerprefSave::SetTotalMapCurrent(int v) {
    SetI("TotalMapCurrent", v);
}
int PlayerprefSave::TypeTutorial() {
    return GetI("TypeTutorial", 0);
}
void PlayerprefSave::SetTypeTutorial(int v) {
    SetI("TypeTutorial", v);
}
int PlayerprefSave::IdPetCurrent() {
    // The default is -1 because 0 could be taken for a pet's id.
    return GetI("IdPetCurrent", -1);
}
void PlayerprefSave::SetIdPetCurrent(int v) {
    SetI("IdPetCurrent", v);
}

void PlayerprefSave::SetIDSkinCurrent(int id, TypeSkin t) {
    // One key per skin type, so choosing a top leaves the hair and bottom choices alone.
    SetI(Key("IdSkinCurrent", t), id);
}
int PlayerprefSave::GetIDSkinCurrent(TypeSkin t) {
    return GetI(Key("IdSkinCurrent", t), 0);
}
void PlayerprefSave::SetStatusSkin(int id, TypeSkin t, int status) {
    SetI(Key("StatusSkin", t, id), status);
}
int PlayerprefSave::GetStatusSkin(int id, TypeSkin t) {
    return GetI(Key("StatusSkin", t, id), 0);
}
void PlayerprefSave::SetStatusPet(int id, int status) {
    SetI(Key("StatusPet", id), status);
}
int PlayerprefSave::GetStatusPet(int id) {
    return GetI(Key("StatusPet", id), 0);
}
void PlayerprefSave::SetMiniGameInTask(int idTask, int idMiniGame) {
    SetI(Key("MiniGameInTask", idTask), idMiniGame);
}
int PlayerprefSave::GetMiniGameInTask(int idTask) {
    return GetI(Key("MiniGameInTask", idTask), 0);
}
void PlayerprefSave::SetNumberCountAndRewardInTask(int idTask, int number) {
    SetI(Key("NumberCountAndRewardInTask", idTask), number);
}
int PlayerprefSave::GetNumberCountAndRewardInTask(int idTask) {
    return GetI(Key("NumberCountAndRewardInTask", idTask), 0);
}
void PlayerprefSave::SetValueCompleteInTask(int idTask, int value) {
    SetI(Key("ValueCompleteInTask", idTask), value);
}
int PlayerprefSave::GetValueCompleteInTask(int idTask) {
    return GetI(Key("ValueCompleteInTask", idTask), 0);
}
void PlayerprefSave::CompleteDailytask(int idTask) {
    // Completion is a flag of its own; the task's count and value keys are not touched here or in
    // ResetTask().
    SetI(Key("CompleteDailytask", idTask), 1);
}
void PlayerprefSave::ResetTask(int idTask) {
    SetI(Key("CompleteDailytask", idTask), 0);
}
bool PlayerprefSave::CheckCompleteDailyTask(int idTask) {
    // Only an exact 1 counts as complete, so a key that was never written and one that was reset
    // read alike.
    return GetI(Key("CompleteDailytask", idTask), 0) == 1;
}
void PlayerprefSave::SaveTimeStartTaskDaily(const std::string& time) {
    Store().SetString("TimeStartTaskDaily", time);
    // Strings have no helper like SetI(), so this write has to make the check itself.
    NoteSaving();
}
std::string PlayerprefSave::GetTimeStartTaskDaily() {
    return Store().GetString("TimeStartTaskDaily", "");
}

bool PlayerprefSave::DeleteAll() {
    const bool cleared = Store().DeleteAll();
    // Clearing also changes what is unsaved, so the state is checked again. The row count and the
    // notice live outside the store and survive.
    NoteSaving();
    return cleared;
}

}  // namespace game
