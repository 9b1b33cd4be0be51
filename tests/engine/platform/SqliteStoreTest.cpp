/*
 * Tests SqliteStore on real files: damaged or foreign databases, rows with bad values, a disk
 * without room and a writer killed midway. Most tests prepare the file behind the store's back,
 * through RunSql or raw bytes, then open it with OpenOk and check both the values and the captured
 * log. Stores are closed before their file is altered or reopened, which is what the inner scopes,
 * the one-statement uses of OpenOk and the resets are for. Where a NearlyFullDisk is used, it is
 * declared before the stores so that it outlives them.
 */
#include "engine/platform/SqliteStore.h"
#include "tests/engine/platform/NearlyFullDisk.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using fftest::LogCapture;
using fftest::TempDir;

// A failed open is recorded as a test failure and gives a null pointer. Used as a temporary, as in
// OpenOk(dir)->SetInt(...), the store opens, writes and closes within one statement.
std::unique_ptr<ff::SqliteStore> OpenOk(const fs::path& dir) {
    auto opened = ff::SqliteStore::Open(dir);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// Runs SQL on a file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The same seed gives the same bytes on every run, so a failing case can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) {
        c = static_cast<char>(rng());
    }
    return out;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("save.db.corrupt-")) {
            out.push_back(e.path().filename());
        }
    }
    // A name sorts before longer names that begin with it, so the database comes first and its
    // "-shm" and "-wal" files follow. The callers rely on this when they take element 0 as the
    // database.
    std::sort(out.begin(), out.end());
    return out;
}

// save.db.corrupt-YYYYMMDD-HHMMSS
bool IsDatedAsideName(const std::string& name) {
    const std::string prefix = "save.db.corrupt-";
    // The minimum keeps substr from throwing when the name is shorter than the prefix.
    const std::string rest = name.substr(std::min(name.size(), prefix.size()));
    // Eight digits, a dash and six digits make 15 characters, as in "20260102-030405". The length
    // is tested before rest[8] is read.
    bool ok = name.starts_with(prefix) && rest.size() == 15 && rest[8] == '-';
    for (std::size_t i = 0; i < rest.size(); ++i) {
        ok &= i == 8 || std::isdigit(static_cast<unsigned char>(rest[i])) != 0;
    }
    return ok;
}

// One way to spoil save.db: make builds it in an empty directory, and reason is a fragment the log
// must contain. Set withWal when the case also writes a log whose bytes must survive the move.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* reason;
    bool withWal = false;
};

TEST(SqliteStoreOpening, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    const UnreadableCase cases[] = {
        {"random bytes",
         [](const fs::path& dir) {
             fftest::WriteFile(dir / "save.db", RandomBytes(8192, 1));
             fftest::WriteFile(dir / "save.db-wal", RandomBytes(1000, 2));
         },
         "not a database", true},
        {"foreign database",
         [](const fs::path& dir) {
             RunSql(dir / "save.db",
                    "CREATE TABLE scores (player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('a', 1);");
         },
         "another kind of database"},
        {"our table under a foreign version",
         [](const fs::path& dir) {
             // The table is the store's own and its row is sound, so the version number alone
             // makes the file unreadable.
             OpenOk(dir)->SetInt("Gem", 3);
             RunSql(dir / "save.db", "PRAGMA user_version = 9;");
         },
         "schema version 9"},
        {"a file format this SQLite cannot read",
         [](const fs::path& dir) {
             OpenOk(dir)->SetInt("Gem", 3);
             std::string bytes = fftest::ReadFile(dir / "save.db");
             // 5 is one past the highest format, while the rest of the file stays as the store
             // wrote it.
             bytes[47] = 5;  // the schema format number, 1 to 4
             fftest::WriteFile(dir / "save.db", bytes);
         },
         "unsupported file format"},
        {"damaged pages",
         [](const fs::path& dir) {
             {
                 // The scope closes the store before the file is read, because SQLite folds the
                 // write-ahead log into the database when the last connection closes.
                 auto s = OpenOk(dir);
                 // The values alone come to 40,000 bytes, nearly ten pages of 4096, which leaves
                 // room for damage in the middle.
                 for (int i = 0; i < 400; ++i) {
                     s->SetString(fmt::format("StatusSkinTop{}", i), std::string(100, 'x'));
                 }
             }
             std::string bytes = fftest::ReadFile(dir / "save.db");
             ASSERT_GT(bytes.size(), 6u * 4096);
             // Counting pages of 4096 bytes from 1, this overwrites pages 4 and 5. The header on
             // page 1 stays whole, so the file still looks like a database and the damage lies
             // further in.
             bytes.replace(3 * 4096, 2 * 4096, RandomBytes(2 * 4096, 3));
             fftest::WriteFile(dir / "save.db", bytes);
         },
         "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.path());
        // Both copies are taken before the store opens, since opening moves the files. ReadFile
        // gives an empty string for a file that does not exist, as in the cases without a log.
        const std::string original = fftest::ReadFile(dir / "save.db");
        const std::string originalWal = fftest::ReadFile(dir / "save.db-wal");

        LogCapture log;
        auto store = OpenOk(dir.path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->All().empty());
        EXPECT_TRUE(log->Contains("moved it to")) << ::testing::PrintToString(log->Lines());
        EXPECT_TRUE(log->Contains(c.reason)) << ::testing::PrintToString(log->Lines());

        // The file goes aside with its log (and the log's index, if SQLite made one).
        const auto aside = AsideFiles(dir.path());
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(IsDatedAsideName(aside[0].string())) << aside[0];
        EXPECT_EQ(fftest::ReadFile(dir / aside[0].string()), original) << "kept byte for byte";
        for (std::size_t i = 1; i < aside.size(); ++i) {
            EXPECT_TRUE(aside[i] == aside[0].string() + "-wal" ||
                        aside[i] == aside[0].string() + "-shm")
                << aside[i];
        }
        if (c.withWal) {
            EXPECT_EQ(fftest::ReadFile(dir / (aside[0].string() + "-wal")), originalWal);
        }

        ASSERT_TRUE(store->SetInt("CountPlay", 1));
        store.reset();
        // Clearing the log means that the check below sees only what the second open writes.
        log->Clear();
        EXPECT_EQ(OpenOk(dir.path())->GetInt("CountPlay", 0), 1);
        EXPECT_TRUE(log->Lines().empty()) << "the fresh store opens cleanly";
    }
}

TEST(SqliteStoreOpening, ProblemsMovingAsideCannotFixGiveAnErrorAndTouchNothing) {
    TempDir dir;
    fftest::WriteFile(dir / "plain", "not a directory");
    auto throughFile = ff::SqliteStore::Open(dir / "plain" / "data");
    EXPECT_FALSE(throughFile.store);
    EXPECT_NE(throughFile.error.find("plain"), std::string::npos) << throughFile.error;

    // A directory stands where the database file belongs. The open must report it and leave it in
    // place instead of renaming it.
    fs::create_directories(dir / "taken" / "save.db");
    auto isDirectory = ff::SqliteStore::Open(dir / "taken");
    EXPECT_FALSE(isDirectory.store);
    EXPECT_NE(isDirectory.error.find("save.db"), std::string::npos) << isDirectory.error;
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "save.db"));
    EXPECT_TRUE(AsideFiles(dir / "taken").empty());
}

TEST(SqliteStoreOpening, ARowThatIsNotWhatItsTypeSaysIsSkippedAndReadsAsTheDefault) {
    TempDir dir;
    // This open also creates the kv table that the inserts below need, and its row shows later
    // that good rows survive among bad ones.
    OpenOk(dir.path())->SetInt("LevelPower", 9);
    struct BadRow {
        const char* values;
        const char* key;  // as the log writes it
        const char* problem;
    };
    // The values are key, type and value, where type 1 is an integer, 2 a float and 3 text.
    // 2147483648 is one past the largest 32-bit integer, and 4294967297 is 2^32 + 1, which would
    // become 1 if cut to 32 bits. The casts give text holding a byte that is not UTF-8, unlike the
    // plain x'ff', which is a blob.
    const BadRow rows[] = {
        {"('Gem', 1, 3000000000)", "Gem", "its value 3000000000 is not a 32-bit integer"},
        {"('TestTool', 1, 4294967297)", "TestTool", "its value 4294967297 is not a 32-bit integer"},
        {"('Over', 1, 2147483648)", "Over", "its value 2147483648 is not a 32-bit integer"},
        {"('CountPlay', 1, 'abc')", "CountPlay", "its value \"abc\" is not a 32-bit integer"},
        {"('TypeTutorial', 1, '2')", "TypeTutorial", "its value \"2\" is not a 32-bit integer"},
        {"('TotalMapCurrent', 1, 2.5)", "TotalMapCurrent", "its value 2.5 is not a 32-bit integer"},
        {"('Energy', 2, 'lots')", "Energy", "its value \"lots\" is not a 32-bit float"},
        {"('Music', 2, 1e300)", "Music", "its value 1.0e+300 is not a 32-bit float"},
        {"('TimeStartTaskDaily', 3, x'ff')", "TimeStartTaskDaily",
         "its value (a blob) is not UTF-8 text"},
        {"('Name', 3, CAST(x'ff' AS TEXT))", "Name", "its value \"\\xFF\" is not UTF-8 text"},
        {"(CAST(x'ff' AS TEXT), 1, 5)", "\\xFF", "the key is not UTF-8 text"},
        {"('Odd', 7, x'00')", "Odd", "its type 7 is unknown"},
    };
    for (const BadRow& row : rows) {
        RunSql(dir / "save.db", fmt::format("INSERT INTO kv VALUES {};", row.values).c_str());
    }
    // Two rows at the edge of what is accepted: the largest 32-bit integer, and a whole number
    // stored under the float type.
    RunSql(dir / "save.db", "INSERT INTO kv VALUES ('Max', 1, 2147483647), ('Sound', 2, 1);");

    LogCapture log;
    auto store = OpenOk(dir.path());
    for (const BadRow& row : rows) {
        EXPECT_TRUE(log->Contains(fmt::format("skipped \"{}\": {}", row.key, row.problem)))
            << row.values << "\n"
            << ::testing::PrintToString(log->Lines());
    }
    EXPECT_EQ(store->GetInt("Gem", 0), 0);
    EXPECT_EQ(store->GetInt("TestTool", 0), 0) << "4294967297 must not read as 1";
    EXPECT_EQ(store->GetString("TimeStartTaskDaily", ""), "");
    EXPECT_EQ(store->GetInt("LevelPower", 0), 9);
    EXPECT_EQ(store->GetInt("Max", 0), 2147483647);
    EXPECT_EQ(store->GetFloat("Sound", 0), 1.f) << "a whole number is a float too";
    // LevelPower, Max and Sound remain; the twelve bad rows are left out.
    EXPECT_EQ(store->All().size(), 3u);

    // The game's next write of the key replaces the row.
    ASSERT_TRUE(store->SetInt("Gem", 5));
    store.reset();
    log->Clear();
    EXPECT_EQ(OpenOk(dir.path())->GetInt("Gem", 0), 5);
    EXPECT_FALSE(log->Contains("skipped \"Gem\""));
}

// Counts lines, not occurrences: a line that holds the fragment twice counts once.
std::size_t LinesWith(const LogCapture& log, const std::string& fragment) {
    const auto lines = log->Lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

constexpr std::int64_t kMegabyte = 1 << 20;

TEST(SqliteStoreNearlyFullDisk, TheLogStaysSmallSoWritesGoOn) {
    TempDir dir;
    {
        auto store = OpenOk(dir.path());
        // These rows are written before the disk is limited, so the database already has its size
        // when the capacity is set.
        for (int i = 0; i < 300; ++i) {
            store->SetInt(fmt::format("StatusSkinTop{}", i), 1);
        }
    }
    fftest::NearlyFullDisk disk(dir.path());
    // The limit is relative to what is already there, so exactly 1 MB of growth is left for the
    // database, its log and the index together.
    disk.SetCapacity(disk.Used() + kMegabyte);
    {
        auto store = OpenOk(dir.path());
        int failed = 0;
        // The same key is rewritten each time, so the database has no need to grow. If each write
        // added a 4096-byte page to a log that was never reused, 3000 of them would need about 12
        // MB, far more than the room left.
        for (int i = 0; i < 3000; ++i) {
            failed += store->SetInt("Gem", i) ? 0 : 1;
        }
        EXPECT_EQ(failed, 0);
    }
    // SQLite's own default lets the log reach 4 MB before it is first folded into the file.
    EXPECT_LE(disk.LargestLog(), 300 * 1024);
}

TEST(SqliteStoreNearlyFullDisk, ChangesTheDiskCannotTakeAreHeldAndWrittenOnceItCan) {
    TempDir dir;
    fftest::NearlyFullDisk disk(dir.path());
    LogCapture log;
    auto store = OpenOk(dir.path());
    ASSERT_TRUE(store->SetInt("Gem", 1));
    ASSERT_TRUE(store->SetString("TimeStartTaskDaily", "2026-12-22 10:00:00"));

    disk.SetFull(true);
    EXPECT_FALSE(store->DeleteKey("TimeStartTaskDaily"));
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(store->SetInt(fmt::format("StatusSkinTop{}", i), i));
    }
    // The delete is held as a change of its own: 1 and the 100 integers make 101.
    EXPECT_EQ(store->UnsavedCount(), 101u);
    EXPECT_EQ(store->GetInt("StatusSkinTop99", -1), 99) << "reads give the held values";
    EXPECT_FALSE(store->HasKey("TimeStartTaskDaily"));
    EXPECT_EQ(LinesWith(log, "could not save"), 1u)
        << "one line when saving stops, not one a write";

    disk.SetFull(false);
    // One successful write also carries the 101 held changes to the file, so nothing is left
    // unsaved after it.
    EXPECT_TRUE(store->SetInt("Gem", 2));
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_TRUE(log->Contains("saving works again"));

    store.reset();
    auto reopened = OpenOk(dir.path());
    EXPECT_EQ(reopened->GetInt("Gem", 0), 2);
    EXPECT_FALSE(reopened->HasKey("TimeStartTaskDaily"));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(reopened->GetInt(fmt::format("StatusSkinTop{}", i), -1), i) << i;
    }
}

TEST(SqliteStoreNearlyFullDisk, HeldChangesGetALastTryWhenTheStoreCloses) {
    TempDir dir;
    fftest::NearlyFullDisk disk(dir.path());
    LogCapture log;
    auto store = OpenOk(dir.path());
    ASSERT_TRUE(store->SetInt("Gem", 1));
    disk.SetFull(true);
    ASSERT_FALSE(store->SetInt("Gem", 3));
    // Closing tries the held change once more, and it fails because the disk is still full.
    store.reset();
    EXPECT_TRUE(log->Contains("could not save 1 held changes"));

    disk.SetFull(false);
    store = OpenOk(dir.path());
    EXPECT_EQ(store->GetInt("Gem", 0), 1) << "the disk stayed full to the end";
    disk.SetFull(true);
    ASSERT_FALSE(store->SetInt("Gem", 4));
    // Room returns without another write to the store, so the close is the only chance left to
    // save the 4.
    disk.SetFull(false);
    store.reset();
    EXPECT_EQ(OpenOk(dir.path())->GetInt("Gem", 0), 4) << "room came back before the close";
}

// A writer process is killed at an arbitrary point while it writes; every write it saw return
// must be in the file afterwards, and the file must pass the integrity check.
TEST(SqliteStoreDurability, EveryReturnedWriteSurvivesAKill) {
    TempDir dir;
    // The fixed seed repeats the same kill counts on every run, though the exact instant at which
    // the signal lands still varies.
    std::mt19937 rng(11);
    std::vector<int> lastReported;
    for (int round = 0; round < 4; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Between 50 and 2549 reported writes.
        const int killAfter = 50 + static_cast<int>(rng() % 2500);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto opened = ff::SqliteStore::Open(dir.path());
            if (!opened.store) {
                // The child leaves through _exit so that no destructor runs; TempDir's would
                // delete the directory the parent still uses. The differing codes tell which step
                // stopped the writer.
                _exit(2);
            }
            for (int i = 0; i < 1'000'000; ++i) {
                if (!opened.store->SetInt(fmt::format("r{}k{}", round, i), i)) {
                    _exit(3);
                }
                // The number is sent only after SetInt has returned true, so whatever arrives in
                // the pipe stands for a write that was reported as saved.
                if (write(fds[1], &i, sizeof i) != sizeof i) {
                    _exit(4);
                }
            }
            _exit(5);
        }
        // As long as the parent held the write end open, the reads after the kill would wait
        // forever instead of reaching the end of the pipe.
        close(fds[1]);
        int last = -1;
        int got = 0;
        // The numbers arrive in order from 0, so last + 1 is how many were reported: with a limit
        // of 50, reading stops at 49. It also stops if the child ends early.
        while (last + 1 < killAfter && read(fds[0], &got, sizeof got) == sizeof got) {
            last = got;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the writer is gone, and its file locks with it, before the store
        // is opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        // Reports that were already on their way count as returned writes too.
        while (read(fds[0], &got, sizeof got) == sizeof got) {
            last = got;
        }
        close(fds[0]);
        lastReported.push_back(last);

        LogCapture log;
        auto store = OpenOk(dir.path());
        ASSERT_TRUE(store);
        // A killed writer leaves an ordinary log to recover. A line here could mean that the file
        // was moved aside or that rows were skipped.
        EXPECT_TRUE(log->Lines().empty()) << ::testing::PrintToString(log->Lines());
        std::string detail;
        EXPECT_TRUE(store->CheckIntegrity(&detail)) << detail;
        // Earlier rounds are checked again, as each later writer and kill worked on the same file.
        for (int r = 0; r <= round; ++r) {
            int missing = 0;
            // A write after the last reported one may or may not be in the file, so it is not
            // checked. The default of -1 matches no stored value, so an absent key counts as
            // missing.
            for (int i = 0; i <= lastReported[r]; ++i) {
                missing += store->GetInt(fmt::format("r{}k{}", r, i), -1) != i;
            }
            EXPECT_EQ(missing, 0) << "round " << r << " of " << lastReported[r] + 1 << " writes";
        }
    }
}

}  // namespace
