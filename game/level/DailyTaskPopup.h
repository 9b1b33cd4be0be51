#pragma once

#include "game/meta/ItemTask.h"

#include <string>
#include <vector>

namespace ff {
class World;
}

namespace game {

class PopupDailyTask;
class UIController;

// The daily tasks' authored values (content/ui/dailytasks.json).
struct DailyTaskContent {
    int timeReset = 86400;
    std::vector<ItemTask> tasks;
};

// Reads and checks a daily-task file; throws ContentError naming the file, the entry and the
// field.
DailyTaskContent LoadDailyTaskContent(const std::string& path);

// The daily-task canvas (the popup with its rows, the countdown and the reset button) and the
// main screen's button with its badge that opens it (on the UI root's main panel).
PopupDailyTask* BuildDailyTaskPopup(ff::World& world, const DailyTaskContent& content,
                                    UIController& ui);

}  // namespace game
