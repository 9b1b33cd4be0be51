// The settings popup's file: refused with an error naming the file, or values the popup can
// use (a tap count it can reach, addresses the app opens without a shell).
#include "engine/platform/App.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ContentError.h"
#include "game/level/SettingsPopup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::ScratchDir() / "settings.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    try {
        const game::SettingsContent content = game::LoadSettingsContent(file.string());
        fuzz::Check(content.testToolTaps >= 1 && content.testToolTaps <= game::kMaxTestToolTaps,
                    "the test mode takes a reachable number of taps");
        for (const game::MoreGame& g : content.moreGames) {
            fuzz::Check(ff::App::IsOpenableUrl(g.url), "an address opens without a shell");
        }
    } catch (const game::ContentError& e) {
        fuzz::Check(std::string_view(e.what()).starts_with(file.string()),
                    "an error names the file: " + std::string(e.what()));
    }
    return 0;
}
