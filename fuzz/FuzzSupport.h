#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// What every fuzz target shares: the check that stops a run, and a folder of its own for the
// files a loader reads.
namespace fuzz {

// Ends the run on a broken rule: libFuzzer reports it as a crash with the input that caused
// it, and the corpus run fails.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder for this process alone, removed when it exits: under TMPDIR when it is set (the
// test presets keep their scratch files in the build tree), else in memory where the machine
// has a memory file system, so a disk that others fill up cannot fail the store's writes and
// pass for a fault of the input.
inline const std::filesystem::path& ScratchDir() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::error_code ec;
            const bool inMemory =
                std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec);
            const std::filesystem::path base = inMemory ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
            path = base / ("flexforge-fuzz-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out.flush()), "cannot write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
