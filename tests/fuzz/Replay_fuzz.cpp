// Fuzzes the replay reader, which a portal server will run on what players upload: any bytes, taken
// as a whole file and as the unpacked content of one, must give a replay within the reader's caps
// or a reason, never a crash or an allocation beyond the caps; a replay read writes back to itself.
// Build: see docs/REPLAY.md, "Reading hostile replays".
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

#include "progress/ReplayFile.h"

namespace {

void Require(bool promise) {
  if (!promise) __builtin_trap();
}

// The bytes as a replay file's packed content, behind a sound head.
std::vector<std::uint8_t> AsContent(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file = {'M', 'U', 'R', 'K', 'R', 'P', 'L', 0, murk::kReplayFormatVersion, 0};
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  uLongf packed = compressBound(static_cast<uLong>(size));
  file.resize(file.size() + packed);
  compress2(file.data() + 14, &packed, data, static_cast<uLong>(size), 1);
  file.resize(14 + packed);
  return file;
}

void Check(std::span<const std::uint8_t> bytes) {
  std::string problem;
  const std::optional<murk::Replay> replay = murk::DecodeReplay(bytes, problem);
  if (!replay) return Require(!problem.empty());
  Require(replay->frames.size() <= murk::kMaxReplayFrames);
  Require(replay->header.axes.size() <= 16 && replay->header.buttons.size() <= 16);
  const std::optional<murk::Replay> again = murk::DecodeReplay(murk::EncodeReplay(*replay), problem);
  Require(again && *again == *replay);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check({data, size});
  Check(AsContent(data, size));
  return 0;
}
