/*
 * Runs the main scene's shared state through the component callbacks: Awake publishes the instance
 * and seeds the save store, and Start begins the repeating call that lays energy pickups.
 * RandomEnergy adds a handle to listEnergyOnMap for each pickup laid; EatEnergy takes it out again
 * and pays through the effects and wallet services. ChangeStatus posts a status change on the
 * event bus before storing it.
 */
#include "game/core/GameManager.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Device.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SCR_Pool.h"
#include "game/core/SceneEffects.h"
#include "game/core/Wallet.h"
#include "game/data/Datamanager.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace game {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
    // A count of 0 marks a first run, so this test has to come before the count is raised below.
    if (PlayerprefSave::CountPlay() == 0) {
        PlayerprefSave::SetEnergy(2000.f);
        for (TypeSkin t : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
            PlayerprefSave::SetIDSkinCurrent(0, t);
        }
        for (TypeSkin t : {TypeSkin::Hair, TypeSkin::Top, TypeSkin::Bot}) {
            PlayerprefSave::SetStatusSkin(0, t, 1);
        }
    }
    // The count stops at the top of its range; only whether it is 0 matters.
    const int starts = PlayerprefSave::CountPlay();
    PlayerprefSave::SetCountPlay(starts < std::numeric_limits<int>::max() ? starts + 1 : starts);
    if (PlayerprefSave::TestTool() == 1) {
        isTest = true;
    }
    const ff::Device* device = world().GetService<ff::Device>();
    // Exactly 3072 MB keeps the scenery and 3071 hides it; without a device service it stays.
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
    SCR_Pool::Flush();
    // The field keeps filling for the whole scene, mini-games included.
    InvokeRepeating(kEnergySpawnSeconds, kEnergySpawnSeconds, [this] { RandomEnergy(); });
}

void GameManager::Update() {
    // The pickups turn to the camera by themselves (ff::FaceCamera on their template).
    TimePlay += world().time().deltaTime;
}

void GameManager::RandomEnergy() {
    // Handles of destroyed pickups go first, or they would still count toward the limit of 100.
    std::erase_if(listEnergyOnMap, [](const ff::Handle<ff::GameObject>& e) { return !e; });
    if (listEnergyOnMap.size() >= kMaxEnergyOnMap || !parrentSpawnEnergy || objEnergy == nullptr) {
        return;
    }
    glm::vec3 point(0.f);
    // The point is found before the pool is asked, so a failed try takes no pickup and the next
    // repeat tries again.
    if (!RandomPointIn4Vector(parrentSpawnEnergy->transform(), point)) {
        return;
    }
    ff::GameObject* energy = SCR_Pool::GetFreeObject(world(), *objEnergy);
    if (energy == nullptr) {
        return;
    }
    energy->transform().SetParent(&transform(), true);
    energy->transform().SetPosition(point);
    listEnergyOnMap.push_back(energy->handle());
}

// Picks a point on the edge from corner 0 to 1, one on the edge from 2 to 3, then a point between
// those two. With x,z corners (0,0), (10,0), (0,20), (10,20) and draws 0.5, 0.2, 0.5, the edge
// points are (5,0) and (2,20) and the probe is (3.5,-1,10). Each false return leaves result at
// zero.
bool GameManager::RandomPointIn4Vector(const ff::Transform& corners, glm::vec3& result) {
    result = glm::vec3(0.f);
    if (corners.childCount() < 4) {
        return false;
    }
    const glm::vec3 c0 = corners.GetChild(0)->position();
    const glm::vec3 c1 = corners.GetChild(1)->position();
    const glm::vec3 c2 = corners.GetChild(2)->position();
    const glm::vec3 c3 = corners.GetChild(3)->position();
    ff::Random& random = world().random();
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    // Only x and z are blended; the probe is taken at the floor's height.
    const float ax = c0.x + (c1.x - c0.x) * r1;
    const float az = c0.z + (c1.z - c0.z) * r1;
    const float bx = c2.x + (c3.x - c2.x) * r2;
    const float bz = c2.z + (c3.z - c2.z) * r2;
    const glm::vec3 probe(ax + (bx - ax) * r3, -1.f, az + (bz - az) * r3);
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    if (navigation == nullptr || navigation->mesh() == nullptr) {
        return false;
    }
    const std::optional<glm::vec3> hit = navigation->mesh()->SamplePosition(probe, 1.f);
    if (!hit) {
        return false;
    }
    result = *hit;
    return true;
}

void GameManager::EatEnergy(ff::GameObject& energy) {
    // The touched volume may sit on a child of the pickup that lies in the list.
    ff::GameObject* pickup = &energy;
    for (const auto& e : listEnergyOnMap) {
        if (e && energy.transform().IsChildOf(&e->transform())) {
            pickup = e.get();
            break;
        }
    }
    // A pickup already collected (two contacts in one step) pays only once.
    if (!pickup->activeInHierarchy()) {
        return;
    }
    const Datamanager* data = datamanager != nullptr ? datamanager : Datamanager::instance;
    // Fixed at the touch: a table value of 250 pays 25. Without tables it is 0, yet the pickup is
    // still counted and removed.
    const float reward =
        data != nullptr ? data->GetEnergy(PlayerprefSave::LevelPower()) / 10.f : 0.f;
    ++pickupsEaten;
    // May run after this manager is gone, so it holds a handle and looks the wallet up when
    // called; the wallet is then still paid and only the session total is skipped.
    auto credit = [self = handle<GameManager>(), w = &world(), reward] {
        if (Wallet* wallet = w->GetService<Wallet>()) {
            wallet->UpdateEnergy(reward);
            if (self) {
                self->pickupEnergy += reward;
            }
        }
    };
    if (SceneEffects* effects = world().GetService<SceneEffects>()) {
        effects->FlyReward(kRewardEnergy, reward, pickup->transform(), credit);
    } else {
        // Without the flight the pickup still pays.
        credit();
    }
    pickup->SetActive(false);
    // A handle left here would list the object twice if the pool hands it out again.
    std::erase_if(listEnergyOnMap, [pickup](const ff::Handle<ff::GameObject>& e) {
        return !e || e.get() == pickup;
    });
}

void GameManager::OnDestroy() {
    // Another manager's Awake may have taken the slot since; its pointer must stay.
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
    // Listeners run inside this call, so CurrentStatus() still gives them the old status; the new
    // one is in the message.
    PostEvent<EventID::OnChangeStatusAction>(*this, msg);
    statusCurrent = newStatus;
    area = std::move(newArea);
}

}  // namespace game
