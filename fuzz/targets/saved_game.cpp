// Values the game reads from its save, under its own keys or any other: whatever a save file
// holds, the game starts and plays. One "KEY=i:123", "KEY=f:0.5" or "KEY=s:text" a line.
#include "engine/platform/SqliteStore.h"
#include "fuzz/GameRun.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>

namespace {

constexpr double kPlaySeconds = 2.0;  // the avatar is set up after 1 s

std::optional<ff::StoreValue> ValueOf(std::string_view typed) {
    if (typed.size() < 2 || typed[1] != ':') {
        return std::nullopt;
    }
    const std::string_view text = typed.substr(2);
    const char* end = text.data() + text.size();
    switch (typed[0]) {
        case 'i': {
            std::int32_t v = 0;
            return std::from_chars(text.data(), end, v).ec == std::errc{} ? std::optional(v)
                                                                          : std::nullopt;
        }
        case 'f': {
            float v = 0;
            return std::from_chars(text.data(), end, v).ec == std::errc{} ? std::optional(v)
                                                                          : std::nullopt;
        }
        case 's':
            return ff::StoreValue(std::string(text));
    }
    return std::nullopt;
}

// Writes the lines into a save of their own; lines that are not assignments are skipped, and
// values the store refuses (not UTF-8, not a number) are refused as in play.
void WriteSave(std::string_view text) {
    auto opened = ff::SqliteStore::Open(fuzz::GameDataDir());
    fuzz::Check(opened.store != nullptr, "a fresh save opens: " + opened.error);
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        if (const auto value = ValueOf(std::string_view(line).substr(eq + 1))) {
            opened.store->Set(line.substr(0, eq), *value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearSave();
    WriteSave(fuzz::AsText(data, size));
    fuzz::PlayGame({}, kPlaySeconds);
    return 0;
}
