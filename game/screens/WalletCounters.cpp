/*
 * Draws the energy, gem and power counters from the stored values. The base class decides when to
 * redraw, and each subclass supplies the event, the text and the label, so adding a counter means
 * filling in those hooks. The test buttons change the wallet through UIController and leave the
 * text alone.
 */
#include "game/screens/WalletCounters.h"

#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/screens/UIController.h"

namespace game {

namespace {
bool TestMode() {
    return GameManager::instance != nullptr && GameManager::instance->isTest;
}
}  // namespace

void WalletCounter::Start() {
    isStartDone = true;
    Redraw();
}

void WalletCounter::OnEnable() {
    // On the first enable Start has not run yet, so drawing is left to Start. Later enables redraw
    // here, which picks up changes made while the counter was hidden and not listening.
    if (isStartDone) {
        Redraw();
    }
    ListenForUpdates();
}

void EnergyManager::ListenForUpdates() {
    RegisterListener<EventID::OnUpdateEnergy>(*this, &EnergyManager::Redraw);
}

void GemManager::ListenForUpdates() {
    RegisterListener<EventID::OnUpdateGem>(*this, &GemManager::Redraw);
}

void PowerManager::ListenForUpdates() {
    RegisterListener<EventID::OnUpdatePower>(*this, &PowerManager::Redraw);
}

void WalletCounter::Redraw() {
    if (auto& label = Label()) {
        label->text = Value();
    }
}

std::string EnergyManager::Value() const {
    return CurrencyManager::Convert(PlayerprefSave::Energy());
}

std::string GemManager::Value() const {
    return CurrencyManager::Convert(PlayerprefSave::Gem());
}

std::string PowerManager::Value() const {
    const Datamanager* data = Datamanager::instance;
    // The store keeps a level, not an amount, so the figure comes from the data table. Without the
    // table the counter shows zero converted.
    const double power = data != nullptr ? data->GetPower(PlayerprefSave::LevelPower()) : 0.0;
    return CurrencyManager::Convert(power);
}

void EnergyManager::OnClickTest() {
    if (TestMode() && UIController::instance != nullptr) {
        UIController::instance->UpdateEnergy(100000.f);
    }
}

void GemManager::OnClickTest() {
    if (TestMode() && UIController::instance != nullptr) {
        UIController::instance->UpdateGem(100);
    }
}

void PowerManager::OnClickTest() {
    if (TestMode() && UIController::instance != nullptr) {
        UIController::instance->UpdatePower(1);
        // Posted after UpdatePower, so the level change is requested before listeners hear of it.
        PostEvent<EventID::OnChangeLevelPower>(*this);
    }
}

}  // namespace game
