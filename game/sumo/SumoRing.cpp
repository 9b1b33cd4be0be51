/*
 * Runs a sumo bout from the area's start signal to the wait after the result. StartFromArea and
 * Rematch both lead to LetsDuel, which sets up the wrestlers; the sumo screen then calls
 * ChangeSizeFight as its countdown begins and StartFight when it ends. From there the Bout
 * sequence repeats Exchange until one health is used up, and EndBout schedules the result popup.
 * The flags prepared_ and isFighting keep that order: no fight starts without LetsDuel before it,
 * and none starts while another runs.
 */
#include "game/sumo/SumoRing.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/duel/DuelOpponent.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/sumo/Sumo.h"
#include "game/sumo/UIControllerSumo.h"
#include "game/world/AreaController.h"

#include <utility>

namespace game {

SumoRing* SumoRing::instance = nullptr;

namespace {

void Play(const ff::Handle<ff::Animator>& anim, std::string_view state) {
    if (anim) {
        anim->Play(state);
    }
}

void SetSumoBool(const ff::Handle<ff::Animator>& anim, bool on) {
    if (anim) {
        anim->SetBool("Sumo", on);
    }
}

// Direction of v along the floor, with length 1: (3, 2, 4) gives (0.6, 0, 0.8). Two points
// straight above each other leave no direction, so +z stands in and the division by zero is
// avoided.
glm::vec3 Floor(glm::vec3 v) {
    v.y = 0.f;
    const float length = glm::length(v);
    return length > 0.f ? v / length : glm::vec3(0.f, 0.f, 1.f);
}

}  // namespace

void SumoRing::Awake() {
    instance = this;
    AreaController::links.starters[StatusAction::Sumo] = ActivityStarter{{}, &StartFromArea};
}

void SumoRing::OnDestroy() {
    // Only the current ring clears the entry, so a ring that goes after another has taken its
    // place does not remove the newer one's starter.
    if (instance == this) {
        instance = nullptr;
        AreaController::links.starters.erase(StatusAction::Sumo);
    }
}

// Static because it is stored as a plain function, so it reaches the ring through instance. The
// bot comes from the area, but the player's wrestler must already be in sumo1.
void SumoRing::StartFromArea(AreaController& area) {
    BotSumo* bot = area.botSumo ? area.botSumo->GetComponent<BotSumo>() : nullptr;
    if (instance != nullptr && bot != nullptr && instance->sumo1) {
        instance->LetsDuel(instance->sumo1, bot->handle<BotSumo>(), area.posInArea,
                           area.posEnemySumo);
        return;
    }
    // Nothing to push: the player is let out again.
    ff::Log::Write(area.gameObject().name() + ": no wrestler in the ring, the bout stays closed");
    // AreaController::StartAction has already changed the status to Sumo when it calls this
    // starter, so the status must go back to Free or the player would stay in an activity without
    // a bout.
    if (GameManager::instance != nullptr) {
        GameManager::instance->ChangeStatus(StatusAction::Free, {});
    }
}

void SumoRing::Update() {
    wait.Count(world().time().deltaTime);
}

void SumoRing::LetsDuel(ff::Handle<PlayerSumo> player, ff::Handle<BotSumo> enemy,
                        ff::Handle<ff::GameObject> startPos1,
                        ff::Handle<ff::GameObject> startPos2) {
    // Stops a bout still running before its wrestlers are replaced; Close also has to see the old
    // sumo2 to end its pushing. An early return below leaves prepared_ false, so the countdown
    // calls then do nothing.
    Close();
    posPlayer = std::move(startPos1);
    posEnemy = std::move(startPos2);
    sumo1 = std::move(player);
    sumo2 = std::move(enemy);
    if (!sumo1 || !sumo2 || !posPlayer || !posEnemy) {
        return;
    }
    const glm::vec3 axis =
        Floor(posEnemy->transform().position() - posPlayer->transform().position());
    // Both wrestlers get the same axis, from the player's start to the bot's, and not one each
    // towards the other.
    for (Sumo* s : {static_cast<Sumo*>(sumo1.get()), static_cast<Sumo*>(sumo2.get())}) {
        s->towardsBot = axis;
        s->health = kSumoStartHealth;
    }
    sumo1->originalPos = posPlayer->transform().position();
    sumo2->originalPos = posEnemy->transform().position();
    const Datamanager* data = Datamanager::instance;
    const float p = data != nullptr ? data->GetPower(PlayerprefSave::LevelPower()) : 1.f;
    sumo1->weight = p;
    UIControllerSumo* screen = UIControllerSumo::instance;
    if (screen != nullptr) {
        screen->InitInfo(true, "YOU");
    }
    sumo2->transform().SetPosition(sumo2->originalPos);
    PowerEnemy = OpponentPower(p, world().random());
    const std::string name = sumo2->Init(PowerEnemy);
    if (screen != nullptr) {
        screen->InitInfo(false, name);
    }
    // 15 of 30 points is a fill of 0.5; zero seconds sets the bar at once, without a tween.
    SetBalance(0.5f, 0.f);
    prepared_ = true;
}

void SumoRing::ChangeSizeFight() {
    if (!prepared_ || !sumo1 || !sumo2) {
        return;
    }
    if (sumo2->bodyCurrent) {
        sumo2->bodyCurrent->gameObject().SetActive(true);
    }
    const GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->playerController) {
        gm->playerController->ChangeSizeMainPlayer(kFightSizePower);
    }
    if (sumo2->controlMuscle) {
        sumo2->controlMuscle->ChangeSizeSelect(kFightSizePower);
    }
    sumo1->SetUp(sumo2.get()->handle<Sumo>());
    sumo2->SetUp(sumo1.get()->handle<Sumo>());
}

void SumoRing::StartFight() {
    // A second call during a fight is ignored; otherwise two sequences would each move points on
    // the same pool.
    if (!prepared_ || isFighting || !sumo1 || !sumo2) {
        return;
    }
    isFighting = true;
    sumo2->pushing = true;
    bout_ = StartSequence(Bout());
}

ff::Sequence SumoRing::Bout() {
    // The handles are tested again after each wait, since a wrestler can go while the sequence
    // sleeps. The first exchange comes half a second after the start. At 5 points each time a bout
    // takes 3 exchanges, or 1.5 s; at 1 point each and no ties it takes 15, or 7.5 s.
    while (sumo1 && sumo2 && sumo1->health > 0.f && sumo2->health > 0.f) {
        co_await ff::Wait{kSumoExchangeSeconds};
        Exchange();
    }
    EndBout();
}

void SumoRing::Exchange() {
    if (!sumo1 || !sumo2) {
        return;
    }
    SetSumoBool(sumo1->anim, true);
    SetSumoBool(sumo2->anim, true);
    const float moved =
        SumoExchange(sumo1->strength, sumo1->clickNumber, sumo2->strength, sumo2->clickNumber);
    // What one side gains the other loses, so the sum stays 30: 15 and 15 with 2 moved become 17
    // and 13. A health can drop below 0, so the end tests compare with > and <=, not with
    // equality.
    sumo1->health += moved;
    sumo2->health -= moved;
    // The counts start again at 0, so the next exchange weighs just the pushes made after this
    // one. The places are worked out after the healths, because they depend on them.
    sumo1->clickNumber = 0.f;
    sumo2->clickNumber = 0.f;
    sumo1->CalculatePos();
    sumo2->CalculatePos();
    SetBalance(sumo1->health / kSumoPool, 0.3f);
    ++exchanges;
}

// Clearing prepared_ means the next bout has to go through LetsDuel. If a wrestler is gone, the
// flags are still cleared but no win or loss is counted.
void SumoRing::EndBout() {
    isFighting = false;
    prepared_ = false;
    if (!sumo1 || !sumo2) {
        return;
    }
    sumo2->pushing = false;
    SetSumoBool(sumo1->anim, false);
    SetSumoBool(sumo2->anim, false);
    isWin = sumo2->health <= 0.f;
    Play(sumo1->anim, isWin ? "Win" : "Lose");
    Play(sumo2->anim, isWin ? "Lose" : "Win");
    ++(isWin ? wins : losses);
    result_ = Invoke(kResultDelay, [this] { DelayShowUIResult(); });
}

void SumoRing::DelayShowUIResult() {
    if (UIControllerSumo* screen = UIControllerSumo::instance) {
        if (isWin) {
            screen->Win();
        } else {
            screen->Lose();
        }
    }
    // The wait starts with the result, not with the last exchange, and it starts even when there
    // is no screen to show.
    wait.Begin();
}

void SumoRing::Rematch() {
    if (sumo1) {
        Play(sumo1->anim, "Move");
    }
    if (sumo2) {
        Play(sumo2->anim, "Move");
    }
    // The arguments are passed by value, so LetsDuel works on copies and can safely move them back
    // into the same fields.
    LetsDuel(sumo1, sumo2, posPlayer, posEnemy);
}

// Ends a bout without a result: neither wins nor losses change. LetsDuel uses it before each setup
// and the screen when it is disabled.
void SumoRing::Close() {
    bout_.Stop();
    isFighting = false;
    prepared_ = false;
    if (sumo2) {
        sumo2->pushing = false;
    }
}

void SumoRing::SetBalance(float fill, float seconds) {
    UIControllerSumo* screen = UIControllerSumo::instance;
    if (screen == nullptr || !screen->fill) {
        return;
    }
    ff::ui::Image& image = *screen->fill;
    // A tween from an earlier exchange would go on writing its own values over the new fill, so it
    // is stopped first.
    world().tweens().Kill(image.life());
    if (seconds <= 0.f) {
        image.SetFillAmount(fill);
    } else {
        ff::ui::DoFillAmount(image, fill, seconds);
    }
}

}  // namespace game
