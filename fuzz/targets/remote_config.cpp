// A remote configuration or release feed: its keys and their texts, or an error; and the
// advert switches read from Config_Ads, which read back the same when written out again.
#include "engine/platform/RemoteConfig.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/AnalyticManager.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

// Parses the text, writes the switches out as JSON and parses that again to compare the two
// results; a refused text stops after the first step.
void CheckConfigAds(const std::string& text) {
    // Starting from -1 makes a partial write visible: had a refused text set Open to 1 before
    // failing, the comparison below would see 1, -1, -1, -1 and stop the run.
    game::Config_Ads read{-1, -1, -1, -1};
    std::string error;
    std::string ignored;
    if (!game::ParseConfigAds(text, read, error, ignored)) {
        fuzz::Check(!error.empty(), "a refused Config_Ads says why");
        fuzz::Check(read == game::Config_Ads{-1, -1, -1, -1},
                    "a refused Config_Ads changes no switch");
        return;
    }
    const nlohmann::json written = {{"Open", read.Open},
                                    {"Inter", read.Inter},
                                    {"Reward", read.Reward},
                                    {"Banner", read.Banner}};
    // Starts from zeros rather than a copy of read, so a switch the second parse left untouched
    // shows up as a difference unless its value was 0.
    game::Config_Ads again{};
    fuzz::Check(game::ParseConfigAds(written.dump(), again, error, ignored) && ignored.empty(),
                "written switches read back");
    fuzz::Check(again == read, "written switches read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(fuzz::AsText(data, size));
    const ff::RemoteConfigAnswer answer = ff::RemoteConfig::Parse(body);
    if (!answer.ok) {
        fuzz::Check(!answer.error.empty() && answer.values.empty(),
                    "a refused answer says why and holds no key");
        return 0;
    }
    fuzz::Check(answer.error.empty(), "an accepted answer has no error");
    for (const auto& [key, value] : answer.values) {
        // This key's value is itself JSON text, so it goes through a parser of its own.
        if (key == game::AnalyticManager::Key_Config_Ads) {
            CheckConfigAds(value);
        }
    }
    return 0;
}
