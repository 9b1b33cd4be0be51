// A save file as found on disk: the store opens whatever it holds. A file it cannot read is
// kept, byte for byte, beside the fresh one; a file it reads keeps every entry through a write
// and a reopen, and passes the integrity check.
#include "engine/platform/SqliteStore.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const std::filesystem::path& StoreDir() {
    static const std::filesystem::path dir = fuzz::ScratchDir() / "store";
    return dir;
}

std::vector<std::filesystem::path> SetAside() {
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(StoreDir())) {
        if (entry.path().filename().string().starts_with("save.db.corrupt-") &&
            !entry.path().filename().string().ends_with("-wal") &&
            !entry.path().filename().string().ends_with("-shm") &&
            !entry.path().filename().string().ends_with("-journal")) {
            aside.push_back(entry.path());
        }
    }
    return aside;
}

std::unique_ptr<ff::SqliteStore> Open() {
    ff::SqliteStoreOpenResult opened = ff::SqliteStore::Open(StoreDir());
    fuzz::Check(opened.store != nullptr,
                "the store opens whatever the file holds: " + opened.error);
    return std::move(opened.store);
}

void CheckKeptEntries(std::unique_ptr<ff::SqliteStore> store) {
    std::string detail;
    fuzz::Check(store->CheckIntegrity(&detail), "an opened store passes its check: " + detail);
    std::vector<ff::StoreEntry> entries = store->All();
    for (const ff::StoreEntry& e : entries) {
        fuzz::Check(ff::StorageProblem(e.key, e.value).empty(), "a read entry is storable");
    }
    // A key no seed holds, so the write adds an entry rather than replacing one.
    const ff::StoreEntry added{"\x01fuzz-added", std::int32_t{7}};
    fuzz::Check(store->Set(added.key, added.value), "a write to an opened store succeeds");
    store.reset();
    std::erase_if(entries, [&](const ff::StoreEntry& e) { return e.key == added.key; });
    entries.push_back(added);
    std::sort(entries.begin(), entries.end(),
              [](const ff::StoreEntry& a, const ff::StoreEntry& b) { return a.key < b.key; });
    fuzz::Check(Open()->All() == entries, "every entry and the write survive a reopen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(StoreDir());
    std::filesystem::create_directories(StoreDir());
    const std::string_view bytes = fuzz::AsText(data, size);
    fuzz::WriteFile(StoreDir() / ff::SqliteStore::kFileName, bytes);
    std::unique_ptr<ff::SqliteStore> store = Open();
    const std::vector<std::filesystem::path> aside = SetAside();
    fuzz::Check(aside.size() <= 1, "one unreadable file is set aside once");
    if (aside.empty()) {
        CheckKeptEntries(std::move(store));
    } else {
        fuzz::Check(fuzz::ReadFile(aside.front()) == bytes, "an unreadable file is kept whole");
        fuzz::Check(store->All().empty(), "a fresh store starts empty");
    }
    return 0;
}
