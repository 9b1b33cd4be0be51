#pragma once

#include "engine/platform/KeyValueStore.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace ff {

// A store that lives as long as the object: for tests, and as the read mirror of SqliteStore.
class MemoryStore final : public KeyValueStore {
  public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, const std::string& def) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<StoreEntry> All() const override;
    // Nothing is ever held back: the store has no file.
    std::size_t UnsavedCount() const override { return 0; }

    // Sets a value of any type in one call, unchecked.
    void Put(std::string_view key, StoreValue value);
    // The value under the key, of whatever type; null when there is none.
    const StoreValue* Find(std::string_view key) const;

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const {
            return std::hash<std::string_view>{}(k);
        }
    };
    template <typename T>
    const T* FindAs(std::string_view key) const;
    bool Keep(std::string_view key, StoreValue value);

    std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace ff
