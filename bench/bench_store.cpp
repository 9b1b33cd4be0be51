// The save store's cost on the main thread: one committed write, one read.
#include "engine/platform/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each benchmark opens a store in a temporary directory of its own, fills it with a few hundred
// keys, and then times a single kind of call on it. OpenFilled reports a failed open on the
// benchmark's state and returns null, so callers only have to return.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ff-bench-store-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so tmpl holds the real
        // path afterwards.
        if (mkdtemp(tmpl.data()) != nullptr) {
            path_ = tmpl;
        }
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A store holding about as many keys as a well-played save: skins, pets and daily tasks.
std::unique_ptr<ff::SqliteStore> OpenFilled(const TempDir& dir, benchmark::State& state) {
    auto opened = ff::SqliteStore::Open(dir.path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 300; ++i) {
        opened.store->SetInt(fmt::format("StatusSkinTop{}", i), 1);
    }
    opened.store->SetInt("LevelPower", 120);
    return std::move(opened.store);
}

void BM_SqliteStoreSetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and its directory is removed
    // afterwards.
    TempDir dir;
    auto store = OpenFilled(dir, state);
    if (!store) {
        return;
    }
    int gems = 0;
    for (auto _ : state) {
        // The value grows on each pass, so no write repeats what is already stored.
        if (!store->SetInt("Gem", ++gems)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_SqliteStoreSetInt);

void BM_SqliteStoreGetInt(benchmark::State& state) {
    TempDir dir;
    auto store = OpenFilled(dir, state);
    if (!store) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("LevelPower", 0));
    }
}
BENCHMARK(BM_SqliteStoreGetInt);

}  // namespace

BENCHMARK_MAIN();
