// The content tables: the first byte picks which of the eight files the rest replaces, the
// other seven are the shipped ones. Refused with an error naming a table file, or tables whose
// every lookup by power level stays inside them.
#include "engine/core/Random.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ContentError.h"
#include "game/data/Datamanager.h"
#include "game/data/TableLoader.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<const char*, 8> kTables = {"power.json", "battleground.json", "maps.json",
                                                "names.json", "shop.json",         "skins.json",
                                                "pets.json",  "emoji.json"};

// A copy of the shipped tables that each input changes one file of.
const std::filesystem::path& TablesDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path copy = fuzz::ScratchDir() / "tables";
        std::filesystem::copy(FF_SOURCE_DIR "/content/tables", copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }();
    return dir;
}

void LookUpEveryLevel(game::GameTables tables) {
    const int rows = static_cast<int>(tables.dataGame.Exercise.size());
    const int faces = static_cast<int>(tables.dataEmoji.size());
    const game::Datamanager data(std::move(tables));
    ff::Random random(1);
    for (int level = -2; level < rows + 2; ++level) {
        const game::DataUpgrade& row = data.Row(level);
        fuzz::Check(data.GetIdModelMuscle(row.Power) < game::kBodyModelCount,
                    "a level's body model is one of the models");
        data.GetEnergy(level);
        data.GetSize(level);
        data.GetCameraDistance(level);
    }
    for (int id = -1; id <= faces; ++id) {
        data.GetEmoji(id);
    }
    fuzz::Check(data.RandomIdEmoji(random) < std::max(faces, 1), "a drawn face exists");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path file = TablesDir() / kTables[data[0] % kTables.size()];
    const std::string shipped = fuzz::ReadFile(file);
    fuzz::WriteFile(file, fuzz::AsText(data + 1, size - 1));
    try {
        LookUpEveryLevel(game::LoadGameTables(TablesDir().string()));
    } catch (const game::ContentError& e) {
        // A change to one table may break a rule another one is checked against.
        fuzz::Check(std::string_view(e.what()).starts_with(TablesDir().string() + "/"),
                    "an error names a table file: " + std::string(e.what()));
    }
    fuzz::WriteFile(file, shipped);
    return 0;
}
