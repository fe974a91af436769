#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/input/InputFrame.h"

namespace murk {

// A number of the store as the run found it at its start (texts, the portal's session among them,
// are never kept in a replay).
struct StoredNumber {
  std::string key;
  bool isFloat = false;
  std::int32_t whole = 0;
  float fraction = 0;

  bool operator==(const StoredNumber&) const = default;
};

// The outcome a run reached: the file's own, or the one a verification reaches.
struct ReplayResult {
  bool won = false;
  float timeLeft = 0;
  std::int32_t score = 0;
  std::vector<std::string> trophies;  // the flags of the trophies the run earned, in table order

  bool operator==(const ReplayResult&) const = default;
};

// What a run needs to play out again the same way: where and how it started.
struct ReplayHeader {
  std::string build;      // the source revision and the kind of build that recorded it
  std::string scene;      // "Main", "Deaf" or "VR"
  std::string level;      // the level file played, by its name in levels/
  std::uint64_t levelHash = 0;
  std::uint8_t platform = 0;  // the PlatformKind the run was played on
  std::int32_t difficulty = 0;
  std::uint64_t seed = 0;     // the process's --seed, 0 without one (the random state below decides)
  std::string randomState;    // the random source as the scene was built
  engine::Clock::Moment clock{};
  std::vector<StoredNumber> store;
  std::vector<std::string> axes;     // the named input's axes and buttons, in the frames' order
  std::vector<std::string> buttons;
  bool developer = false;  // a developer command changed the run: it plays back, it never counts

  bool operator==(const ReplayHeader&) const = default;
};

// One frame: its real frame time, what the named input gave, the head, and the controls clicked
// by hand before it.
struct ReplayFrame {
  double seconds = 0;
  engine::InputFrame input;
  bool headMoved = false;
  glm::quat head{1, 0, 0, 0};
  bool headByHand = false;  // the console also turned the gaze's head object before the frame
  std::vector<std::string> clicks;  // object paths in the scene

  bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
  ReplayHeader header;
  ReplayResult result;
  std::vector<ReplayFrame> frames;

  bool operator==(const Replay&) const = default;
};

}  // namespace murk
