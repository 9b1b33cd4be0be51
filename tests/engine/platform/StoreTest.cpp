/*
 * Runs one set of tests on MemoryStore and SqliteStore through their common KeyValueStore
 * interface. A test writes through Store() and usually reads through Reopened(), which for SQLite
 * closes the file and opens it again, so the checks see what was really saved. Reopened() replaces
 * the SQLite object, so a reference taken earlier must not be used after it. The last test checks
 * the UTF-8 helpers without a store.
 */
#include "engine/platform/MemoryStore.h"
#include "engine/platform/SqliteStore.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

namespace {

using ff::StoreEntry;
using ff::StoreType;

// Both stores must behave the same; the SQLite one is also reopened where that matters.
template <typename T>
class StoreBehaviour : public ::testing::Test {
  protected:
    ff::KeyValueStore& Store() { return *store_; }
    // Gives the store as a fresh process would see it; a memory store stays as it is.
    ff::KeyValueStore& Reopened() {
        if constexpr (std::is_same_v<T, ff::SqliteStore>) {
            // The old store goes first. Assigning straight from Open() would have two stores on
            // the same file for a moment.
            store_.reset();
            store_ = Open();
        }
        return *store_;
    }

  private:
    std::unique_ptr<ff::KeyValueStore> Open() {
        if constexpr (std::is_same_v<T, ff::SqliteStore>) {
            auto opened = ff::SqliteStore::Open(dir_.path());
            EXPECT_TRUE(opened.store) << opened.error;
            return std::move(opened.store);
        } else {
            return std::make_unique<ff::MemoryStore>();
        }
    }

    // The order matters: Open() needs the directory while it initialises store_, and members are
    // destroyed in reverse, so the store closes before its directory is removed.
    fftest::TempDir dir_;
    std::unique_ptr<ff::KeyValueStore> store_ = Open();
};

using Stores = ::testing::Types<ff::MemoryStore, ff::SqliteStore>;
TYPED_TEST_SUITE(StoreBehaviour, Stores);

TYPED_TEST(StoreBehaviour, EveryTypeRoundTripsExactly) {
    auto& s = this->Store();
    EXPECT_FALSE(s.HasKey("Gem"));
    EXPECT_EQ(s.GetInt("Gem", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Music", 0.3f), 0.3f);
    EXPECT_EQ(s.GetString("TimeStartTaskDaily", ""), "");

    // The length is given because a string built from the literal alone would end at the NUL.
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(s.SetInt("Gem", 42));
    EXPECT_TRUE(s.SetInt("Max", INT_MAX));
    EXPECT_TRUE(s.SetInt("IdPetCurrent", INT_MIN));
    EXPECT_TRUE(s.SetFloat("Music", 0.3f));
    // The smallest normal float, below zero: its sign and its tiny exponent must both survive.
    EXPECT_TRUE(s.SetFloat("Energy", -1.17549435e-38f));
    EXPECT_TRUE(s.SetFloat("Huge", INFINITY));
    EXPECT_TRUE(s.SetString("TimeStartTaskDaily", "2026-12-22 22:38:12 ✓"));
    EXPECT_TRUE(s.SetString("Empty", ""));
    EXPECT_TRUE(s.SetString("Nul", withNul));

    auto& r = this->Reopened();
    EXPECT_EQ(r.GetInt("Gem", 0), 42);
    EXPECT_EQ(r.GetInt("Max", 0), INT_MAX);
    EXPECT_EQ(r.GetInt("IdPetCurrent", 0), INT_MIN);
    // Bit-exact: a float must not come back as its nearest double.
    EXPECT_EQ(r.GetFloat("Music", 0), 0.3f);
    EXPECT_EQ(r.GetFloat("Energy", 0), -1.17549435e-38f);
    EXPECT_EQ(r.GetFloat("Huge", 0), INFINITY);
    EXPECT_EQ(r.GetString("TimeStartTaskDaily", "x"), "2026-12-22 22:38:12 ✓");
    EXPECT_TRUE(r.HasKey("Empty"));
    EXPECT_EQ(r.GetString("Empty", "x"), "");
    EXPECT_EQ(r.GetString("Nul", ""), withNul);

    const auto all = r.All();
    // Sorted, the nine keys are Empty, Energy, Gem, Huge, IdPetCurrent, Max, Music, Nul and
    // TimeStartTaskDaily, which gives the positions used below.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.front().key, "Empty") << "entries come sorted by key";
    EXPECT_EQ(all[1], (StoreEntry{"Energy", -1.17549435e-38f}));
    EXPECT_EQ(all[1].Text(), "-1.1754944e-38");
    EXPECT_EQ(all[2].Text(), "42");
    EXPECT_EQ(all[2].Type(), StoreType::Int);
    EXPECT_EQ(all[6].key, "Music");
    // The text is short but still names the same float: 0.3, not the longer digits of its value as
    // a double.
    EXPECT_EQ(all[6].Text(), "0.3");
    EXPECT_EQ(all[6].Type(), StoreType::Float);
    EXPECT_EQ(all[8].Type(), StoreType::String);
}

TYPED_TEST(StoreBehaviour, AReadUnderAnotherTypeGivesTheDefault) {
    auto& s = this->Store();
    ASSERT_TRUE(s.SetFloat("Energy", 2000));
    ASSERT_TRUE(s.SetInt("Gem", 5));
    ASSERT_TRUE(s.SetString("Name", "12"));
    // Overwriting with another type replaces the type too.
    ASSERT_TRUE(s.SetInt("Switch", 1));
    ASSERT_TRUE(s.SetString("Switch", "now text"));

    auto& r = this->Reopened();
    // 2000 would fit an integer exactly, yet the stored type decides and no conversion is made.
    EXPECT_EQ(r.GetInt("Energy", -1), -1);
    EXPECT_EQ(r.GetString("Energy", "def"), "def");
    EXPECT_EQ(r.GetFloat("Gem", -1.5f), -1.5f);
    EXPECT_EQ(r.GetString("Gem", "def"), "def");
    EXPECT_EQ(r.GetInt("Name", -1), -1) << "no parsing of text into numbers";
    EXPECT_EQ(r.GetFloat("Name", -1.5f), -1.5f);
    EXPECT_EQ(r.GetInt("Switch", -1), -1);
    EXPECT_EQ(r.GetString("Switch", ""), "now text");
    EXPECT_TRUE(r.HasKey("Energy")) << "a key exists whatever its type";
}

TYPED_TEST(StoreBehaviour, DeletingOneKeyOrAllOfThem) {
    auto& s = this->Store();
    ASSERT_TRUE(s.SetInt("LevelPower", 12));
    ASSERT_TRUE(s.SetFloat("Energy", 3.5f));
    ASSERT_TRUE(s.SetString("TimeStartTaskDaily", "t"));
    EXPECT_TRUE(s.DeleteKey("LevelPower"));
    // Deleting a key that was never stored counts as success.
    EXPECT_TRUE(s.DeleteKey("NeverStored"));

    auto& r = this->Reopened();
    EXPECT_FALSE(r.HasKey("LevelPower"));
    EXPECT_EQ(r.GetInt("LevelPower", 0), 0);
    EXPECT_EQ(r.GetFloat("Energy", 0), 3.5f);
    EXPECT_TRUE(r.DeleteAll());

    // A new reference is needed, since reopening has destroyed the SQLite store behind r.
    auto& cleared = this->Reopened();
    EXPECT_TRUE(cleared.All().empty());
    EXPECT_EQ(cleared.GetFloat("Energy", 0), 0);
    EXPECT_EQ(cleared.GetString("TimeStartTaskDaily", "none"), "none");
    EXPECT_TRUE(cleared.SetInt("CountPlay", 1)) << "the store is usable after clearing";
    EXPECT_EQ(this->Reopened().GetInt("CountPlay", 0), 1);
}

TYPED_TEST(StoreBehaviour, KeysAreTakenLiterally) {
    // Keys come from outside the store's code; none of them may change what is run.
    const std::string keys[] = {"",
                                "it's",
                                "x'); DROP TABLE kv; --",
                                "\" OR 1=1 --",
                                "ключ",
                                std::string("nul\0tail", 8),
                                "nul",
                                "%s%n?1"};
    auto& s = this->Store();
    int i = 0;
    for (const auto& k : keys) {
        // The values run from 0 to 7, so a key that reached another key's row would read back the
        // wrong number.
        ASSERT_TRUE(s.SetInt(k, i++)) << k;
    }
    auto& r = this->Reopened();
    i = 0;
    for (const auto& k : keys) {
        EXPECT_EQ(r.GetInt(k, -1), i++) << k;
    }
    // A store that cut keys at a NUL would merge "nul\0tail" with "nul" and hold seven entries,
    // not eight.
    EXPECT_EQ(r.All().size(), std::size(keys));
    // The key that contains SQL must match only its own row: seven of the eight entries remain.
    ASSERT_TRUE(r.DeleteKey("x'); DROP TABLE kv; --"));
    EXPECT_EQ(this->Reopened().All().size(), std::size(keys) - 1);
}

TYPED_TEST(StoreBehaviour, AValueItCannotKeepIsRefusedAndTheOldOneStays) {
    auto& s = this->Store();
    ASSERT_TRUE(s.SetFloat("Energy", 2000));
    ASSERT_TRUE(s.SetString("TimeStartTaskDaily", "2026-12-22 10:00:00"));
    fftest::LogCapture log;
    // Once stored by the simulator's --set-string $'TimeStartTaskDaily=\xff', this byte made
    // every later run abort while printing the store.
    EXPECT_FALSE(s.SetString("TimeStartTaskDaily", "\xff"));
    // An overlong form of '/': both bytes look like UTF-8, but the character has to be written as
    // one byte.
    EXPECT_FALSE(s.SetString("Name", "\xc0\xaf"));
    EXPECT_FALSE(s.SetInt("\xff", 1));
    // SQLite cannot hold a NaN; it must not come back as something else.
    EXPECT_FALSE(s.SetFloat("Energy", std::nanf("")));
    // SetString also returns false when a change is held for a full disk, so the count is what
    // tells a refusal apart.
    EXPECT_EQ(s.UnsavedCount(), 0u) << "a refused value is not held for later";
    EXPECT_TRUE(log->Contains("refused \"TimeStartTaskDaily\": the text is not UTF-8"));
    EXPECT_TRUE(log->Contains("refused \"\\xFF\": the key is not UTF-8 text"));
    EXPECT_TRUE(log->Contains("refused \"Energy\": the value is not a number"));

    auto& r = this->Reopened();
    EXPECT_EQ(r.GetFloat("Energy", 0), 2000);
    EXPECT_EQ(r.GetString("TimeStartTaskDaily", ""), "2026-12-22 10:00:00");
    // Neither "Name" nor the malformed key left an entry behind.
    EXPECT_EQ(r.All().size(), 2u);
}

TEST(StoreText, OnlyWellFormedUtf8IsText) {
    // A NUL inside the text is allowed, and the last sample is U+10FFFF, the highest code point
    // there is.
    for (const std::string& text :
         {std::string(), std::string("TimeStartTaskDaily"), std::string("ключ ✓ 😀"),
          std::string("nul\0tail", 8), std::string("\xf4\x8f\xbf\xbf")}) {
        EXPECT_TRUE(ff::IsUtf8(text)) << ff::Printable(text);
    }
    const char* broken[] = {
        "\xff",         "\x80",              // no lead byte
        "\xc0\xaf",     "\xe0\x80\xaf",      // overlong slashes
        "\xed\xa0\x80", "\xf4\x90\x80\x80",  // a surrogate, past U+10FFFF
        "\xe2\x82",     "ok\xe2\x82("        // cut short
    };
    for (const char* text : broken) {
        EXPECT_FALSE(ff::IsUtf8(text)) << ff::Printable(text);
    }
    // Each byte of a broken sequence is escaped by itself, while the complete check mark passes
    // unchanged. The literal is split after \xff because the following 'b' would otherwise be read
    // as another hex digit.
    EXPECT_EQ(ff::Printable("a\xff"
                            "b \xe2\x82 ✓"),
              "a\\xFFb \\xE2\\x82 ✓");
}

}  // namespace
