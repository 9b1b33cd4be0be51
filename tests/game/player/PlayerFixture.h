/*
 * Gives player tests a table of levels, skins and faces, a scene with the player in it and short
 * ways to read the result. The constructor sets up the data, the log, the audio and the systems. A
 * test then stores the progress it wants and calls BuildScene, or StartGame to wait until the
 * player is ready, and after that advances time with Frames. The save is shared static state that
 * the scene reads, so progress stored after building needs its event posted to take effect on the
 * body.
 */
#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/FixedTouchField.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/AnimationEventTrain.h"
#include "game/player/BodyModelFactory.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ControlWeight.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"
#include "game/player/SkinnedPiece.h"
#include "game/screens/UIController.h"
#include "game/services/AudioManager.h"
#include "game/training/UIControllerTrain.h"
#include "game/world/AreaController.h"

#include "tests/game/core/GameFixture.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace fftest {

// Twelve power levels over the five body models: 0 for levels 0-2, 1 for 3-5, 2 for 6-8,
// 3 for 9-10 and 4 for 11. Level i costs 100 + 10 i, has size 1 + 0.1 i and camera
// distance 8 + i. Three pieces per slot and model, nine faces.
inline game::GameTables PlayerTables() {
    game::GameTables t;
    // The index is the power level and the value its body model. Level 4, for example, gets cost
    // 140, size 1.4, model 1 and camera distance 12. Tests rely on where the model changes, such
    // as from 5 to 6, so moving a border changes what they exercise.
    const std::array<int, 12> models = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4};
    for (int i = 0; i < static_cast<int>(models.size()); ++i) {
        const float f = static_cast<float>(i);
        t.dataGame.Exercise.push_back({f + 1.f, 100.f + 10.f * f, 1.f + 0.1f * f,
                                       models[static_cast<std::size_t>(i)], 8.f + f});
    }
    // Fills one slot's table, indexed by body model and then by item id. The id is built from
    // slot, item and model, as in "leg2_m1", so a test can tell from the name which piece is worn
    // and for which body it was cut. All models share one list of bones.
    auto slot = [](const std::string& name, std::vector<std::string> bones) {
        std::vector<game::DataSkin> table(game::kBodyModelCount);
        for (int m = 0; m < game::kBodyModelCount; ++m) {
            for (int id = 0; id < 3; ++id) {
                game::SkinPiece p;
                p.id = name + std::to_string(id) + "_m" + std::to_string(m);
                p.bones = bones;
                table[static_cast<std::size_t>(m)].objPrefabs.push_back(p);
            }
        }
        return table;
    };
    t.dataHair = slot("hair", {"Head"});
    t.dataBody = slot("top", {"Chest", "UpperArm.L", "UpperArm.R"});
    t.dataLeg = slot("leg", {"Hips", "UpperLeg.L", "UpperLeg.R"});
    // A face's id equals its place in the list, which lets a test compare the material id with the
    // number it passed to ChangeEmoji.
    for (int id = 0; id < game::kFaceRequiredCount; ++id) {
        game::FaceMaterial face;
        face.id = id;
        t.dataEmoji.push_back(face);
    }
    return t;
}

// The main scene around the player: game state, UI root with the training screen, audio that
// records, physics with a floor whose top is at y = 0, animation, a training area, the
// joystick, the camera-drag field and the follow rig. No camera: the world axes stand in.
class PlayerTest : public GameFixture {
  protected:
    PlayerTest()
        : data(std::make_unique<game::Datamanager>(PlayerTables())),
          log(std::make_shared<ff::CaptureSink>()) {
        // The save is told how many rows the level table has, taken from the same data that the
        // game reads, so the two agree.
        game::PlayerprefSave::SetLevelRowCount(
            static_cast<int>(data->Tables().dataGame.Exercise.size()));
        ff::Log::AddSink(log);
        world->SetService<ff::AudioDevice>(&audio);
        animation = std::make_unique<ff::AnimationSystem>(*world);
        physics = std::make_unique<ff::PhysicsWorld>(*world);
        // Loads the game's own animator set, so the state names that tests compare, such as
        // "Move", "Skate" and "Exercise 1", have to match that content file.
        playerSet = ff::LoadAnimatorController(FF_SOURCE_DIR "/content/animation/player.json");
    }
    ~PlayerTest() override {
        // The world belongs to the base class and outlives this class's members. The audio device
        // is a member here, so the world must let go of its pointer before the device is
        // destroyed.
        world->SetService<ff::AudioDevice>(nullptr);
        // The log is global, so a sink left in it would go on collecting in later tests.
        ff::Log::RemoveSink(log);
    }

    // Builds the scene with the stored progress as it is now.
    void BuildScene() {
        world->Build([&] {
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            ui = world->CreateObject("UI")->AddComponent<game::UIController>();
            ff::GameObject* trainCanvas = world->CreateObject("CanvasTraining");
            // Screen and popup start inactive, as OfferOpen reads the popup's own active flag and
            // must begin at false.
            trainCanvas->SetActive(false);
            ui->CanvasTraining = trainCanvas->handle();
            train = trainCanvas->AddComponent<game::UIControllerTrain>();
            ff::GameObject* popup = world->CreateObject("PopupMoreEnergy", trainCanvas);
            popup->SetActive(false);
            train->popupMoreEnergy = popup->handle();
            world->CreateObject("Audio")->AddComponent<game::AudioManager>();
            // A box one unit thick, centred half a unit below the origin, which puts its top at y
            // = 0.
            world->CreateObject("Floor")->AddComponent<ff::BoxCollider>(
                glm::vec3(200.f, 1.f, 200.f), glm::vec3(0.f, -0.5f, 0.f));

            area = world->CreateObject("Bench")->AddComponent<game::AreaController>();
            area->typeArea = game::TypeArea::Train;
            // Exercise 1 and weight 4 are what the training tests expect to see in the animator
            // and on the body's hand point.
            area->idEx = 1;
            area->idWeight = 4;

            avatar = game::BuildPlayerAvatar(*world, game::BuildSkeletonModel, playerSet);
            joystick = world->CreateObject("Joystick")->AddComponent<ff::ui::FloatingJoystick>();
            touch = world->CreateObject("TouchField")->AddComponent<ff::ui::FixedTouchField>();
            rig = world->CreateObject("Rig")->AddComponent<ff::FollowRig>();
            buttons = world->CreateObject("BtnMovement");
            game::PlayerMove& move = *avatar.move;
            // The move component gets its input, camera and button as handles, set inside the same
            // build step as the objects themselves.
            move._joystick = joystick->handle<ff::ui::FloatingJoystick>();
            move.touch = touch->handle<ff::ui::FixedTouchField>();
            move.virtualCamera = rig->handle<ff::FollowRig>();
            move.btnMovement = buttons->handle();
        });
    }
    // Builds the scene and waits until the player is set up and has grown to its size.
    void StartGame() {
        BuildScene();
        // About 1.33 s: one second until the set-up and 0.2 s of growth, with a little to spare.
        Frames(80);
    }

    ff::Animator& Anim() { return *avatar.body.animator; }
    game::ControlMuscle& Muscle() { return *avatar.body.muscle; }
    game::ControlSkin& Skin() { return *avatar.body.skin; }
    float BodyScale() { return avatar.body.node->transform().localScale().x; }
    ff::GameObject& Model(int id) {
        // The id has to be one of the body models, 0 to 4 in these tables.
        return *Muscle().listModelMuscle[static_cast<std::size_t>(id)];
    }
    // The id of the piece worn in a slot, or "" for none.
    static std::string PieceId(const ff::Handle<ff::GameObject>& worn) {
        // A handle tests false when it is empty or its object is gone, so both cases give "", as
        // does an object without a SkinnedPiece.
        const auto* piece = worn ? worn->GetComponent<game::SkinnedPiece>() : nullptr;
        return piece != nullptr ? piece->piece.id : "";
    }
    template <game::EventID Id>
    void Post() {
        game::EventDispatcher::Instance(*world).PostEvent<Id>();
    }
    int CountEffect(int id) const {
        // Counts the plays recorded since the test began, so a check for 1 also catches a sound
        // that is repeated later.
        const auto ids = audio.EffectIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    int CountEvent(const std::string& name) const {
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Follows the stored level, so the same call gives 100 at level 0 and 110 once level 1 is
    // reached.
    float Cost() const { return data->GetEnergy(game::PlayerprefSave::LevelPower()); }

    // The systems are members so they go before the world does.
    std::unique_ptr<game::Datamanager> data;
    std::shared_ptr<ff::CaptureSink> log;
    ff::NullAudio audio;
    std::unique_ptr<ff::AnimationSystem> animation;
    std::unique_ptr<ff::PhysicsWorld> physics;
    std::shared_ptr<const ff::AnimatorController> playerSet;

    // These are null until BuildScene fills them. The world owns the objects, so the pointers are
    // never deleted here.
    game::GameManager* gm = nullptr;
    game::UIController* ui = nullptr;
    game::UIControllerTrain* train = nullptr;
    game::AreaController* area = nullptr;
    game::PlayerAvatar avatar;
    ff::ui::FloatingJoystick* joystick = nullptr;
    ff::ui::FixedTouchField* touch = nullptr;
    ff::FollowRig* rig = nullptr;
    ff::GameObject* buttons = nullptr;
};

}  // namespace fftest
