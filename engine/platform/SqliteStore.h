#pragma once

#include "engine/platform/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ff {

class SqliteStore;

struct SqliteStoreOpenResult {
    std::unique_ptr<SqliteStore> store;  // null when the store could not be opened
    std::string error;
};

// The save file: one SQLite database in the data directory. Every write is committed before it
// returns; reads are served from an in-memory copy that each write updates. A change the file
// cannot take (a full disk) is held in that copy and written after the next write that succeeds,
// or when the store closes. A row that is not what its type says is skipped, with a log line.
class SqliteStore final : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "save.db";
    static constexpr int kSchemaVersion = 1;

    // Opens or creates <dir>/save.db, creating the directory if needed. A file that is not a
    // readable save (garbage, foreign schema, failed integrity check) is moved aside under a
    // dated name, with a log line, and a fresh store is started. Problems that moving aside
    // cannot fix (unwritable directory, read-only file) leave every file untouched and give
    // an error.
    static SqliteStoreOpenResult Open(const std::filesystem::path& dir);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& Path() const;
    // Runs SQLite's full integrity check on the file; fills `detail` with its report.
    bool CheckIntegrity(std::string* detail = nullptr) const;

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
    std::size_t UnsavedCount() const override;

  private:
    struct Impl;
    explicit SqliteStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace ff
