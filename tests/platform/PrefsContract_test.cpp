// The behaviour every Prefs store owes the game, run against each store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.h"
#include "platform/TempFolder.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/sqlite/desktop/SqlitePrefs.h"

namespace murk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each store type offers the same four things to PrefsContract: `kName`, `Get`, `Reopen` and
// `log`.
struct MemoryStore {
  static constexpr const char* kName = "Memory";
  Prefs& Get() { return prefs; }
  void Reopen() {}  // memory outlives nothing, but keeps everything while the process runs
  MemoryPrefs prefs;
  // Nothing writes here; it exists because TearDown reads `log` on either store.
  std::vector<std::string> log;
};

struct SqliteStore {
  static constexpr const char* kName = "Sqlite";
  Prefs& Get() { return *prefs; }
  // As the next run of the game would: the old store is closed first.
  void Reopen() {
    // `prefs = Open()` alone would open the new store before closing the old one, leaving both on
    // the same file for a moment.
    prefs.reset();
    prefs = Open();
  }
  // The logger captures `this`, so a SqliteStore must stay where it was built for as long as its
  // store is open.
  std::unique_ptr<SqlitePrefs> Open() {
    return std::make_unique<SqlitePrefs>(folder.path() / "prefs.db",
                                         [this](std::string_view line) { log.emplace_back(line); });
  }
  // The order of these members matters. `prefs` is opened by its initializer, which needs the
  // folder and the log; on the way out it closes first, while it can still log, and the folder is
  // removed last.
  TempFolder folder;
  std::vector<std::string> log;
  std::unique_ptr<SqlitePrefs> prefs = Open();
};

// GoogleTest asks this for each type's name, so a failure reads "PrefsContract/Sqlite" instead of
// a bare index.
struct StoreName {
  template <typename Store>
  static std::string GetName(int) {
    return Store::kName;
  }
};

template <typename Store>
class PrefsContract : public ::testing::Test {
 protected:
  // Runs after each test, so a line logged at any time up to then, reopening included, fails that
  // test.
  void TearDown() override { EXPECT_THAT(store_.log, IsEmpty()) << "a healthy store has nothing to report"; }

  Prefs& prefs() { return store_.Get(); }

  // Runs `check` twice, so it must only read. It must also fetch the store through `prefs()`
  // inside the check: Reopen destroys the old SqlitePrefs, and a reference taken before would
  // dangle.
  template <typename Check>
  void CheckNowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("live");
      check();
    }
    store_.Reopen();
    SCOPED_TRACE("reopened");
    check();
  }

  Store store_;
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
// The fixture is a template, so the tests below have to reach its members through `this->`.
TYPED_TEST_SUITE(PrefsContract, Stores, StoreName);

void Put(Prefs& prefs, const std::string& key, const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) prefs.SetInt(key, *number);
  if (const auto* real = std::get_if<float>(&value)) prefs.SetFloat(key, *real);
  if (const auto* text = std::get_if<std::string>(&value)) prefs.SetString(key, *text);
}

// Reads the key back with the getter of the type that `like` holds.
PrefValue ReadAs(const Prefs& prefs, const std::string& key, const PrefValue& like) {
  if (std::holds_alternative<std::int32_t>(like)) return prefs.GetInt(key);
  if (std::holds_alternative<float>(like)) return prefs.GetFloat(key);
  return prefs.GetString(key);
}

// Floats compare by bits, so -0 differs from 0, and any NaN matches a NaN.
bool Same(const PrefValue& a, const PrefValue& b) {
  // Unless both sides hold floats, the variants compare as they are: the type must match as well
  // as the value, so the number 42 never equals the text "42".
  const auto* real_a = std::get_if<float>(&a);
  const auto* real_b = std::get_if<float>(&b);
  if (real_a == nullptr || real_b == nullptr) return a == b;
  if (std::isnan(*real_a) || std::isnan(*real_b)) return std::isnan(*real_a) && std::isnan(*real_b);
  return std::bit_cast<std::uint32_t>(*real_a) == std::bit_cast<std::uint32_t>(*real_b);
}

MATCHER_P2(EntryIs, key, value, "") { return arg.key == key && Same(arg.value, value); }

TYPED_TEST(PrefsContract, KeepsEveryValueOfEachTypeExactly) {
  // The strings with a nul inside give their length, since construction from a plain literal would
  // stop at the nul: 12 characters, the nul and 6 more make 19.
  const std::vector<PrefEntry> cases = {
      {"int lowest", std::numeric_limits<std::int32_t>::min()},
      {"int minus one", -1},
      {"int zero", 0},
      {"int highest", std::numeric_limits<std::int32_t>::max()},
      {"float minus zero", -0.0f},
      {"float whole", 3.0f},
      {"float fraction", 0.1f},
      {"float tiniest", std::numeric_limits<float>::denorm_min()},
      {"float highest", std::numeric_limits<float>::max()},
      {"text empty", std::string()},
      {"text digits", std::string("42")},
      {"text unicode", std::string("Gänge ☠ 廊下")},
      {"text with nul", std::string("a\0b", 3)},
      {"text long", std::string(100000, 'x')},
      {std::string("key with nul\0inside", 19), 7},
  };
  for (const PrefEntry& entry : cases) Put(this->prefs(), entry.key, entry.value);
  // A default string_view has a null data pointer. The check reads the key back through "", whose
  // pointer is not null, so both must mean the same empty key.
  this->prefs().SetString(std::string_view(), "empty key");

  this->CheckNowAndAfterReopen([&] {
    for (const PrefEntry& entry : cases) {
      // A missing key reads as zero or empty text, so without this a lost "int zero" or "text
      // empty" would still pass the comparison below.
      EXPECT_TRUE(this->prefs().HasKey(entry.key)) << entry.key;
      EXPECT_TRUE(Same(ReadAs(this->prefs(), entry.key, entry.value), entry.value)) << entry.key;
    }
    EXPECT_EQ(this->prefs().GetString(""), "empty key");
    // The extra one is the empty key, so 15 cases make 16 entries.
    EXPECT_EQ(this->prefs().List().size(), cases.size() + 1);
  });
}

TYPED_TEST(PrefsContract, FloatsThatAreNotFiniteReadAsMissing) {
  const float kNotFinite[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
  for (const float value : kNotFinite) {
    SCOPED_TRACE(value);
    // Gives the next write something to replace: it must remove the old 1.5, not merely be
    // ignored.
    this->prefs().SetFloat("MouseSensitivity", 1.5f);
    this->prefs().SetFloat("MouseSensitivity", value);
    this->CheckNowAndAfterReopen([&] {
      EXPECT_FALSE(this->prefs().HasKey("MouseSensitivity"));
      EXPECT_EQ(this->prefs().GetFloat("MouseSensitivity"), 0.0f);
      EXPECT_THAT(this->prefs().List(), IsEmpty());
    });
  }
}

TYPED_TEST(PrefsContract, MissingKeysAndOtherTypesReadAsZero) {
  this->prefs().SetInt("int", 7);
  this->prefs().SetFloat("whole float", 3.0f);
  this->prefs().SetFloat("float", 2.5f);
  this->prefs().SetString("digits", "12");

  this->CheckNowAndAfterReopen([&] {
    const Prefs& prefs = this->prefs();
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("missing"), "");

    // Getters never convert, not even where nothing would be lost: 3.0f does not read as the int
    // 3, nor "12" as 12.
    EXPECT_EQ(prefs.GetFloat("int"), 0.0f);
    EXPECT_EQ(prefs.GetString("int"), "");
    EXPECT_EQ(prefs.GetInt("whole float"), 0);
    EXPECT_EQ(prefs.GetInt("float"), 0);
    EXPECT_EQ(prefs.GetString("float"), "");
    EXPECT_EQ(prefs.GetInt("digits"), 0);
    EXPECT_EQ(prefs.GetFloat("digits"), 0.0f);
  });
}

TYPED_TEST(PrefsContract, ListsKeysInByteOrderWithTheLatestValueAndType) {
  for (const char* key : {"b", "é", "a", "B", "ab"}) this->prefs().SetInt(key, 1);
  this->prefs().SetString("a", "now text");
  this->prefs().SetFloat("b", 0.5f);
  this->prefs().SetInt("ab", 2);

  this->CheckNowAndAfterReopen([&] {
    // Byte order puts "B" (0x42) before "a" (0x61), a prefix before the longer key, and "é", whose
    // UTF-8 starts with 0xC3, last. An order that ignores case or follows a locale would fail
    // here.
    EXPECT_THAT(this->prefs().List(), ElementsAre(EntryIs("B", 1), EntryIs("a", std::string("now text")),
                                                  EntryIs("ab", 2), EntryIs("b", 0.5f), EntryIs("é", 1)));
    // The key began as an int; after the text write no trace of the old type may remain.
    EXPECT_EQ(this->prefs().GetInt("a"), 0);
  });
}

TYPED_TEST(PrefsContract, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
  this->prefs().SetInt("volume", 3);
  this->prefs().SetFloat("sensitivity", 1.5f);
  this->prefs().SetString("portal.session", "token");
  this->prefs().DeleteAll();
  EXPECT_FALSE(this->prefs().HasKey("portal.session"));
  // Written after the erase, so finding this key alone once reopened shows that both were kept, in
  // that order.
  this->prefs().SetInt("after", 1);

  this->CheckNowAndAfterReopen([&] { EXPECT_THAT(this->prefs().List(), ElementsAre(EntryIs("after", 1))); });
}

TYPED_TEST(PrefsContract, RaiseCounterAddsOneAndWrapsAtTheTop) {
  struct Case {
    std::string key;
    // Empty means the key is not written before it is raised.
    std::optional<PrefValue> start;
    std::int32_t raised;
  };
  // The top case must wrap from 2147483647 to -2147483648, which a plain signed increment does not
  // promise in C++. Text counts as zero, so "was text" becomes the int 1 and its text is gone.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, 1},
      {"some", 41, 42},
      {"minus one", -1, 0},
      {"top", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
      {"was text", std::string("9"), 1},
  };
  for (const Case& test : cases) {
    if (test.start) Put(this->prefs(), test.key, *test.start);
    EXPECT_EQ(RaiseCounter(this->prefs(), test.key), test.raised) << test.key;
  }
  // A second raise starts from the stored 1, which is why the check below expects 2 for this key
  // alone.
  EXPECT_EQ(RaiseCounter(this->prefs(), "missing"), 2);

  this->CheckNowAndAfterReopen([&] {
    for (const Case& test : cases) {
      const std::int32_t expected = test.key == "missing" ? 2 : test.raised;
      EXPECT_EQ(this->prefs().GetInt(test.key), expected) << test.key;
    }
    EXPECT_EQ(this->prefs().GetString("was text"), "");
  });
}

// Readers that follow the revision read again only when it moved: each write must move it, even one
// that stores what was there or drops a value, and no read may.
TYPED_TEST(PrefsContract, EveryWriteRaisesTheRevisionAndNoReadDoes) {
  Prefs& prefs = this->prefs();
  // The entries run in this order on one store and lean on each other: the repeated int needs the
  // first, and the second erase finds nothing because the one before it emptied the store.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"int", [&] { prefs.SetInt("a", 1); }},
      {"the same int again", [&] { prefs.SetInt("a", 1); }},
      {"float", [&] { prefs.SetFloat("b", 0.5f); }},
      {"a float that is not kept", [&] { prefs.SetFloat("b", std::numeric_limits<float>::quiet_NaN()); }},
      {"text", [&] { prefs.SetString("c", "x"); }},
      {"erase all", [&] { prefs.DeleteAll(); }},
      {"erase all of nothing", [&] { prefs.DeleteAll(); }},
      {"a counter", [&] { RaiseCounter(prefs, "d"); }},
  };
  for (const auto& [name, write] : writes) {
    const std::uint64_t before = prefs.revision();
    write();
    // Only a rise is promised, not a step of one.
    EXPECT_GT(prefs.revision(), before) << name;
    const std::uint64_t after = prefs.revision();
    // The results don't matter, only that reading leaves the revision alone. In the first round
    // "b", "c" and "d" are still missing, so reads that find nothing are covered too.
    prefs.GetInt("a");
    prefs.GetFloat("b");
    prefs.GetString("c");
    prefs.HasKey("d");
    prefs.List();
    EXPECT_EQ(prefs.revision(), after) << name << ", then reads";
  }
}

}  // namespace
}  // namespace murk
