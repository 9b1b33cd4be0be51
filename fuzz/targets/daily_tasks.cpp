// The daily tasks' file: refused with an error naming the file, or tasks the popup can draw
// from (a mini-game with a name for every id, a reward for every target).
#include "fuzz/FuzzSupport.h"
#include "game/data/ContentError.h"
#include "game/level/DailyTaskPopup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::ScratchDir() / "dailytasks.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    try {
        const game::DailyTaskContent content = game::LoadDailyTaskContent(file.string());
        fuzz::Check(!content.tasks.empty() && content.timeReset > 0, "a set can be drawn");
        for (const game::ItemTask& task : content.tasks) {
            fuzz::Check(!task.idMiniGame.empty() && !task.count.empty() &&
                            task.gem.size() == task.count.size(),
                        "a task has a mini-game and a reward for each target");
            for (const int id : task.idMiniGame) {
                fuzz::Check(!game::MiniGameName(id).empty(), "a task's mini-game has a name");
            }
        }
    } catch (const game::ContentError& e) {
        fuzz::Check(std::string_view(e.what()).starts_with(file.string()),
                    "an error names the file: " + std::string(e.what()));
    }
    return 0;
}
