/*
 * Checks that pictures kept on disk come back exactly as made, and that files which are damaged or
 * from another build are made again and replaced. Each simulated start builds a new maker and
 * cache over the same folder, while one counter in the fixture lives through all of them. A rise
 * in that counter between starts therefore means a picture was made rather than read.
 */
#include "engine/render/PictureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "engine/render/PictureMaker.h"

namespace {

namespace fs = std::filesystem;

// Two pictures whose recipes count how often they are made.
struct Counted {
  // Atomic, so the count stays right even if recipes run on several threads.
  std::atomic<int> made = 0;

  engine::TextureData Make(int seed) {
    ++made;
    // Only seed 1 sets the repeat flag, so a cache that lost the flag would be caught on one of
    // the two pictures.
    engine::TextureData picture(16, 8, seed == 1);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return picture;
  }
  // The recipes capture this object, so it has to outlive the maker that runs them.
  std::vector<std::pair<std::string, engine::PictureMaker::Recipe>> Recipes() {
    return {{"surface:carpet", [this] { return std::optional(Make(1)); }},
            {"screen:eye", [this] { return std::optional(Make(2)); }}};
  }
};

// What one start of a cached maker handed over.
struct Start {
  std::map<std::string, engine::TextureData> pictures;
  std::vector<std::string> notes;
};

class PictureCacheTest : public ::testing::Test {
 protected:
  ~PictureCacheTest() override {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Every picture through a maker keeping them in the folder; the maker is gone (and done) on return.
  Start StartUp(const std::string& fingerprint = "build 1") {
    Start start;
    {
      engine::PictureMaker maker(counted.Recipes(), std::make_unique<engine::PictureCache>(folder, fingerprint));
      for (const char* name : {"surface:carpet", "screen:eye"}) start.pictures[name] = *maker.Get(name);
      // Taken after both pictures have been fetched, so notes about either are included.
      start.notes = maker.TakeNotes();
    }
    return start;
  }

  // The random part keeps runs on the same machine out of each other's folders. This must be
  // declared before `folder`, which is built from it.
  const fs::path root = fs::temp_directory_path() / ("murk-picture-cache-" + std::to_string(std::random_device()()));
  const fs::path folder = root / "cache" / "pictures";  // made by the first write
  Counted counted;
};

bool Same(const engine::TextureData& a, const engine::TextureData& b) {
  return a.width == b.width && a.height == b.height && a.repeats == b.repeats && a.rgba == b.rgba;
}

TEST_F(PictureCacheTest, AWarmCacheGivesWhatMakingGivesWithoutMaking) {
  const Start cold = StartUp();
  EXPECT_EQ(counted.made.load(), 2);
  EXPECT_TRUE(cold.notes.empty());
  const Start warm = StartUp();
  EXPECT_EQ(counted.made.load(), 2) << "nothing made again";
  EXPECT_TRUE(warm.notes.empty());
  for (const char* name : {"surface:carpet", "screen:eye"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Same(warm.pictures.at(name), cold.pictures.at(name)));
  }
  EXPECT_FALSE(warm.pictures.at("screen:eye").repeats) << "kept as made";
}

TEST_F(PictureCacheTest, ADamagedOrForeignFileIsMadeAfreshAndWrittenOver) {
  // The file is named after the picture, with the colon turned into an underscore.
  const fs::path carpet = folder / "surface_carpet.picture";
  const auto flipLastByte = [&] {
    std::fstream file(carpet, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(-1, std::ios::end);
    const char byte = static_cast<char>(file.get() ^ 1);
    // Reading moved the position past the byte, so it is set back to overwrite that byte; a file
    // stream also needs a seek between reading and writing.
    file.seekp(-1, std::ios::end);
    file.put(byte);
  };
  const auto sayingItIsHuge = [&] {  // the width field, after the magic, the version and the checksum
    std::fstream file(carpet, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(20);
    // The picture made is 16 wide. The file's length stays the same, so the claimed size no longer
    // fits what it holds.
    const std::uint32_t width = 8000;
    file.write(reinterpret_cast<const char*>(&width), sizeof width);
  };
  // Each damage starts from a good carpet file, because the second start of the previous round has
  // rewritten it. The copied screen file is well formed in itself, so only noticing that it holds
  // a different picture can rule it out.
  const std::vector<std::pair<std::string, std::function<void()>>> damages = {
      {"a pixel's bit flipped", flipLastByte},
      {"cut short", [&] { fs::resize_file(carpet, fs::file_size(carpet) - 5); }},
      {"too long", [&] { std::ofstream(carpet, std::ios::binary | std::ios::app) << "xyz"; }},
      {"a size it does not hold", sayingItIsHuge},
      {"another picture's file",
       [&] { fs::copy_file(folder / "screen_eye.picture", carpet, fs::copy_options::overwrite_existing); }},
      {"not a picture file", [&] { std::ofstream(carpet, std::ios::binary | std::ios::trunc) << std::string(900, 'a'); }},
  };
  // This first start fills the folder and gives the reference picture; the count is 2 afterwards.
  const engine::TextureData carpetMade = StartUp().pictures.at("surface:carpet");
  int expectedMakes = counted.made.load();
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    damage();
    const Start damaged = StartUp();
    EXPECT_EQ(counted.made.load(), ++expectedMakes) << "the bad picture alone is made again";
    EXPECT_TRUE(Same(damaged.pictures.at("surface:carpet"), carpetMade));
    // Exactly one note, naming the damaged file; the intact picture adds none.
    EXPECT_THAT(damaged.notes, ::testing::ElementsAre(::testing::HasSubstr("surface_carpet")));
    StartUp();
    EXPECT_EQ(counted.made.load(), expectedMakes) << "and written over, so the next start reads it";
  }
}

TEST_F(PictureCacheTest, AnotherBuildsPicturesAreMadeAfreshWithOneLine) {
  StartUp("build 1");
  const Start next = StartUp("build 2");
  // Two made by each build: a different fingerprint makes both stored pictures unusable.
  EXPECT_EQ(counted.made.load(), 4);
  EXPECT_EQ(next.notes.size(), 1u) << "one line for both pictures";
  StartUp("build 2");
  // The files now carry the second fingerprint, so a repeated start with it makes nothing.
  EXPECT_EQ(counted.made.load(), 4);
}

}  // namespace
