#pragma once

#include <functional>

namespace game {

class AreaController;

// What an area hands over to or tells when an activity starts and ends, for the activities
// and services that live in other parts of the game. Each owner fills its entries when it is
// created and empties them when it goes; an empty entry is skipped.
struct ActivityLinks {
    // The mini-game starters; each reads the opponent, cameras and positions from the area.
    std::function<void(AreaController&)> startBoxing;
    std::function<void(AreaController&)> startSlap;
    std::function<void(AreaController&)> startSumo;
    std::function<void(AreaController&)> startFreeForAll;
    // The battle ground: its overview camera to a camera point, the fighting flag, the bots
    // of the area's map, and the exit.
    std::function<void(int cameraPoint)> moveRadarCamera;
    std::function<void()> setBattleFighting;
    std::function<void(AreaController&)> createBattleBots;
    std::function<void()> exitBattleGround;
    // Daily-task progress.
    std::function<void(int idTask, int idMiniGame, int count)> updateValueTask;
    // Interstitial pacing on the way back from training and from a mini-game.
    std::function<void()> showInterTrainingBack;
    std::function<void()> showInterMiniGameBack;
};

}  // namespace game
