#include "game/core/GameManager.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
    if (PlayerprefSave::CountPlay() == 0) {
        PlayerprefSave::SetEnergy(2000.f);
        for (TypeSkin t : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
            PlayerprefSave::SetIDSkinCurrent(0, t);
        }
        for (TypeSkin t : {TypeSkin::Hair, TypeSkin::Top, TypeSkin::Bot}) {
            PlayerprefSave::SetStatusSkin(0, t, 1);
        }
    }
    PlayerprefSave::SetCountPlay(PlayerprefSave::CountPlay() + 1);
    if (PlayerprefSave::TestTool() == 1) {
        isTest = true;
    }
    const ff::Device* device = world().GetService<ff::Device>();
    if (device != nullptr && device->SystemMemoryMB() < kDecorMemoryMB) {
        for (auto& decor : arrayObjectDecors) {
            if (decor) {
                decor->SetActive(false);
            }
        }
    }
}

void GameManager::Start() {
    datamanager = Datamanager::instance;
}

void GameManager::Update() {
    TimePlay += world().time().deltaTime;
}

void GameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameManager::ChangeStatus(StatusAction newStatus, ff::Handle<AreaController> newArea) {
    MesssageChangeStatusAction msg;
    msg.lastStatus = statusCurrent;
    msg.currentStatus = newStatus;
    msg.currentArea = newArea;
    msg.oldArea = area;
    PostEvent(*this, EventID::OnChangeStatusAction, msg);
    statusCurrent = newStatus;
    area = std::move(newArea);
}

}  // namespace game
