/*
 * Sets up each punch-bag spot of the level as a zone object whose SandBagRv component receives
 * handles to everything it works with: the bag's animator, the stands, the camera, the badge, the
 * ring and the time display. The stands, bag, camera, badge and ring belong to their own zone,
 * while the time display is built once and shared by all zones. The avatar's body gets a single
 * relay that refers back to the player's controller.
 */
#include "game/level/PunchBagSetup.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/art/ArtParts.h"
#include "game/art/GymProps.h"
#include "game/art/PunchBagSwing.h"
#include "game/level/LevelData.h"
#include "game/level/UiKit.h"
#include "game/meta/SandBagRv.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"

namespace game {

namespace {

// Used for both the trigger and the drawn ring, so the circle on the floor keeps showing where the
// trigger reaches.
constexpr float kZoneRadius = 2.5f;
constexpr glm::vec3 kRingColour{0.95f, 0.3f, 0.3f};
// The bag hangs in front of the zone's centre; the player punches it from the centre and is
// put back outside the zone afterwards, so the offer is not armed again at once.
constexpr glm::vec3 kBagAt{0.f, 0.f, 1.2f};
constexpr glm::vec3 kPunchFrom{0.f, 0.f, 0.f};
// 3.5 behind the centre against a radius of 2.5 leaves 1 unit of clearance; a larger zone needs
// this point moved back as well.
constexpr glm::vec3 kLeaveAt{0.f, 0.f, -3.5f};
constexpr glm::vec3 kCameraAt{4.f, 3.5f, -4.5f};

ff::GameObject* Point(ff::World& w, ff::GameObject* zone, const std::string& name, glm::vec3 at) {
    ff::GameObject* o = w.CreateObject(name, zone);
    o->transform().SetLocalPosition(at);
    return o;
}

void BuildZone(ff::World& w, const LevelSpot& spot, ff::GameObject* timeRow, ff::ui::Text* time,
               const std::shared_ptr<const ff::AnimatorController>& bagAnimation) {
    ff::GameObject* zone = w.CreateObject(spot.name);
    zone->transform().SetPosition(spot.position);
    zone->AddComponent<ff::SphereCollider>(kZoneRadius, glm::vec3(0.f, 1.f, 0.f), true);
    auto* bag = zone->AddComponent<SandBagRv>();
    ff::GameObject* bagRoot = BuildPunchBag(w, 4.f, zone);
    bagRoot->transform().SetLocalPosition(kBagAt);
    bag->AnimPunchBag = bagRoot->AddComponent<ff::Animator>(bagAnimation)->handle<ff::Animator>();
    bag->posIn = Point(w, zone, spot.name + "In", kPunchFrom)->handle();
    bag->posOut = Point(w, zone, spot.name + "Out", kLeaveAt)->handle();
    bag->posLookAt =
        Point(w, zone, spot.name + "LookAt", kBagAt + glm::vec3(0.f, 1.f, 0.f))->handle();
    ff::GameObject* camera = Point(w, zone, spot.name + "Camera", kCameraAt);
    // The stands use the zone's local frame, but this aim is a world position, hence the added
    // spot position. The two agree because the zone is moved and never turned here. The aim is 0.6
    // ahead of the centre, halfway between player and bag. The camera has to be in place before it
    // is turned.
    camera->transform().LookAt(spot.position + glm::vec3(0.f, 1.5f, kBagAt.z * 0.5f));
    camera->AddComponent<ff::VirtualCamera>()->priority = 20;
    // Starts switched off, so its priority of 20 has no say in the view until the camera is
    // activated.
    camera->SetActive(false);
    bag->CameraPunch = camera->handle();
    // The advert badge over the bag: a gold plate.
    ff::GameObject* badge =
        Node(w, zone, spot.name + "IconAds", kBagAt + glm::vec3(0.f, 4.8f, 0.f));
    Block(w, badge, glm::vec3(0.f), {1.1f, 0.6f, 0.12f}, {1.f, 0.8f, 0.18f});
    bag->objIconAds = badge->handle();
    bag->circle = BuildAreaRing(w, kZoneRadius, kRingColour, zone)->handle();
    bag->objtime = timeRow->handle();
    bag->txttime = time->handle<ff::ui::Text>();
}

}  // namespace

void BuildPunchBags(ff::World& w, const LevelData& level, UIController& ui,
                    const PlayerAvatar& avatar, const ff::AnimatorControllerLibrary& animations) {
    // The content load makes sure the animation is there.
    const auto& bagAnimation = animations.at("punchbag");
    ff::GameObject* timeRow =
        &uikit::Panel(w, ui.objMain.get(), "PunchBagTime",
                      uikit::TopCenter({0.f, -260.f}, {260.f, 110.f}), uikit::kPanel)
             ->gameObject();
    ff::ui::Text* time =
        uikit::Label(w, timeRow, "TxtPunchBagTime", uikit::Center({}, {240.f, 100.f}), "", 64.f);
    timeRow->SetActive(false);
    // Spots of other kinds are passed over. A level without bags still gets the hidden time row
    // and the relay below.
    for (const LevelSpot& spot : level.spots) {
        if (spot.kind == "punchBag") {
            BuildZone(w, spot, timeRow, time, bagAnimation);
        }
    }
    avatar.body.node->AddComponent<AnimationPunchBag>()->player =
        avatar.controller->handle<PlayerController>();
}

}  // namespace game
