#pragma once

#include <string>
#include <vector>

namespace game {

// One authored daily task; its id is its place in the popup's list.
struct ItemTask {
    std::string icon;  // the row's sprite
    // "*" stands for the target count, "#" for the mini-game's name.
    std::string content;
    std::vector<int> idMiniGame;  // one is drawn per day
    std::vector<int> count;       // the possible targets
    std::vector<int> gem;         // the reward of each target, parallel to count
};

// The name a task text shows for a mini-game id; empty for an unknown id.
std::string MiniGameName(int idMiniGame);

}  // namespace game
