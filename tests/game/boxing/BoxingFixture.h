#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/core/ContentPaths.h"
#include "game/data/TableLoader.h"
#include "game/level/BoxingSetup.h"
#include "game/level/LevelData.h"
#include "game/player/BodyModelFactory.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"
#include "game/services/AudioManager.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fftest {

// The boxing match in the main scene's surroundings, built by the game's own builders from the
// shipped tables and animation controllers: the player's avatar with its boxer, the boxing
// screen, the match, and a boxing area with its opponent. Sounds are recorded.
class BoxingTest : public WorldFixture {
  protected:
    static inline const ff::Template kHitEffect{"Hit",
                                                [](ff::World& w) { return w.CreateObject("Hit"); }};

    BoxingTest()
        : WorldFixture(game::LoadGameTables(game::ContentPath("tables"))),
          playerSet(ff::LoadAnimatorController(game::ContentPath("animation/player.json"))),
          boxerSet(ff::LoadAnimatorController(game::ContentPath("animation/boxer.json"))) {
        world->SetService<ff::AudioDevice>(&audio);
        animation = std::make_unique<ff::AnimationSystem>(*world);
    }
    ~BoxingTest() override { world->SetService<ff::AudioDevice>(nullptr); }

    // The scene at a stored power level, run until the avatar is set up.
    void Build(int levelPower) {
        game::PlayerprefSave::SetLevelPower(levelPower);
        BuildScene([&] {
            fx->listFx = {&kHitEffect};
            world->CreateObject("Audio")->AddComponent<game::AudioManager>();
            avatar = game::BuildPlayerAvatar(*world, game::BuildSkeletonModel, playerSet);
            gm->playerController = avatar.controller->handle<game::PlayerController>();
            screen = game::BuildBoxingHud(*world, *ui);
            match = game::BuildBoxingMatch(*world, avatar, false);
            boxer = match->player.get();

            ring = world->CreateObject("RingBoxing")->AddComponent<game::AreaController>();
            ring->typeArea = game::TypeArea::Boxing;
            ring->posInArea = world->CreateObject("PosIn", &ring->gameObject())->handle();
            ring->posOutArea = world->CreateObject("PosOut", &ring->gameObject())->handle();
            ring->posOutArea->transform().SetPosition({0.f, 0.f, -6.f});
            game::LevelArea level;
            level.name = "RingBoxing";
            level.type = "Boxing";
            level.posIn = {-0.85f, 0.f, 0.f};
            level.posOut = {0.f, 0.f, -6.f};
            level.opponent = {0.85f, 0.f, 0.f};
            enemy = game::BuildBoxingRing(*world, level, *ring, game::BuildSkeletonModel, boxerSet,
                                          false);
        });
        Frames(70);
    }

    // Walks into the ring; the movement's release of the joystick starts the match.
    void Enter() {
        ring->OnTriggerEnter(*avatar.root);
        Frames(2);
    }
    // Enters and waits until the opponent is "found" (2 to 4 s).
    void EnterAndFind() {
        Enter();
        for (int i = 0; i < 300 && screen->stage() != Stage::Ready; ++i) {
            Frames(1);
        }
        ASSERT_EQ(screen->stage(), Stage::Ready);
    }
    // Presses the fight button and waits out the countdown: the first punches are thrown in
    // the frame this returns after.
    void Fight() {
        ASSERT_TRUE(Press("BtnFight"));
        Advance(*world, game::BoxingController::kStartDelay);
        Frames(1);
        ASSERT_TRUE(boxer->isFight);
    }
    // Both boxers fight on for as long as a test needs.
    void Endless() {
        boxer->healthPoint = boxer->TotalHealth = 1e9f;
        enemy->healthPoint = enemy->TotalHealth = 1e9f;
    }
    void Seconds(float seconds) { Advance(*world, seconds); }
    bool Press(const std::string& button) { return ff::ui::ClickButton(*world, button); }
    // A touch that begins in the next frame and ends in the one after (two frames).
    void Tap() {
        world->input().TouchDown(7, {270.f, 300.f});
        Frames(1);
        world->input().TouchUp(7, {270.f, 300.f});
        Frames(1);
    }
    // Steps until the predicate holds (at most `seconds`); the frames taken.
    template <typename F>
    int Until(F&& done, float seconds = 30.f) {
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds * 60.f)) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    bool Shown(const ff::Handle<ff::GameObject>& o) const { return o && o->activeInHierarchy(); }
    static std::string TextOf(const ff::Handle<ff::ui::Text>& t) { return t ? t->text : ""; }
    float Cost() const { return data->GetEnergy(game::PlayerprefSave::LevelPower()); }
    float TimeScale() const { return world->time().timeScale; }
    int CountSound(int id) const {
        const auto ids = audio.EffectIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    int CountEvent(const std::string& name) const {
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::string EnemyState() const { return std::string(enemy->anim->CurrentStateName()); }

    using Stage = game::DuelScreen::Stage;

    // The systems go before the world does.
    ff::NullAudio audio;
    std::unique_ptr<ff::AnimationSystem> animation;
    std::shared_ptr<const ff::AnimatorController> playerSet;
    std::shared_ptr<const ff::AnimatorController> boxerSet;

    game::PlayerAvatar avatar;
    game::UIControllerBoxing* screen = nullptr;
    game::BoxingController* match = nullptr;
    game::PlayerCharacterBoxing* boxer = nullptr;
    game::EnemyCharacterBoxing* enemy = nullptr;
    game::AreaController* ring = nullptr;
};

}  // namespace fftest
