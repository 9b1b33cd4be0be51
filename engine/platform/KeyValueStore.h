#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ff {

static_assert(sizeof(int) == 4, "the store keeps 32-bit integers");

// The numbers are written into save files; never renumber them.
enum class StoreType : std::uint8_t { Int = 1, Float = 2, String = 3 };

using StoreValue = std::variant<std::int32_t, float, std::string>;

StoreType TypeOf(const StoreValue& value);
// Plain text of a value: decimal integers, the shortest text that reads back as the same float,
// strings unchanged.
std::string ToText(const StoreValue& value);

bool IsUtf8(std::string_view text);
// The text with every byte that is not part of valid UTF-8 written as \xNN, for log lines.
std::string Printable(std::string_view text);
// Why a store cannot keep the value under the key (keys and strings must be UTF-8 text, a float
// a number), or empty when it can.
std::string StorageProblem(std::string_view key, const StoreValue& value);
// Whether StorageProblem finds nothing; logs the problem when it does.
bool IsStorable(std::string_view key, const StoreValue& value);

struct StoreEntry {
    std::string key;
    StoreValue value;

    StoreType Type() const { return TypeOf(value); }
    std::string Text() const { return ToText(value); }
    bool operator==(const StoreEntry&) const = default;
};

// Progress and settings under UTF-8 keys. A read of a missing key, or of a key stored under
// another type, gives the caller's default. Used from the main thread only.
class KeyValueStore {
  public:
    using Entry = StoreEntry;

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int def) const = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual std::string GetString(std::string_view key, const std::string& def) const = 0;

    // Each write is kept when it returns true. On false the reason has been logged, and either
    // the value was refused (see IsStorable) and the previous one stays in place, or the save
    // file could not take it (a full disk): then reads give the new value, UnsavedCount counts
    // its key, and it is written again after the next write that succeeds.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // The write for the value's type.
    bool Set(std::string_view key, const StoreValue& value);
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every entry, sorted by key.
    virtual std::vector<Entry> All() const = 0;
    // Keys whose latest change is held in memory only, waiting for the save file to take it.
    virtual std::size_t UnsavedCount() const = 0;
};

}  // namespace ff
