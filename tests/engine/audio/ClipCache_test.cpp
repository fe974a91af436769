/*
 * Starts a clip maker over one cache folder again and again, checking what each start reads back,
 * makes anew, reports and leaves on disk. The fixture owns a library whose recipes count their
 * runs, and a start builds a new maker and cache, so within a test only the folder and that
 * running count carry over from one start to the next. Between starts the tests damage, swap or
 * add files, or change the fingerprint, then compare samples, notes and read count with what an
 * undisturbed start gives.
 */
#include "engine/audio/ClipCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "engine/audio/ClipMaker.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two clips whose recipes count how often they are made.
struct Counted {
  // Atomic because the recipes may run on the maker's thread while the test holds the same object.
  std::atomic<int> made = 0;
  engine::ClipLibrary library;

  // The recipes capture `this`, so the object has to stay where it was built for as long as the
  // library is used.
  Counted() {
    for (const float pitch : {0.1f, 0.3f})
      library.Add(pitch < 0.2f ? "drip" : "moan", 0.05f, 8000, [this, pitch](int rate) {
        ++made;
        // A twentieth of a second, matching the 0.05 given to Add: at 8000 samples a second that
        // is 400.
        std::vector<float> samples(static_cast<std::size_t>(rate / 20));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.8f * std::sin(pitch * static_cast<float>(i));
        return samples;
      });
  }
};

// What one start of a cached maker handed over.
struct Start {
  // Keyed by name, so two starts compare equal whatever order their clips were finished in.
  std::map<std::string, std::vector<float>> samples;
  std::vector<std::string> notes;
  int read = 0;
};

class ClipCacheTest : public ::testing::Test {
 protected:
  ~ClipCacheTest() override {
    // Takes an error code because an exception leaving a destructor would end the whole test
    // program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Every clip, through a maker keeping them in `folder`; the maker is gone (and done) on return.
  Start StartUp(const std::string& fingerprint = "build 1") { return StartUpIn(folder, fingerprint); }
  // Finish has to come before anything is taken, or clips still being made would be missing from
  // the result.
  Start StartUpIn(const fs::path& where, const std::string& fingerprint = "build 1") {
    engine::ClipMaker maker(counted.library, std::make_unique<engine::ClipCache>(where, fingerprint));
    maker.Finish();
    Start start;
    for (auto& [name, sound] : maker.TakeMade()) start.samples[name] = std::move(sound.samples);
    start.notes = maker.TakeNotes();
    start.read = maker.readFromCache();
    return start;
  }

  // The random suffix keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("murk-clip-cache-" + std::to_string(std::random_device()()));
  const fs::path folder = root / "cache" / "sounds";  // made by the first write
  Counted counted;
};

TEST_F(ClipCacheTest, AWarmCacheGivesWhatMakingGivesWithoutMaking) {
  const Start cold = StartUp();
  EXPECT_EQ(counted.made.load(), 2);
  EXPECT_EQ(cold.read, 0);
  EXPECT_TRUE(cold.notes.empty());
  ASSERT_EQ(cold.samples.at("drip").size(), 400u);

  const Start warm = StartUp();
  EXPECT_EQ(counted.made.load(), 2) << "nothing made again";
  EXPECT_EQ(warm.read, 2);
  EXPECT_TRUE(warm.notes.empty());
  // Compares the floats exactly, so the cache has to give back the very samples it was handed, not
  // rounded ones.
  EXPECT_EQ(warm.samples, cold.samples);
}

TEST_F(ClipCacheTest, ABadFileIsNotTrustedAndIsReplaced) {
  const fs::path drip = folder / "drip.clip";
  // Each damage touches only drip.clip. It starts from a good file, because the round before it
  // ended with the file rewritten.
  const std::vector<std::pair<std::string, std::function<void()>>> damages = {
      {"cut short", [&] { fs::resize_file(drip, fs::file_size(drip) - 7); }},
      {"cut inside the header", [&] { fs::resize_file(drip, 30); }},
      {"empty", [&] { fs::resize_file(drip, 0); }},
      {"too long", [&] { std::ofstream(drip, std::ios::binary | std::ios::app) << "xyz"; }},
      {"a sample's bit flipped",
       [&] {
         std::fstream file(drip, std::ios::binary | std::ios::in | std::ios::out);
         file.seekg(-4, std::ios::end);  // the last sample's lowest bit: still a plausible sample
         const char byte = static_cast<char>(file.get() ^ 1);
         // Reading moved the position on by one byte, so it is set back to overwrite the byte just
         // read; a file stream also needs a seek between reading and writing.
         file.seekp(-4, std::ios::end);
         file.put(byte);
       }},
      {"another clip's file", [&] { fs::copy_file(folder / "moan.clip", drip, fs::copy_options::overwrite_existing); }},
      {"not a clip file", [&] { std::ofstream(drip, std::ios::binary | std::ios::trunc) << std::string(2000, 'a'); }},
  };
  const Start made = StartUp();
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    damage();
    // Taken afresh each round because the count runs on through the whole test.
    const int before = counted.made.load();
    const Start start = StartUp();
    EXPECT_EQ(counted.made.load(), before + 1) << "only the bad one is made again";
    EXPECT_EQ(start.samples, made.samples);
    EXPECT_THAT(start.notes, ElementsAre(HasSubstr("drip")));

    const Start after = StartUp();
    EXPECT_EQ(after.read, 2) << "the file was written anew";
    EXPECT_TRUE(after.notes.empty());
  }
}

TEST_F(ClipCacheTest, AnotherBuildsClipsAreMadeAfreshWithOneLine) {
  StartUp("build 1");
  const Start next = StartUp("build 2");
  // Two clips for each of the two fingerprints.
  EXPECT_EQ(counted.made.load(), 4);
  EXPECT_EQ(next.read, 0);
  EXPECT_EQ(next.notes.size(), 1u) << "one line for both clips";
  EXPECT_EQ(StartUp("build 2").read, 2);
  EXPECT_EQ(StartUp("build 1").read, 0) << "the old build's files were replaced";
}

TEST_F(ClipCacheTest, AnUnwritableFolderStillGivesEveryClipWithOneLine) {
  fs::create_directories(root);
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user has.
  std::ofstream(root / "blocker") << "a file where the folder should be";
  for (int run = 0; run < 2; ++run) {
    const Start start = StartUpIn(root / "blocker" / "sounds");
    ASSERT_EQ(start.samples.size(), 2u);
    // Makes the clip directly from its recipe, with no maker or cache between, as the reference.
    EXPECT_EQ(start.samples.at("moan"), counted.library.Make("moan").samples);
    EXPECT_THAT(start.notes, ElementsAre(HasSubstr("cannot keep")));
  }
}

TEST_F(ClipCacheTest, FilesOfClipsNoLongerMadeAndLeftoversOfACrashAreRemoved) {
  StartUp();
  // Right ending, but no such clip in the library; the text file below has a foreign ending and
  // has to survive.
  std::ofstream(folder / "scream.clip") << "a clip the game no longer has";
  std::ofstream(folder / "drip.clip.tmp") << "half a file";
  std::ofstream(folder / "notes.txt") << "not the cache's";
  StartUp();
  EXPECT_FALSE(fs::exists(folder / "scream.clip"));
  EXPECT_FALSE(fs::exists(folder / "drip.clip.tmp"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / "drip.clip"));
  EXPECT_TRUE(fs::exists(folder / "moan.clip"));
}

TEST_F(ClipCacheTest, LinksInTheFolderAreReplacedNeverFollowed) {
  StartUp();
  const fs::path outside = root / "outside.txt";
  std::ofstream(outside) << "the player's own file";
  // Set to known rights, so that a change of rights made through the link would show at the end.
  fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::remove(folder / "drip.clip");
  fs::create_symlink(outside, folder / "drip.clip");
  fs::create_symlink(outside, folder / "drip.clip.tmp");  // the passing name of earlier builds
  // Opened to the group on purpose: the next start is expected to narrow the folder to its owner
  // again.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);

  const Start start = StartUp();
  EXPECT_EQ(start.read, 1) << "the link is not read as the clip";
  EXPECT_EQ(start.samples.at("drip"), counted.library.Make("drip").samples);
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
  EXPECT_EQ(fs::status(outside).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // symlink_status looks at the entry itself; plain status would follow a link and see a regular
  // file either way.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "drip.clip")));
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "drip.clip").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(StartUp().read, 2);
}

}  // namespace
