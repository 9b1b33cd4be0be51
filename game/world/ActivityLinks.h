#pragma once

#include "game/core/StatusAction.h"

#include <functional>
#include <map>

namespace game {

class AreaController;

// How a mini-game starts from its area: `prepare` runs before the activity changes, `start`
// after the area has shown its props. Either may be empty.
struct ActivityStarter {
    std::function<void(AreaController&)> prepare;
    std::function<void(AreaController&)> start;
};

// What an area hands over to or tells when an activity starts and ends, for the activities
// and services that live in other parts of the game. Each owner fills its entries when it is
// created and empties them when it goes; an empty entry is skipped.
struct ActivityLinks {
    // The installed mini-games. An activity that needs a starter does not start without one.
    std::map<StatusAction, ActivityStarter> starters;
    // The battle ground: the fighting flag, the bots of the area's map, and the exit.
    std::function<void()> setBattleFighting;
    std::function<void(AreaController&)> createBattleBots;
    std::function<void()> exitBattleGround;
    // Daily-task progress.
    std::function<void(int idTask, int idMiniGame, int count)> updateValueTask;
    // Interstitial pacing on the way back from training and from a mini-game.
    std::function<void()> showInterTrainingBack;
    std::function<void()> showInterMiniGameBack;
    // Interstitial pacing when a duel's result is left without an advert.
    std::function<void()> showInterWinLose;

    const ActivityStarter* StarterOf(StatusAction status) const {
        auto it = starters.find(status);
        return it == starters.end() ? nullptr : &it->second;
    }
};

}  // namespace game
