/*
 * Checks what the game's sounds are like to the ear, in two ways. The first tests step a game
 * inside the test process, render a slice of audio after each frame and judge the mean power and
 * left-right balance of the result. The last two start the executable, let it write a wave file or
 * fail to, and read its printed lines and the recording afterwards. Both ways share the same
 * loudness measure. Most checks are ratios between two recordings of one game, so they don't
 * depend on the absolute level of a clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioOutput.h"
#include "support/DeafRun.h"
#include "support/MainRun.h"

namespace {

constexpr int kRate = 44100;

// Power per channel, not amplitude. With left 1 and right 3 the balance is (3 - 1) / 4 = 0.5.
// Total silence gives 0 / 0, which is not a number and fails the comparisons made on it.
struct Loudness {
  double left = 0, right = 0;
  double both() const { return left + right; }
  double balance() const { return (right - left) / both(); }  // -1 all left .. 1 all right
};

// Mean squares of the two channels of interleaved stereo.
Loudness LoudnessOf(const std::vector<float>& stereo) {
  Loudness heard;
  // The samples go left, right, left, right; testing s + 1 keeps an odd last sample from being
  // read as half a pair.
  for (std::size_t s = 0; s + 1 < stereo.size(); s += 2) {
    heard.left += stereo[s] * stereo[s];
    heard.right += stereo[s + 1] * stereo[s + 1];
  }
  const double frames = static_cast<double>(stereo.size() / 2);
  heard.left /= frames, heard.right /= frames;
  return heard;
}

// The game's sounds, made once for every test here: making them is most of a test's time.
const engine::ClipLibrary& MadeGameSounds() {
  // A static local is built on the first call and lives to the end of the process, so the
  // reference stays valid for each test.
  static const engine::ClipLibrary made = [] {
    engine::ClipLibrary library;
    for (const std::string& name : murk::GameSounds().names()) {
      // The clip's function holds a share of the sound, which therefore outlives this loop, and it
      // returns the same samples whatever number it is asked with.
      const auto sound = std::make_shared<const engine::Sound>(murk::GameSounds().Make(name));
      library.Add(name, murk::GameSounds().Get(name).length, sound->sampleRate,
                  [sound](int) { return sound->samples; });
    }
    return library;
  }();
  return made;
}

// The game's own sounds through the loopback device: each frame mixes its own 1/60 s, so what is
// heard keeps in step with the headless frames. `Run` is the run scene's test helper.
template <class Run>
class RunSound {
 public:
  explicit RunSound(const std::vector<std::string>& before = {}) : run(before) {
    auto output = engine::OpenLoopbackAudioOutput(MadeGameSounds(), kRate, run.harness.game().engine().log());
    if (!output) throw std::runtime_error("OpenAL Soft offers no loopback device");
    // The plain pointer is taken before ownership moves to the game. It is good only while the
    // game keeps this output.
    loopback = output.get();
    run.harness.game().UseAudioOutput(std::move(output));
  }

  // Steps the game for the given time and measures only what was heard in that time. Calling it
  // and dropping the result is how the tests let game time pass.
  Loudness Listen(double seconds) {
    std::vector<float> mixed;
    // Adding 0.5 rounds to the nearest whole frame: 7.5 s is 450 frames and 0.2 s is 12.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      run.harness.game().StepFrame();
      // 44100 / 60 is exactly 735, so sixty frames render exactly one second and no drift builds
      // up.
      const std::vector<float> part = loopback->Render(kRate / 60);
      mixed.insert(mixed.end(), part.begin(), part.end());
    }
    return LoudnessOf(mixed);
  }

  Run run;
  engine::LoopbackAudioOutput* loopback = nullptr;
};
using GameSound = RunSound<murk::testing::MainRun>;
using DeafSound = RunSound<murk::testing::DeafRun>;

TEST(GameSound, TheExitIsHeardOnTheSideItStands) {
  struct Case {
    const char* what;
    float turn;  // degrees from facing the exit, positive to the right
    int side;    // -1 louder left, 1 louder right
  };
  for (const Case& c : {Case{"the exit on the player's left", 90, -1}, Case{"on the player's right", -90, 1}}) {
    SCOPED_TRACE(c.what);
    GameSound game({"prefs set Difficulty 2 int"});
    game.Listen(7.5);  // the exit stands and calls after 7 s
    ASSERT_TRUE(game.run.player().exit);
    game.run.harness.Run("teleport exit 4");
    const glm::vec3 toExit = game.run.player().exit->position() - game.run.object("Player").position();
    // A heading of 0 looks along -z and 90 along +x. An exit straight towards +x gives atan2(1, 0)
    // = 90 degrees; turning 90 further right looks along +z, which leaves the exit on the left.
    const float facing = glm::degrees(std::atan2(toExit.x, -toExit.z));
    game.run.harness.RunLine("look " + std::to_string(facing + c.turn) + " 0");
    const Loudness heard = game.Listen(6);  // one whole call with its pause
    ASSERT_GT(heard.both(), 1e-4);
    // Multiplying by the side lets one comparison serve both cases: a balance of -0.5 with side -1
    // becomes 0.5. A balance of 0.3 already means about 1.9 times the power in the louder ear.
    EXPECT_GT(heard.balance() * static_cast<double>(c.side), 0.3) << heard.left << " " << heard.right;
  }
}

TEST(GameSound, AScarySoundComesWithTheCreature) {
  GameSound game({"prefs set Difficulty 2 int"});
  // The first second is dropped, so the quiet level is taken from the second one, after the run
  // has started.
  game.Listen(1);
  const double before = game.Listen(1).both();
  game.run.harness.Run("spawn behind");
  const double with = game.Listen(1).both();
  ASSERT_TRUE(game.run.player().enemyAudioSource);
  const std::string scary = game.run.player().enemyAudioSource->history().at(0).clip;
  // Searching backwards from position 0 can only match at the start, so this tests for the prefix.
  EXPECT_EQ(scary.rfind("scary", 0), 0u) << scary;
  EXPECT_GT(with, 20 * before) << "the scare towers over the maze's hum";
}

TEST(GameSound, LeavingTheRunSilencesEverythingOfIt) {
  // With the music off the menu plays nothing itself, so a voice still playing there could only be
  // left over from the run.
  GameSound game({"prefs set Difficulty 2 int", "prefs set MusicDisabled 1 int"});
  game.Listen(7.5);
  game.run.harness.Run("spawn behind");
  const double during = game.Listen(0.5).both();
  ASSERT_GT(game.loopback->voicesPlaying(), 1) << "the exit's call, the scare and the lights' hum";
  game.run.harness.Run("scene Menu");
  const double after = game.Listen(1).both();
  EXPECT_EQ(game.loopback->voicesPlaying(), 0);
  // A limit relative to the earlier power: a millionth of it is 60 dB down.
  EXPECT_LT(after, 1e-6 * during);
}

// The guide figures' sound is the player's own: heard alike in both ears while one is near, gone
// when the player walks away from it.
TEST(GameSound, TheChangelingIsHeardInTheHeadWhileAGuideIsNear) {
  DeafSound game({"prefs set Difficulty 2 int", "prefs set MusicDisabled 1 int"});
  game.Listen(0.5);
  const murk::Deaf::GuideList& guides = *game.run.player().GuidesOf(0);
  ASSERT_FALSE(guides.empty());
  const std::string figure = guides[0]->name();
  game.run.harness.RunLine("teleport guide " + figure + " 4");
  // This level at distance 4 is the yardstick for both later checks: nearby must be over four
  // times as strong, and after going back it must be under twice as strong.
  const double far = game.Listen(1).both();
  game.run.harness.RunLine("teleport guide " + figure + " 1.2");
  // A short stretch is dropped after the move, so the change itself isn't part of the measurement.
  game.Listen(0.2);
  const Loudness near = game.Listen(1);
  EXPECT_GT(near.both(), 4 * far);
  EXPECT_NEAR(near.balance(), 0, 0.1);
  game.run.harness.RunLine("teleport guide " + figure + " 4");
  game.Listen(0.2);
  EXPECT_LT(game.Listen(1).both(), 2 * far);
}

TEST(GameSound, MenuMusicIsHeardAlikeInBothEars) {
  GameSound game;
  game.run.harness.Run("scene Menu");
  const Loudness heard = game.Listen(3);
  EXPECT_GT(heard.both(), 1e-4);
  EXPECT_NEAR(heard.balance(), 0, 0.05);
}

TEST(GameSound, EveryClipTheScenesNameIsAGameSound) {
  GameSound game({"prefs set Difficulty 2 int"});
  // Longer than the 7 s the exit needs before it calls, so its clip is asked for too.
  game.Listen(8);
  game.run.harness.Run("spawn behind");
  game.Listen(4);  // the scare, the strike from behind and the death
  const murk::Player& player = game.run.player();
  // The whole clip is compared with the library's entry of the same name, so a scene's clip that
  // differs from it in more than the name fails as well.
  for (const auto* list : {&player.scarySounds, &player.deathSounds, &player.scaredSounds, &player.exitSounds})
    for (const engine::Clip& clip : *list) EXPECT_EQ(murk::GameSounds().Get(clip.name), clip) << clip.name;
  for (const char* scene : {"scene Tutorial", "scene Menu"}) {
    game.run.harness.Run(scene);
    game.Listen(1);
    EXPECT_GT(game.loopback->voicesPlaying(), 0) << scene;
  }
  // Looks through everything printed since the game started, which also covers clips that were
  // played but are in none of the lists above.
  for (const std::string& line : game.run.harness.output())
    EXPECT_EQ(line.find("no clip named"), std::string::npos) << line;
}

// A 16-bit stereo wave file as the OpenAL Soft wave writer leaves it.
std::vector<float> ReadWave(const std::filesystem::path& path, int& channels) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Wave files store the low byte first: the bytes 44 AC in hex read as 0xAC44, which is 44100.
  // The casts to unsigned bytes keep a byte above 127 from turning negative and spoiling the upper
  // bits.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
  };
  channels = 0;
  std::vector<float> samples;
  // A file without the 12-byte header gives no samples and 0 channels, which the caller's checks
  // then fail on.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return samples;
  // Walks the chunks one after another, because others may stand before or between the two wanted
  // here. Each begins with a 4-byte name and a 4-byte size.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = u16(at + 4) | static_cast<std::size_t>(u16(at + 6)) << 16;
    const std::string id = bytes.substr(at, 4);
    // The channel count follows the 8-byte chunk header and the 2-byte format code, hence 10.
    if (id == "fmt ") channels = static_cast<int>(u16(at + 10));
    if (id == "data")
      for (std::size_t s = at + 8; s + 1 < bytes.size() && s < at + 8 + size; s += 2)
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(s))) / 32768.0f);
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return samples;
}

// Runs the executable to its end and returns its standard output line by line. Error output is
// dropped. A failing exit status marks the test as failed, yet the lines are still returned.
std::vector<std::string> RunGame(const std::string& arguments, const std::filesystem::path& dir) {
  const std::filesystem::path out = dir / "out.txt";
  const std::string command = std::string(MURK_EXECUTABLE) + " --headless --seed 1 --data-dir " +
                              (dir / "data").string() + " " + arguments + " > " + out.string() + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream file(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(GameSoundFile, TheWaveWriterRecordsTheMenuMusicInRealTime) {
  const auto dir = murk::testing::FreshTempDir("sound-file");
  const auto wave = dir / "menu.wav";
  // The clips are made on the side while the game runs, as long as that takes on a busy machine: the
  // recording that counts starts once they are all made.
  constexpr int kSeconds = 8;
  // The echoed word marks in the output where the wait ended, so the order of the printed lines
  // can be checked afterwards.
  const std::string script = " +\"scene Menu\" +\"audio wait 240\" +\"echo recording\" +\"run " +
                             std::to_string(kSeconds) + "\" +quit";
  const auto lines = RunGame("--audio-file " + wave.string() + script, dir);
  int channels = 0;
  const std::vector<float> samples = ReadWave(wave, channels);
  std::filesystem::remove_all(dir);
  const auto made = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find("audio: made") != std::string::npos; });
  const auto recording = std::find(lines.begin(), lines.end(), "recording");
  ASSERT_NE(recording, lines.end()) << "the wait for the clips failed";
  // If no such line was printed, `made` is the end of the list, which is not before `recording`,
  // so that fails too.
  EXPECT_LT(made, recording) << "the wait ended before every clip was made";
  ASSERT_EQ(channels, 2);
  const std::size_t second = 2 * kRate;
  // Two channels make 88200 samples a second, so 8 s with a tenth allowed for loss is 635040.
  // Passing this also guarantees the two seconds taken from the end below exist.
  ASSERT_GE(samples.size(), kSeconds * second * 9 / 10) << "as long as the game ran";
  // Only the end is measured, since the file also holds the time before the clips were ready.
  const Loudness heard = LoudnessOf({samples.end() - static_cast<long>(2 * second), samples.end()});
  EXPECT_GT(heard.both(), 1e-4);
  EXPECT_NEAR(heard.balance(), 0, 0.05);
}

TEST(GameSoundFile, AFileThatCannotBeWrittenLeavesTheGameSilentWithOneLine) {
  const auto dir = murk::testing::FreshTempDir("sound-bad-file");
  const auto lines =
      RunGame("--audio-file " + (dir / "no-such-folder" / "x.wav").string() + " +\"frames 3\" +quit", dir);
  std::filesystem::remove_all(dir);
  int about = 0;
  // Each match adds 1, and the total must be exactly one: neither silence about the failure nor a
  // repeated message passes.
  for (const std::string& line : lines) about += line.find("audio:") != std::string::npos;
  EXPECT_EQ(about, 1);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("silently") != std::string::npos; }));
}

}  // namespace
