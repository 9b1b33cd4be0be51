// Keys and values written to the save store, as the game and the command line's --set-* write
// them: the file store answers every write and read as the in-memory one does, refuses what is
// not UTF-8 text or a number with a reason, and gives back after a reopen exactly what it held.
#include "engine/platform/MemoryStore.h"
#include "engine/platform/SqliteStore.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads the input as a list of operations: an operation byte, then length-prefixed texts.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return More() ? data_[at_++] : 0; }
    std::string Text() {
        const std::size_t n = std::min<std::size_t>(Byte(), size_ - at_);
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    template <typename T>
    T Number() {
        T v{};
        const std::size_t n = std::min(sizeof v, size_ - at_);
        std::memcpy(&v, data_ + at_, n);
        at_ += n;
        return v;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const std::filesystem::path& StoreDir() {
    static const std::filesystem::path dir = fuzz::ScratchDir() / "values";
    return dir;
}

std::unique_ptr<ff::SqliteStore> OpenFresh() {
    std::filesystem::remove_all(StoreDir());
    ff::SqliteStoreOpenResult opened = ff::SqliteStore::Open(StoreDir());
    fuzz::Check(opened.store != nullptr, "a fresh store opens: " + opened.error);
    return std::move(opened.store);
}

void Apply(Reader& in, ff::KeyValueStore& file, ff::MemoryStore& memory) {
    const std::uint8_t op = in.Byte() % 5;
    const std::string key = in.Text();
    ff::StoreValue value;
    bool kept = false;
    bool mirrored = false;
    switch (op) {
        case 0:
            value = in.Number<std::int32_t>();
            break;
        case 1:
            value = in.Number<float>();
            break;
        case 2:
            value = in.Text();
            break;
        case 3:
            kept = file.DeleteKey(key);
            mirrored = memory.DeleteKey(key);
            fuzz::Check(kept == mirrored, "a delete is answered alike");
            return;
        case 4:
            fuzz::Check(file.GetString(key, "-") == memory.GetString(key, "-") &&
                            file.GetInt(key, -1) == memory.GetInt(key, -1) &&
                            file.HasKey(key) == memory.HasKey(key),
                        "a read is answered alike");
            return;
    }
    kept = file.Set(key, value);
    mirrored = memory.Set(key, value);
    fuzz::Check(kept == mirrored, "a write is answered alike");
    fuzz::Check(kept == ff::StorageProblem(key, value).empty(),
                "a write is refused only with a reason");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<ff::SqliteStore> file = OpenFresh();
    ff::MemoryStore memory;
    Reader in(data, size);
    for (int ops = 0; in.More() && ops < 64; ++ops) {
        Apply(in, *file, memory);
    }
    const std::vector<ff::StoreEntry> held = memory.All();
    fuzz::Check(file->All() == held, "the file store holds what the memory store holds");
    file.reset();
    ff::SqliteStoreOpenResult reopened = ff::SqliteStore::Open(StoreDir());
    fuzz::Check(reopened.store != nullptr, "the store opens again: " + reopened.error);
    fuzz::Check(reopened.store->All() == held, "a reopen gives back every value");
    return 0;
}
