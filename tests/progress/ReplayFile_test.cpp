/*
 * Checks the replay format by writing a replay, reading it back and comparing, then by handing the
 * reader damaged files. SomeReplay supplies a short replay touching many fields. PayloadOf unpacks
 * a written file and Packed wraps a payload up again, so a test can alter the content and still
 * present a sound container. The reader must answer damage with no replay and a problem text,
 * which the table of damages matches by fragment.
 */
#include "progress/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>
#include <zlib.h>

namespace murk {
namespace {

// Gives the fields distinct values where it can, so a reader that swaps or drops one fails the
// comparison. The four axes and three buttons named here must match the sizes in Idle.
ReplayHeader SomeHeader() {
  ReplayHeader header;
  header.build = "0123456789ab desktop";
  header.scene = "Main";
  header.level = "open_room";
  header.levelHash = 0x1234567890abcdefull;
  header.platform = 2;
  header.difficulty = 3;
  header.seed = 11;
  header.randomState = "1 2 3 4";
  header.clock = {0.016f, 0.016f, 0, 12.5, 12.5, 0.004, 750, 1, 0.02f, 8};
  // One setting holds a whole number and one a float, so both kinds pass through the file.
  header.store = {{"Difficulty", false, 3, 0}, {"FieldOfView", true, 0, 75.5f}};
  header.axes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
  header.buttons = {"Run", "Pause", "Submit"};
  return header;
}

// Sized for the header's four axes and three buttons; the tests index into these vectors without
// resizing them.
engine::InputFrame Idle() {
  engine::InputFrame input;
  input.axes.resize(4);
  input.buttons.resize(3);
  return input;
}

// Every kind of change a frame can hold, frame times of the headless and of the window's kind.
Replay SomeReplay() {
  Replay replay{SomeHeader(), {true, 212.5f, 425000, {"LightSleep"}}, {}};
  for (int i = 0; i < 40; ++i) {
    ReplayFrame frame;
    // 1.0 / 60 is no whole number of nanoseconds, while the later frames are: frame 20 lasts
    // 16,619,940 ns. Both must come back as exactly the same double, since replays are compared
    // with ==.
    frame.seconds = i < 20 ? 1.0 / 60 : static_cast<double>(16'600'000 + 997 * i) / 1e9;
    frame.input = Idle();
    // The smoothed value climbs to 1 at frame 10 while the raw one jumps to 1 at frame 4, so the
    // two can't be stored as one.
    frame.input.axes[1] = {std::min(1.0f, 0.1f * static_cast<float>(i)), i > 3 ? 1.0f : 0.0f};
    frame.input.axes[2].value = frame.input.axes[2].raw = (i % 3) * 0.2f;
    frame.input.buttons[0] = i > 10 && i < 30;
    if (i % 7 == 0) frame.input.touches.push_back({i, {100.5f, 200}, {1, -2}, engine::Touch::Phase::Moved});
    frame.headMoved = i % 5 == 0;
    if (frame.headMoved) frame.head = glm::angleAxis(0.01f * static_cast<float>(i), glm::vec3(0, 1, 0));
    // Frame 15 is also a multiple of 5, so the head moves in the same frame that it is turned by
    // hand.
    frame.headByHand = i == 15;
    if (i == 33) frame.input.screen = {1280, 720};
    if (i == 12) frame.clicks = {"Hud/PausePanel/resumeButton"};
    replay.frames.push_back(frame);
  }
  return replay;
}

std::optional<Replay> Decoded(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  return DecodeReplay(bytes, problem);
}

TEST(ReplayFileTest, AReplayReadsBackAsItWasWritten) {
  const Replay replay = SomeReplay();
  std::string problem;
  const std::optional<Replay> read = Decoded(EncodeReplay(replay), problem);
  // The assertion ends the test here on a refusal, so the optional is never dereferenced empty.
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, replay);
}

// A run of 600 s at 60 frames a second, looking around with the mouse all the while, on a window's
// uneven frame times, with a finger down now and then: it stays under 256 KiB.
TEST(ReplayFileTest, ALongRunLookedAroundAllTheWayStaysSmall) {
  Replay replay{SomeHeader(), {}, {}};
  // A fixed seed repeats the same draws on every run with the same standard library, so the size
  // doesn't vary from run to run.
  std::mt19937 draws(7);
  std::uniform_int_distribution<int> pixels(-12, 12), jitter(-400'000, 400'000);
  // 36,000 frames in 262,144 bytes leave about 7.2 bytes a frame after compression.
  for (int i = 0; i < 600 * 60; ++i) {
    ReplayFrame frame;
    frame.seconds = static_cast<double>(16'666'667 + jitter(draws)) / 1e9;
    frame.input = Idle();
    frame.input.axes[1] = {1, 1};
    frame.input.axes[2].value = frame.input.axes[2].raw = 0.2f * static_cast<float>(pixels(draws));
    // The division is between integers and drops the fraction, so -12 to 12 becomes -3 to 3:
    // vertical movement is smaller and more often zero.
    frame.input.axes[3].value = frame.input.axes[3].raw = 0.2f * static_cast<float>(pixels(draws) / 4);
    frame.input.buttons[0] = (i / 300) % 2;
    // The finger is down for 120 frames in each 1,200, that is 2 seconds in every 20, and moves
    // one unit a frame.
    if ((i / 120) % 10 == 0) frame.input.touches.push_back({1, {300, 200 + (i % 120)}, {0, 1}, engine::Touch::Phase::Moved});
    replay.frames.push_back(frame);
  }
  const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
  EXPECT_LT(bytes.size(), 256u * 1024) << bytes.size() << " bytes";
  std::string problem;
  const std::optional<Replay> read = Decoded(bytes, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->frames, replay.frames);
}

// Builds a file around any payload: eight bytes of signature, two of version, four of unpacked
// size, then the zlib stream from byte 14. Numbers go low byte first. It must stay in step with
// the real writer, or the damage tests would be refused for the wrong reason.
std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& payload, std::uint16_t version = kReplayFormatVersion) {
  std::vector<std::uint8_t> file = {'M', 'U', 'R', 'K', 'R', 'P', 'L', 0, static_cast<std::uint8_t>(version),
                                    static_cast<std::uint8_t>(version >> 8)};
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(payload.size() >> (8 * i)));
  // compressBound gives the worst case; compress2 then lowers size to what it wrote, and only that
  // many bytes are appended.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  std::vector<std::uint8_t> packed(size);
  compress2(packed.data(), &size, payload.data(), static_cast<uLong>(payload.size()), 9);
  file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
  return file;
}

// The inverse of Packed, for sound files only: it trusts the size in bytes 10 to 13 and checks no
// result.
std::vector<std::uint8_t> PayloadOf(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> payload(file[10] | file[11] << 8 | file[12] << 16 | file[13] << 24);
  uLongf size = static_cast<uLongf>(payload.size());
  uncompress(payload.data(), &size, file.data() + 14, static_cast<uLong>(file.size() - 14));
  return payload;
}

// One way to spoil a sound file, with a fragment that the reader's problem text must contain.
// Rewording a message in the reader can therefore fail the test here.
struct Damage {
  const char* name;
  std::vector<std::uint8_t> (*make)(const std::vector<std::uint8_t>& file);
  const char* reason;
};

const Damage kDamages[] = {
    {"empty", [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; }, "not a replay"},
    {"another file", [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>(64, 'x'); }, "not a replay"},
    {"cut in its head", [](const std::vector<std::uint8_t>& file) { return std::vector(file.begin(), file.begin() + 12); },
     "not a replay"},
    {"cut in its frames",
     [](const std::vector<std::uint8_t>& file) { return std::vector(file.begin(), file.end() - 9); }, "damaged"},
    {"another version", [](const std::vector<std::uint8_t>& file) { return Packed(PayloadOf(file), 9); }, "format 9"},
    {"a payload size that lies",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> lied = file;
       // Flipping the lowest bit puts the stated size off by one, while the packed stream stays
       // intact.
       lied[10] ^= 1;
       return lied;
     },
     "damaged"},
    {"a payload beyond every replay",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> lied = file;
       // As the highest size byte, 0x7f claims at least 2,130,706,432 bytes, which must be refused
       // by its number.
       lied[13] = 0x7f;
       return lied;
     },
     "unpacks larger"},
    {"frames cut off",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> payload = PayloadOf(file);
       // The shortened payload is packed again with its true size, so unpacking succeeds and the
       // frame reader itself meets the end.
       payload.resize(payload.size() - 5);
       return Packed(payload);
     },
     "ends early"},
    {"bytes after the frames",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> payload = PayloadOf(file);
       payload.push_back(0);
       return Packed(payload);
     },
     "bytes follow"},
    {"a text claiming a gigabyte",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> payload = PayloadOf(file);
       // Seven bits a byte, low group first, the high bit meaning that more follow: the last byte
       // gives 4 << 28.
       const std::vector<std::uint8_t> huge = {0x80, 0x80, 0x80, 0x80, 0x04};  // 2^30
       // The build text has 20 characters, so its length fits in a single byte.
       payload.erase(payload.begin());  // the build's length, a byte
       payload.insert(payload.begin(), huge.begin(), huge.end());
       return Packed(payload);
     },
     "too many bytes"},
    {"a larger file than any replay",
     [](const std::vector<std::uint8_t>& file) {
       std::vector<std::uint8_t> big = file;
       big.resize(kMaxReplayFileBytes + 1);
       return big;
     },
     "larger than any"},
};

TEST(ReplayFileTest, DamagedAndForgedFilesAreRefusedWithTheirReason) {
  const std::vector<std::uint8_t> file = EncodeReplay(SomeReplay());
  for (const Damage& damage : kDamages) {
    // Declared inside the loop so that one entry's message can't satisfy the next.
    std::string problem;
    EXPECT_FALSE(Decoded(damage.make(file), problem)) << damage.name;
    EXPECT_NE(problem.find(damage.reason), std::string::npos) << damage.name << ": " << problem;
  }
}

// Whatever single byte of the unpacked replay is changed, the reader answers without a fault (the
// sanitizers' build would stop on one), and a replay it accepts holds no count beyond its caps.
TEST(ReplayFileTest, AnyByteOfTheContentChangedIsReadSafely) {
  const std::vector<std::uint8_t> payload = PayloadOf(EncodeReplay(SomeReplay()));
  int refused = 0;
  for (std::size_t at = 0; at < payload.size(); ++at) {
    // The lowest bit, the highest bit (which marks a continued number) and all eight bits at once.
    for (std::uint8_t flip : {0x01, 0x80, 0xff}) {
      std::vector<std::uint8_t> changed = payload;
      changed[at] ^= flip;
      std::string problem;
      // Packing the changed bytes anew gives them a matching zlib checksum, so each change reaches
      // the replay parser instead of being stopped at unpacking.
      const std::optional<Replay> read = DecodeReplay(Packed(changed), problem);
      refused += !read;
      if (read) {
        EXPECT_LE(read->frames.size(), kMaxReplayFrames);
      }
    }
  }
  // Some changes only yield another valid replay, so refusals are counted rather than expected
  // each time; none at all would mean the reader checks nothing.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace murk
