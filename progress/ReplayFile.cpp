/*
 * Turns a replay into a compact byte string and back, and reads and writes that string as a file.
 * Encoding runs header, result, frame count and frames through a Writer, compresses them with zlib
 * and puts a 14-byte head in front. Decoding checks the head, unpacks, then reads the same values
 * in the same order through a Reader, whose first failure sticks and turns the whole replay down
 * at the end. Each Put function and its Get partner must therefore list the same fields in the
 * same order. Frames hold only differences, so FrameWriter and FrameReader step through them from
 * the first on, keeping matching copies of the last frame.
 */
#include "progress/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include <zlib.h>

#include "engine/core/KeptFile.h"

namespace murk {
namespace {

constexpr char kMagic[8] = {'M', 'U', 'R', 'K', 'R', 'P', 'L', 0};
// The magic, two bytes of format version and four of unpacked size: 14 bytes, uncompressed, so a
// reader can turn a file down before unpacking it.
constexpr std::size_t kHeadBytes = sizeof kMagic + 2 + 4;
// These caps are applied while reading only. Whoever fills a Replay has to keep within them, or
// the bytes it encodes to will not decode.
constexpr std::size_t kMaxTextBytes = 4096;
constexpr std::size_t kMaxRandomStateBytes = 16384;
constexpr std::size_t kMaxStoredNumbers = 256;
// An axis takes two mask bits, so 16 axes fill a 32-bit mask exactly; raising this needs wider
// masks in both FrameWriter and FrameReader.
constexpr std::size_t kMaxNames = 16;  // axes, buttons: the frames' masks hold 32 bits
constexpr std::size_t kMaxTouches = 16;
constexpr std::size_t kMaxClicks = 8;
constexpr std::size_t kMaxTrophies = 32;
// Bounds a frame time in both directions: the writer looks for whole nanoseconds only up to it,
// and the reader turns down a longer frame.
constexpr double kLongestFrameSeconds = 1;  // the headless frame rate is 1 at least

// What changed in a frame, first in it (a varint: the rarer changes take a second byte).
enum FrameBits : std::uint32_t {
  kTimeKind = 3,  // 0 the last frame's, 1 whole nanoseconds (a delta), 2 the double itself
  kAxes = 1 << 2,
  kButtons = 1 << 3,
  kTouches = 1 << 4,
  kHead = 1 << 5,
  kScreen = 1 << 6,
  kClicks = 1 << 7,
  kHeadByHand = 1 << 8,
};

// Appends values to a growing buffer, low byte first, so the bytes don't depend on the machine's
// own byte order.
class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // Seven bits a byte, lowest first, the top bit telling that more follow. 300 becomes 0xAC 0x02:
  // its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 leaves 2. Values below 128 take
  // one byte.
  void Varint(std::uint64_t value) {
    while (value >= 0x80) {
      Byte(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<std::uint8_t>(value));
  }
  // Zigzag: the sign moves to the lowest bit so that small negative numbers stay short. 0, -1, 1,
  // -2 become 0, 1, 2, 3; without it, -1 would fill ten bytes.
  void Signed(std::int64_t value) {
    Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  // The bit pattern is copied, not rounded, so a finite value comes back exactly and a replayed
  // run gets the same numbers.
  void Float(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 4);
  }
  void Double(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 8);
  }
  void Text(const std::string& text) {
    Varint(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads what a Writer wrote; the first fault (past the end, a length beyond its cap, a value out
// of its range) stops every later read and is kept as the reason.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t Byte() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }
  std::uint64_t Fixed(int size) {
    // A failed read gives zero, here as in Byte, so the Get functions can run on without a check
    // after each value; their caller asks failed() once.
    if (!Need(static_cast<std::size_t>(size))) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes_[at_++]) << (8 * i);
    return value;
  }
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    // The shift runs 0, 7, up to 63, so a number has ten bytes at most; a tenth one that still
    // announces another is a failure. After an earlier failure Byte gives 0, which ends the loop
    // at once.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = Byte();
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
    Fail("a number runs on too long");
    return 0;
  }
  std::int64_t Signed() {
    // Undoes Writer::Signed: 3 gives 1 ^ -1, which is -2, and 2 gives 1 ^ 0, which is 1.
    const std::uint64_t zigzag = Varint();
    return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
  }
  // At most `cap`: a count or a length.
  std::size_t Count(std::size_t cap, const char* what) {
    const std::uint64_t count = Varint();
    // Compared before the narrowing to size_t and before a caller sizes a vector or string by it,
    // so a false count can't ask for more memory than its cap allows. A failure gives 0, an empty
    // list.
    if (count > cap) {
      Fail(std::string("too many ") + what);
      return 0;
    }
    return static_cast<std::size_t>(count);
  }
  float Float() {
    const auto bits = static_cast<std::uint32_t>(Fixed(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinity and NaN are turned down here, so the range checks further on deal with ordinary
    // numbers only.
    if (!std::isfinite(value)) Fail("a number is not finite");
    return value;
  }
  double Double() {
    const std::uint64_t bits = Fixed(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) Fail("a number is not finite");
    return value;
  }
  std::string Text(std::size_t cap = kMaxTextBytes) {
    const std::size_t size = Count(cap, "bytes in a text");
    // Count limits the length to the cap, and this limits it to the bytes really there. After a
    // failed Count the size is 0, but Need still says no.
    if (!Need(size)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return text;
  }
  // Keeps the first reason, since later ones are mostly its consequences, and jumps to the end.
  // That makes atEnd() true after a failure too, so ask failed() first.
  void Fail(std::string reason) {
    if (problem_.empty()) problem_ = std::move(reason);
    at_ = bytes_.size();
  }
  bool failed() const { return !problem_.empty(); }
  bool atEnd() const { return at_ == bytes_.size(); }
  const std::string& problem() const { return problem_; }

 private:
  bool Need(std::size_t size) {
    if (!problem_.empty()) return false;
    // Compares with what is left instead of adding to at_, since at_ + size could wrap around for
    // a huge size; at_ never passes the end, so the subtraction can't.
    if (bytes_.size() - at_ >= size) return true;
    Fail("the replay ends early");
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

void PutClock(Writer& out, const engine::Clock::Moment& clock) {
  out.Float(clock.frameTime);
  out.Float(clock.realFrameTime);
  out.Float(clock.savedFrameTime);
  out.Double(clock.gameClock);
  out.Double(clock.realClock);
  out.Double(clock.physicsDebt);
  out.Signed(clock.frameCount);
  out.Float(clock.timeScale);
  out.Float(clock.physicsStep);
  out.Signed(clock.maxPhysicsSteps);
}

engine::Clock::Moment GetClock(Reader& in) {
  engine::Clock::Moment clock{};
  clock.frameTime = in.Float();
  clock.realFrameTime = in.Float();
  clock.savedFrameTime = in.Float();
  clock.gameClock = in.Double();
  clock.realClock = in.Double();
  clock.physicsDebt = in.Double();
  const std::int64_t frames = in.Signed();
  clock.timeScale = in.Float();
  clock.physicsStep = in.Float();
  const std::int64_t steps = in.Signed();
  // Both counts are read as 64 bits and checked before they are narrowed. After an earlier failure
  // the values are zero and this check fails as well, which is harmless because Fail keeps the
  // first reason.
  if (frames < 0 || frames > (std::int64_t{1} << 40) || steps < 1 || steps > 1000 || clock.timeScale < 0 ||
      clock.timeScale > 100 || !(clock.physicsStep > 0))
    in.Fail("the clock is out of its range");
  clock.frameCount = static_cast<long>(frames);
  clock.maxPhysicsSteps = static_cast<int>(steps);
  return clock;
}

void PutNames(Writer& out, const std::vector<std::string>& names) {
  out.Varint(names.size());
  for (const std::string& name : names) out.Text(name);
}

std::vector<std::string> GetNames(Reader& in, std::size_t cap, const char* what) {
  // Count gives at most the cap, and 0 on failure, so the vector's size is settled before any name
  // is read.
  std::vector<std::string> names(in.Count(cap, what));
  for (std::string& name : names) name = in.Text();
  return names;
}

void PutHeader(Writer& out, const ReplayHeader& header) {
  out.Text(header.build);
  out.Text(header.scene);
  out.Text(header.level);
  out.Fixed(header.levelHash, 8);
  out.Byte(header.platform);
  out.Signed(header.difficulty);
  out.Fixed(header.seed, 8);
  out.Text(header.randomState);
  PutClock(out, header.clock);
  out.Varint(header.store.size());
  // Only the member that isFloat picks is written. The other one reads back as 0, so a
  // StoredNumber must leave it at 0 to compare equal after a round trip.
  for (const StoredNumber& number : header.store) {
    out.Text(number.key);
    out.Byte(number.isFloat ? 1 : 0);
    if (number.isFloat)
      out.Float(number.fraction);
    else
      out.Signed(number.whole);
  }
  PutNames(out, header.axes);
  PutNames(out, header.buttons);
  out.Byte(header.developer ? 1 : 0);
}

ReplayHeader GetHeader(Reader& in) {
  ReplayHeader header;
  header.build = in.Text();
  header.scene = in.Text();
  header.level = in.Text();
  header.levelHash = in.Fixed(8);
  header.platform = in.Byte();
  const std::int64_t difficulty = in.Signed();
  // A failure doesn't leave the function: the remaining fields read as zero or empty, and
  // DecodeReplay drops the whole header once it sees failed().
  if (difficulty < INT32_MIN || difficulty > INT32_MAX) in.Fail("the difficulty is out of range");
  header.difficulty = static_cast<std::int32_t>(difficulty);
  header.seed = in.Fixed(8);
  // The random state has a cap of its own, four times that of the other texts, so it must not fall
  // back on Text's default.
  header.randomState = in.Text(kMaxRandomStateBytes);
  header.clock = GetClock(in);
  header.store.resize(in.Count(kMaxStoredNumbers, "stored numbers"));
  for (StoredNumber& number : header.store) {
    number.key = in.Text();
    const std::uint8_t kind = in.Byte();
    // Flags and kinds are taken as exactly 0 or 1, so that a byte the writer never produces is
    // reported rather than read as yes.
    if (kind > 1) in.Fail("a stored number of no known kind");
    number.isFloat = kind == 1;
    if (number.isFloat) {
      number.fraction = in.Float();
    } else {
      const std::int64_t whole = in.Signed();
      if (whole < INT32_MIN || whole > INT32_MAX) in.Fail("a stored number is out of range");
      number.whole = static_cast<std::int32_t>(whole);
    }
  }
  header.axes = GetNames(in, kMaxNames, "axes");
  header.buttons = GetNames(in, kMaxNames, "buttons");
  const std::uint8_t developer = in.Byte();
  if (developer > 1) in.Fail("the developer mark is neither yes nor no");
  header.developer = developer == 1;
  return header;
}

void PutResult(Writer& out, const ReplayResult& result) {
  out.Byte(result.won ? 1 : 0);
  out.Float(result.timeLeft);
  out.Signed(result.score);
  PutNames(out, result.trophies);
}

ReplayResult GetResult(Reader& in) {
  ReplayResult result;
  const std::uint8_t won = in.Byte();
  if (won > 1) in.Fail("the result is neither won nor lost");
  result.won = won == 1;
  result.timeLeft = in.Float();
  const std::int64_t score = in.Signed();
  if (score < INT32_MIN || score > INT32_MAX) in.Fail("the score is out of range");
  result.score = static_cast<std::int32_t>(score);
  result.trophies = GetNames(in, kMaxTrophies, "trophies");
  return result;
}

// Whole nanoseconds the frame time is made of the way the window makes it, when it is.
std::optional<std::int64_t> WholeNanoseconds(double seconds) {
  // Written with a negation so that NaN is refused too; the upper bound keeps the product below
  // within 1e9.
  if (!(seconds >= 0) || seconds > kLongestFrameSeconds) return std::nullopt;
  const auto nanoseconds = static_cast<std::int64_t>(std::llround(seconds * 1e9));
  // The reader divides by 1e9 in the same way, so only a time that survives this round trip
  // exactly may go as nanoseconds. 0.016 does, as 16000000; 1.0 / 60 rounds to 16666667, which
  // gives back another double, so it is stored as the double itself.
  if (static_cast<double>(nanoseconds) / 1e9 != seconds) return std::nullopt;
  return nanoseconds;
}

// Touches aren't written as differences: a frame that has some lists each in full, and one without
// the bit has none.
void PutTouch(Writer& out, const engine::Touch& touch) {
  out.Signed(touch.id);
  out.Float(touch.position.x);
  out.Float(touch.position.y);
  out.Float(touch.delta.x);
  out.Float(touch.delta.y);
  out.Byte(static_cast<std::uint8_t>(touch.phase));
}

engine::Touch GetTouch(Reader& in) {
  engine::Touch touch;
  const std::int64_t id = in.Signed();
  if (id < INT32_MIN || id > INT32_MAX) in.Fail("a touch's id is out of range");
  touch.id = static_cast<int>(id);
  touch.position.x = in.Float();
  touch.position.y = in.Float();
  touch.delta.x = in.Float();
  touch.delta.y = in.Float();
  const std::uint8_t phase = in.Byte();
  // Checked against the last phase accepted before the cast; a phase added after Ended would be
  // refused until this changes.
  if (phase > static_cast<std::uint8_t>(engine::Touch::Phase::Ended)) in.Fail("a touch of no known phase");
  touch.phase = static_cast<engine::Touch::Phase>(phase);
  return touch;
}

// Each frame is written as what changed since the one before it.
class FrameWriter {
 public:
  explicit FrameWriter(Writer& out) : out_(out) {}

  void Put(const ReplayFrame& frame) {
    std::uint32_t bits = 0;
    const std::optional<std::int64_t> nanoseconds = WholeNanoseconds(frame.seconds);
    // An unchanged time costs nothing. Frames of 16, 16 and 17 ms write 16000000, nothing, then
    // 1000000. The first frame has no predecessor, so its time and screen are written whatever
    // they are.
    if (frame.seconds != last_.seconds || first_) bits |= nanoseconds ? 1 : 2;
    const std::uint32_t axisMask = AxisMask(frame.input);
    if (axisMask) bits |= kAxes;
    const std::uint32_t buttons = ButtonMask(frame.input);
    if (buttons != lastButtons_) bits |= kButtons;
    if (!frame.input.touches.empty()) bits |= kTouches;
    if (frame.headMoved) bits |= kHead;
    if (frame.input.screen != last_.input.screen || first_) bits |= kScreen;
    if (!frame.clicks.empty()) bits |= kClicks;
    // A head turned by hand brings its rotation along even when headMoved is false; such a frame
    // reads back with headMoved true.
    if (frame.headByHand) bits |= kHeadByHand | kHead;
    // The bits come first because they tell the reader which parts follow. The parts then keep a
    // fixed order: time, axes, buttons, touches, head, screen, clicks.
    out_.Varint(bits);
    if ((bits & kTimeKind) == 1) out_.Signed(*nanoseconds - lastNanoseconds_);
    if ((bits & kTimeKind) == 2) out_.Double(frame.seconds);
    // A time written as a double leaves the base alone, and FrameReader does the same. After 16
    // ms, 1.0 / 60 and 17 ms the last delta is therefore still 1000000, counted from the 16 ms.
    if (nanoseconds) lastNanoseconds_ = *nanoseconds;
    if (bits & kAxes) PutAxes(frame.input, axisMask);
    if (bits & kButtons) out_.Varint(buttons);
    if (bits & kTouches) {
      out_.Varint(frame.input.touches.size());
      for (const engine::Touch& touch : frame.input.touches) PutTouch(out_, touch);
    }
    if (bits & kHead) {
      for (int i = 0; i < 4; ++i) out_.Float(frame.head[i]);
    }
    if (bits & kScreen) {
      out_.Float(frame.input.screen.x);
      out_.Float(frame.input.screen.y);
    }
    if (bits & kClicks) PutNames(out_, frame.clicks);
    last_ = frame;
    lastButtons_ = buttons;
    first_ = false;
  }

 private:
  // Two bits an axis: its value changed; its raw reading is not its value.
  std::uint32_t AxisMask(const engine::InputFrame& input) const {
    // For axis 1, a new value sets bit 2 and a differing raw sets bit 3, so both give 12. The raw
    // bit compares with this frame's value, not with the last raw, so it is set again in every
    // frame where the two differ.
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < input.axes.size(); ++i) {
      const engine::AxisReading before = i < last_.input.axes.size() ? last_.input.axes[i] : engine::AxisReading{};
      if (input.axes[i].value != before.value) mask |= 1u << (2 * i);
      if (input.axes[i].raw != input.axes[i].value) mask |= 2u << (2 * i);
    }
    return mask;
  }

  void PutAxes(const engine::InputFrame& input, std::uint32_t mask) {
    // The mask goes out first, then for each axis its value before its raw, the order
    // FrameReader::GetAxes takes them in.
    out_.Varint(mask);
    for (std::size_t i = 0; i < input.axes.size(); ++i) {
      if (mask & (1u << (2 * i))) out_.Float(input.axes[i].value);
      if (mask & (2u << (2 * i))) out_.Float(input.axes[i].raw);
    }
  }

  static std::uint32_t ButtonMask(const engine::InputFrame& input) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < input.buttons.size(); ++i)
      if (input.buttons[i]) mask |= 1u << i;
    return mask;
  }

  Writer& out_;
  ReplayFrame last_;
  std::int64_t lastNanoseconds_ = 0;
  // Starts at 0, no button held, as FrameReader's buttons do; a first frame without buttons thus
  // needs no button bit.
  std::uint32_t lastButtons_ = 0;
  bool first_ = true;
};

// Rebuilds the frames by laying each one's changes over a copy of the one before, so frames can't
// be skipped or read out of order.
class FrameReader {
 public:
  // The sizes come from the header's names, since frames don't repeat them. Recorded frames must
  // hold as many axes and buttons as the header names, in that order.
  FrameReader(Reader& in, std::size_t axes, std::size_t buttons) : in_(in) {
    last_.input.axes.resize(axes);
    last_.input.buttons.resize(buttons);
  }

  ReplayFrame Get() {
    // Time, axis values, buttons and screen carry over until a change is given; head, touches and
    // clicks belong to one frame and are reset.
    ReplayFrame frame = last_;
    frame.headMoved = frame.headByHand = false;
    frame.head = glm::quat(1, 0, 0, 0);  // a frame holds the head only when it moved
    frame.input.touches.clear();
    frame.clicks.clear();
    rawDiffers_ = 0;
    const std::uint64_t bits = in_.Varint();
    // Nine bits have a meaning, 0 to 8. A higher one would announce data this reader can't skip.
    if (bits >> 9) in_.Fail("a frame holds changes of no known kind");
    GetTime(static_cast<int>(bits & kTimeKind), frame);
    if (bits & kAxes) GetAxes(frame.input);
    // Runs even when no axis changed, because the copied raw may be out of date. If a frame has
    // value 0.5 and raw 1, and the next has 0.5 for both, the second writes no axis bits; only
    // this step brings raw back to 0.5.
    for (engine::AxisReading& axis : frame.input.axes)
      if (!(rawDiffers_ & (1u << (&axis - frame.input.axes.data())))) axis.raw = axis.value;
    if (bits & kButtons) GetButtons(frame.input);
    if (bits & kTouches) {
      frame.input.touches.resize(in_.Count(kMaxTouches, "touches"));
      for (engine::Touch& touch : frame.input.touches) touch = GetTouch(in_);
    }
    if (bits & kHead) {
      frame.headMoved = true;
      for (int i = 0; i < 4; ++i) frame.head[i] = in_.Float();
    }
    if (bits & kScreen) {
      frame.input.screen.x = in_.Float();
      frame.input.screen.y = in_.Float();
    }
    if (bits & kClicks) frame.clicks = GetNames(in_, kMaxClicks, "clicks");
    frame.headByHand = (bits & kHeadByHand) != 0;
    last_ = frame;
    return frame;
  }

 private:
  void GetTime(int kind, ReplayFrame& frame) {
    if (kind == 1) {
      nanoseconds_ += in_.Signed();
      frame.seconds = static_cast<double>(nanoseconds_) / 1e9;
    } else if (kind == 2) {
      frame.seconds = in_.Double();
      // Moves the delta base exactly when FrameWriter does; if the two bases drifted apart, each
      // later delta would give a wrong time.
      if (const std::optional<std::int64_t> whole = WholeNanoseconds(frame.seconds)) nanoseconds_ = *whole;
    } else if (kind == 3) {
      in_.Fail("a frame time of no known kind");
    }
    if (!(frame.seconds >= 0 && frame.seconds <= kLongestFrameSeconds)) in_.Fail("a frame time is out of range");
  }

  void GetAxes(engine::InputFrame& input) {
    const std::uint64_t mask = in_.Varint();
    // With two axes the mask may reach 15; 16 would name a third. The mask is 64 bits wide here,
    // so the shift by 32 that 16 axes need is well defined.
    if (mask >> (2 * input.axes.size())) return in_.Fail("a frame names axes the replay does not have");
    for (std::size_t i = 0; i < input.axes.size(); ++i) {
      if (mask & (1u << (2 * i))) input.axes[i].value = in_.Float();
      if (mask & (2u << (2 * i))) {
        input.axes[i].raw = in_.Float();
        // Tells Get to keep this raw instead of setting it to the axis's value.
        rawDiffers_ |= 1u << i;
      }
    }
  }

  void GetButtons(engine::InputFrame& input) {
    const std::uint64_t mask = in_.Varint();
    // Three buttons allow masks up to 7; a bit beyond them is refused before a button changes.
    if (mask >> input.buttons.size()) return in_.Fail("a frame names buttons the replay does not have");
    for (std::size_t i = 0; i < input.buttons.size(); ++i) input.buttons[i] = (mask >> i) & 1;
  }

  Reader& in_;
  ReplayFrame last_;
  std::int64_t nanoseconds_ = 0;
  std::uint32_t rawDiffers_ = 0;
};

std::vector<std::uint8_t> Payload(const Replay& replay) {
  Writer out;
  PutHeader(out, replay.header);
  PutResult(out, replay.result);
  // The count stands before the frames because nothing marks the end of the last one.
  out.Varint(replay.frames.size());
  FrameWriter frames(out);
  for (const ReplayFrame& frame : replay.frames) frames.Put(frame);
  return std::move(out.bytes());
}

std::optional<std::vector<std::uint8_t>> Unpacked(std::span<const std::uint8_t> packed, std::size_t size,
                                                  std::string& problem) {
  std::vector<std::uint8_t> payload(size);
  uLongf unpacked = static_cast<uLongf>(size);
  uLong taken = static_cast<uLong>(packed.size());
  const int result = uncompress2(payload.data(), &unpacked, packed.data(), &taken);
  // The stream must fill the promised size exactly and use up the packed bytes: a shorter result,
  // or bytes after the stream's end, counts as damage just as a zlib error does.
  if (result != Z_OK || unpacked != size || taken != packed.size()) {
    problem = "the replay's compressed frames are damaged";
    return std::nullopt;
  }
  return payload;
}

}  // namespace

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
  const std::vector<std::uint8_t> payload = Payload(replay);
  // Goes in as the room zlib may need at worst and comes out of compress2 as the length used, to
  // which the file is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
  std::vector<std::uint8_t> file(kHeadBytes + packedSize);
  std::memcpy(file.data(), kMagic, sizeof kMagic);
  Writer head;
  head.Fixed(kReplayFormatVersion, 2);
  head.Fixed(payload.size(), 4);
  std::memcpy(file.data() + sizeof kMagic, head.bytes().data(), head.bytes().size());
  compress2(file.data() + kHeadBytes, &packedSize, payload.data(), static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION);
  file.resize(kHeadBytes + packedSize);
  return file;
}

std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::string& problem) {
  // The comma sets the reason and then returns nothing, a pattern used for the early refusals
  // here. The size is checked first, before any of the bytes are looked at.
  if (bytes.size() > kMaxReplayFileBytes) return problem = "the replay is larger than any replay", std::nullopt;
  if (bytes.size() < kHeadBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return problem = "not a replay", std::nullopt;
  Reader head(bytes.subspan(sizeof kMagic, kHeadBytes - sizeof kMagic));
  const auto version = static_cast<std::uint16_t>(head.Fixed(2));
  const auto size = static_cast<std::size_t>(head.Fixed(4));
  // Checked before the size and the payload, so that a replay of another format is named as such
  // and not called damaged.
  if (version != kReplayFormatVersion)
    return problem = "a replay of format " + std::to_string(version) + ", not " + std::to_string(kReplayFormatVersion),
           std::nullopt;
  // The size is only the file's claim, and Unpacked allocates that much at once, so it is limited
  // beforehand.
  if (size > kMaxReplayPayloadBytes) return problem = "the replay unpacks larger than any replay", std::nullopt;
  const std::optional<std::vector<std::uint8_t>> payload = Unpacked(bytes.subspan(kHeadBytes), size, problem);
  if (!payload) return std::nullopt;
  Reader in(*payload);
  Replay replay;
  replay.header = GetHeader(in);
  replay.result = GetResult(in);
  const std::size_t frames = in.Count(kMaxReplayFrames, "frames");
  // Each frame takes a byte at least: a count beyond the bytes left is a lie told before any is read.
  if (frames > payload->size()) in.Fail("more frames than the replay has bytes");
  replay.frames.reserve(in.failed() ? 0 : frames);
  FrameReader reader(in, replay.header.axes.size(), replay.header.buttons.size());
  // Stops at the first failure; otherwise a false count would go on adding frames made of zeros.
  for (std::size_t i = 0; i < frames && !in.failed(); ++i) replay.frames.push_back(reader.Get());
  // A sound replay is used up to its last byte; leftovers mean that the count and the frames
  // disagree.
  if (!in.failed() && !in.atEnd()) in.Fail("bytes follow the last frame");
  if (in.failed()) return problem = in.problem(), std::nullopt;
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return problem = "cannot read " + file.string(), std::nullopt;
  // Read in pieces up to one byte past the cap, so neither a large file nor one still growing is taken whole.
  std::vector<std::uint8_t> bytes;
  char piece[65536];
  // A file of exactly the cap gets one more pass that adds nothing, and is accepted. A longer one
  // ends up past the cap by one piece at most, and DecodeReplay refuses it. A read error ends the
  // loop as the end of the file does, leaving what was read to be judged there.
  while (in && bytes.size() <= kMaxReplayFileBytes) {
    in.read(piece, sizeof piece);
    bytes.insert(bytes.end(), piece, piece + in.gcount());
  }
  return DecodeReplay(bytes, problem);
}

std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay) {
  // Encoded in full before the file work begins, so the callback only has finished bytes to put
  // out.
  const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
  return engine::WriteKeptFile(file.parent_path(), file,
                               [&bytes](std::FILE* out) { engine::PutBytes(out, bytes.data(), bytes.size()); });
}

}  // namespace murk
