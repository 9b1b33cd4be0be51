#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <system_error>

namespace ff {

namespace fs = std::filesystem;

namespace {

// The text must stay byte for byte what earlier versions wrote: opening compares it with the
// table found in the file. No CHECK on `type`: with one, every upsert needs a statement
// journal, which more than doubles the cost of a write; a row of an unknown type is skipped,
// with a log line, when loading instead.
constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key is still a key.
    sqlite3_bind_text64(st, index, text.data() != nullptr ? text.data() : "", text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int bytes = sqlite3_column_bytes(st, column);
    return text != nullptr ? std::string_view(text, static_cast<std::size_t>(bytes))
                           : std::string_view();
}

// A column's value for a log line, text quoted.
std::string Described(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_TEXT:
            return "\"" + Printable(ColumnText(st, column)) + "\"";
        case SQLITE_BLOB:
            return "(a blob)";
        default:
            return std::string(ColumnText(st, column));
    }
}

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out.st, nullptr);
}

// Runs a constant query and collects the first column of every row, joined by "; ".
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement q;
    int rc = Prepare(db, sql, q);
    if (rc != SQLITE_OK) {
        return rc;
    }
    out.clear();
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        if (!out.empty()) {
            out += "; ";
        }
        out += ColumnText(q.st, 0);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    std::string text;
    const int rc = QueryText(db, sql, text);
    out = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
    return rc;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the file and its journal files to <file>.corrupt-<date>-<time>[-n].
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    for (const char* suffix : kCompanions) {
        const fs::path from = file.string() + suffix;
        std::error_code missing;
        if (!ec && fs::exists(from, missing)) {
            fs::rename(from, aside.string() + suffix, ec);
        }
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// The value of a loaded row, or why it cannot be read as its type says.
std::optional<StoreValue> ReadValue(sqlite3_stmt* st, std::string& problem) {
    const int stored = sqlite3_column_type(st, 2);
    const int type = sqlite3_column_int(st, 1);
    switch (static_cast<StoreType>(type)) {
        case StoreType::Int: {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (stored == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) {
                return StoreValue(static_cast<std::int32_t>(v));
            }
            problem = fmt::format("its value {} is not a 32-bit integer", Described(st, 2));
            return std::nullopt;
        }
        case StoreType::Float: {
            const double v = sqlite3_column_double(st, 2);
            const bool number = stored == SQLITE_FLOAT || stored == SQLITE_INTEGER;
            if (number && (std::isinf(v) || !std::isinf(static_cast<float>(v)))) {
                return StoreValue(static_cast<float>(v));
            }
            problem = fmt::format("its value {} is not a 32-bit float", Described(st, 2));
            return std::nullopt;
        }
        case StoreType::String:
            if (stored == SQLITE_TEXT && IsUtf8(ColumnText(st, 2))) {
                return StoreValue(std::string(ColumnText(st, 2)));
            }
            problem = fmt::format("its value {} is not UTF-8 text", Described(st, 2));
            return std::nullopt;
    }
    problem = fmt::format("its type {} is unknown", type);
    return std::nullopt;
}

}  // namespace

struct SqliteStore::Impl {
    struct Attempt {
        std::unique_ptr<Impl> impl;
        std::string error;
        bool corrupt = false;
    };

    fs::path path;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    MemoryStore mirror;
    // Keys whose row in the file lags behind the mirror: their writes failed.
    std::set<std::string, std::less<>> unsaved;
    std::string lastError;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // A last try for the held changes. The v2 close waits for the statements, which are
    // finalised after this body.
    ~Impl() {
        WriteHeld();
        if (!unsaved.empty()) {
            Log::Error(fmt::format("save store: could not save {} held changes", unsaved.size()));
        }
        sqlite3_close_v2(db);
    }

    std::string Error() const { return sqlite3_errmsg(db); }

    // Steps a write statement and resets it, keeping the message of a failure.
    int Step(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            lastError = Error();
        }
        sqlite3_reset(st);
        return rc;
    }

    int Upsert(std::string_view key, const StoreValue& value) {
        BindText(upsert.st, 1, key);
        sqlite3_bind_int(upsert.st, 2, static_cast<int>(TypeOf(value)));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert.st, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert.st, 3, *f);
        } else {
            BindText(upsert.st, 3, std::get<std::string>(value));
        }
        return Step(upsert.st);
    }

    int RemoveRow(std::string_view key) {
        BindText(remove.st, 1, key);
        return Step(remove.st);
    }

    // Brings the key's row in the file to what reads give.
    int SaveRow(const std::string& key) {
        const StoreValue* value = mirror.Find(key);
        return value != nullptr ? Upsert(key, *value) : RemoveRow(key);
    }

    // After a change has gone into the mirror: notes whether the file took it, and once it has,
    // writes the changes it could not take before.
    bool Settle(std::string_view key, int rc) {
        if (rc != SQLITE_DONE) {
            if (unsaved.empty()) {
                Log::Error(
                    fmt::format("save store: could not save \"{}\": {}; changes are kept "
                                "in memory until saving works again",
                                Printable(key), lastError));
            }
            unsaved.emplace(key);
            return false;
        }
        if (const auto it = unsaved.find(key); it != unsaved.end()) {
            unsaved.erase(it);
        }
        WriteHeld();
        return true;
    }

    void WriteHeld() {
        if (unsaved.empty()) {
            return;
        }
        const std::size_t held = unsaved.size();
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            it = SaveRow(*it) == SQLITE_DONE ? unsaved.erase(it) : std::next(it);
        }
        if (unsaved.empty()) {
            Log::Write(
                fmt::format("save store: saving works again; {} held changes written", held));
        }
    }

    bool Write(std::string_view key, StoreValue value) {
        if (!IsStorable(key, value)) {
            return false;
        }
        const int rc = Upsert(key, value);
        mirror.Put(key, std::move(value));
        return Settle(key, rc);
    }

    bool Delete(std::string_view key) {
        const int rc = RemoveRow(key);
        mirror.DeleteKey(key);
        return Settle(key, rc);
    }

    bool DeleteAll() {
        if (Step(removeAll.st) != SQLITE_DONE) {
            Log::Error("save store: could not delete every key: " + lastError);
            return false;
        }
        mirror.DeleteAll();
        unsaved.clear();
        return true;
    }

    int Load() {
        Statement all;
        int rc = Prepare(db, "SELECT key, type, value FROM kv", all);
        if (rc != SQLITE_OK) {
            return rc;
        }
        while ((rc = sqlite3_step(all.st)) == SQLITE_ROW) {
            const std::string_view key = ColumnText(all.st, 0);
            std::string problem = "the key is not UTF-8 text";
            std::optional<StoreValue> value;
            if (IsUtf8(key) && (value = ReadValue(all.st, problem))) {
                mirror.Put(key, std::move(*value));
            } else {
                Log::Error(fmt::format("save store: skipped \"{}\": {}", Printable(key), problem));
            }
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

SqliteStoreOpenResult SqliteStore::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        return {nullptr,
                fmt::format("cannot create the save directory {}: {}", dir.string(), ec.message())};
    }
    // An absolute path never reads as an SQLite URI.
    const fs::path file = fs::absolute(dir, ec) / kFileName;
    if (ec) {
        return {nullptr, fmt::format("cannot resolve {}: {}", dir.string(), ec.message())};
    }

    const auto tryOpen = [&file]() {
        Impl::Attempt a;
        a.impl = std::make_unique<Impl>();
        Impl& s = *a.impl;
        s.path = file;
        const auto fail = [&a](std::string what, bool corrupt) {
            a.error = std::move(what);
            a.corrupt = corrupt;
            a.impl.reset();
            return std::move(a);
        };
        const auto failed = [&](int rc, const char* doing) {
            return fail(fmt::format("{}: {}", doing, s.Error()), IsCorruption(rc));
        };
        // A plain error from reading the file's header or schema is the file's own (a format
        // this SQLite cannot read), as no statement of ours runs yet.
        const auto failedReading = [&](int rc, const char* doing) {
            return fail(fmt::format("{}: {}", doing, s.Error()),
                        IsCorruption(rc) || (rc & 0xff) == SQLITE_ERROR);
        };

        int rc = sqlite3_open_v2(file.c_str(), &s.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            return failed(rc, "cannot open");
        }
        if (sqlite3_db_readonly(s.db, "main") == 1) {
            return fail("the file is read-only", false);
        }
        sqlite3_busy_timeout(s.db, 2000);
        // Until the file has passed every check, closing must not fold its log into it or
        // delete the log: a file that gets moved aside goes with its log as it was found.
        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        std::string report;
        if ((rc = QueryText(s.db, "PRAGMA integrity_check", report)) != SQLITE_OK) {
            return failedReading(rc, "cannot read");
        }
        if (report != "ok") {
            return fail("integrity check: " + report, true);
        }

        int version = 0;
        int objects = 0;
        if ((rc = QueryInt(s.db, "PRAGMA user_version", version)) != SQLITE_OK ||
            (rc = QueryInt(s.db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
            return failedReading(rc, "cannot read the schema");
        }
        if (objects == 0 && version == 0) {
            const std::string create = fmt::format("BEGIN; {}; PRAGMA user_version = {}; COMMIT;",
                                                   kCreateTable, kSchemaVersion);
            if ((rc = sqlite3_exec(s.db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
                return failed(rc, "cannot create the table");
            }
        } else {
            std::string table;
            rc = QueryText(
                s.db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", table);
            if (rc != SQLITE_OK) {
                return failedReading(rc, "cannot read the schema");
            }
            if (table != kCreateTable) {
                return fail("the file holds another kind of database", true);
            }
            if (version != kSchemaVersion) {
                return fail(fmt::format("schema version {}, expected {}", version, kSchemaVersion),
                            true);
            }
        }

        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        // WAL with synchronous=NORMAL: a commit is in the log file (the kernel's page cache) when
        // the write returns, so killing the process loses nothing; only a power cut can roll
        // back the last commits, never corrupt the file. FULL would add an fsync to every write
        // on the main thread.
        std::string mode;
        if ((rc = QueryText(s.db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
            return failed(rc, "cannot switch to write-ahead logging");
        }
        if (mode != "wal") {
            return fail("write-ahead logging is not available here (journal mode " + mode + ")",
                        false);
        }
        // The log is folded into the file every 64 pages (256 KB) instead of SQLite's 1000 (4 MB):
        // a nearly full disk need not find megabytes for it, and each fold stays short.
        if ((rc = sqlite3_exec(s.db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 64",
                               nullptr, nullptr, nullptr)) != SQLITE_OK ||
            (rc = Prepare(s.db,
                          "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                          "value = excluded.value",
                          s.upsert)) != SQLITE_OK ||
            (rc = Prepare(s.db, "DELETE FROM kv WHERE key = ?1", s.remove)) != SQLITE_OK ||
            (rc = Prepare(s.db, "DELETE FROM kv", s.removeAll)) != SQLITE_OK) {
            return failed(rc, "cannot prepare");
        }
        if ((rc = s.Load()) != SQLITE_OK) {
            return failed(rc, "cannot load");
        }
        return a;
    };

    Impl::Attempt first = tryOpen();
    if (first.impl) {
        return {std::unique_ptr<SqliteStore>(new SqliteStore(std::move(first.impl))), {}};
    }
    if (!first.corrupt) {
        return {nullptr, fmt::format("save store {}: {}", file.string(), first.error)};
    }
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        return {nullptr, fmt::format("save store {} is unreadable ({}) and could not be moved "
                                     "aside: {}",
                                     file.string(), first.error, moveError)};
    }
    Log::Error(
        fmt::format("save store {} was unreadable ({}); moved it to {} and started a "
                    "fresh store",
                    file.string(), first.error, aside.string()));
    Impl::Attempt fresh = tryOpen();
    if (!fresh.impl) {
        return {nullptr, fmt::format("save store {}: {}", file.string(), fresh.error)};
    }
    return {std::unique_ptr<SqliteStore>(new SqliteStore(std::move(fresh.impl))), {}};
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteStore::~SqliteStore() = default;

const fs::path& SqliteStore::Path() const {
    return impl_->path;
}

bool SqliteStore::CheckIntegrity(std::string* detail) const {
    std::string report;
    const int rc = QueryText(impl_->db, "PRAGMA integrity_check", report);
    if (rc != SQLITE_OK) {
        report = impl_->Error();
    }
    if (detail != nullptr) {
        *detail = report;
    }
    return rc == SQLITE_OK && report == "ok";
}

bool SqliteStore::HasKey(std::string_view key) const {
    return impl_->mirror.HasKey(key);
}

int SqliteStore::GetInt(std::string_view key, int def) const {
    return impl_->mirror.GetInt(key, def);
}

float SqliteStore::GetFloat(std::string_view key, float def) const {
    return impl_->mirror.GetFloat(key, def);
}

std::string SqliteStore::GetString(std::string_view key, const std::string& def) const {
    return impl_->mirror.GetString(key, def);
}

bool SqliteStore::SetInt(std::string_view key, int value) {
    return impl_->Write(key, std::int32_t{value});
}

bool SqliteStore::SetFloat(std::string_view key, float value) {
    return impl_->Write(key, value);
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, std::string(value));
}

bool SqliteStore::DeleteKey(std::string_view key) {
    return impl_->Delete(key);
}

bool SqliteStore::DeleteAll() {
    return impl_->DeleteAll();
}

std::vector<StoreEntry> SqliteStore::All() const {
    return impl_->mirror.All();
}

std::size_t SqliteStore::UnsavedCount() const {
    return impl_->unsaved.size();
}

}  // namespace ff
