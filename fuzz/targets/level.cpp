// The level file: refused with an error naming the file, or a level whose sizes stay within
// what the gym builder takes.
#include "fuzz/FuzzSupport.h"
#include "game/data/ContentError.h"
#include "game/level/LevelData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Runs only on a level LoadLevel accepted, so a bound broken here is the loader's miss.
void CheckLevel(const game::LevelData& level) {
    for (const game::LevelFloor& f : level.floors) {
        fuzz::Check(f.size.x <= game::kMaxFloorSide && f.size.y <= game::kMaxFloorSide,
                    "a floor is no wider than the builder takes");
        // Maps count from 1, so 0 and kMapCount + 1 both fail.
        fuzz::Check(f.map >= 1 && f.map <= game::kMapCount, "a floor is on a map of the gym");
    }
    for (const game::LevelArea& a : level.areas) {
        fuzz::Check(a.corners.size() <= game::kMaxArenaCorners, "an arena has few corners");
        // isfinite turns away NaN as well as both infinities.
        fuzz::Check(std::isfinite(a.radius) && std::isfinite(a.range),
                    "an area's sizes are numbers");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::ScratchDir() / "gym.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    try {
        // Check aborts rather than throws, so a rule broken inside CheckLevel cannot be taken for
        // a refusal by the catch below. An exception that is not a ContentError escapes and ends
        // the run.
        CheckLevel(game::LoadLevel(file.string()));
    } catch (const game::ContentError& e) {
        fuzz::Check(std::string_view(e.what()).starts_with(file.string()),
                    "an error names the file: " + std::string(e.what()));
    }
    return 0;
}
