/*
 * Times one integer read and one integer write against a SQLite-backed store already filled with
 * 200 keys. Each benchmark builds its own store and reports an error if it is not on disk, since
 * figures from memory would say nothing about durable writes.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sqlite/desktop/SqlitePrefs.h"

namespace murk {
namespace {

constexpr int kKeys = 200;

// A store in a new temp folder, holding as many keys as a well-played save.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "murk-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so folder_ takes the finished name only
    // after it succeeds.
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    prefs_ = std::make_unique<SqlitePrefs>(folder_ / "prefs.db", nullptr);
    for (int i = 0; i < kKeys; ++i) prefs_->SetInt("key" + std::to_string(i), i);
  }
  ~BenchStore() {
    // The store lets go of its database before the folder under it is removed.
    prefs_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  SqlitePrefs& prefs() { return *prefs_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SqlitePrefs> prefs_;
};

void BM_PrefsReadInt(benchmark::State& state) {
  BenchStore store;
  if (!store.prefs().OnDisk()) state.SkipWithError("the store fell back to memory");
  const Prefs& prefs = store.prefs();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("key100"));
}
BENCHMARK(BM_PrefsReadInt);

void BM_PrefsDurableWriteInt(benchmark::State& state) {
  BenchStore store;
  if (!store.prefs().OnDisk()) state.SkipWithError("the store fell back to memory");
  Prefs& prefs = store.prefs();
  std::int32_t value = 0;
  // Counting up makes each write differ from the one before, so the read afterwards can tell the
  // last from an earlier one.
  for (auto _ : state) prefs.SetInt("key100", ++value);
  if (prefs.GetInt("key100") != value) state.SkipWithError("the last write is not what reads back");
}
BENCHMARK(BM_PrefsDurableWriteInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace murk
