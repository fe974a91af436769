#include "content/sounds/GameSounds.h"

#include <string>

#include "content/sounds/Sounds.h"

namespace murk {
namespace {

// Full band for what has an edge; half for the soft, low and long sounds, which halves their cost.
constexpr int kSharp = 44100;
constexpr int kSoft = 22050;
// The startles: what the comfort setting caps.
constexpr auto kSudden = engine::ClipLibrary::Onset::Sudden;

}  // namespace

void AddGameSounds(engine::ClipLibrary& library) {
  using namespace sounds;
  for (int i = 1; i <= 4; ++i) {
    library.Add("footstep" + std::to_string(i), 0.4f, kSharp, [i](int rate) { return Footstep(i, rate); });
    library.Add("scared" + std::to_string(i), 1.5f, kSharp, [i](int rate) { return Gasp(i, rate); }, kSudden);
  }
  library.Add("scared5", 1.5f, kSoft, Heartbeat);
  library.Add("land", 0.7f, kSharp, Landing);
  for (int i = 1; i <= 3; ++i)
    library.Add("scary" + std::to_string(i), 3.0f, kSharp, [i](int rate) { return Scary(i, rate); }, kSudden);
  for (int i = 1; i <= 2; ++i)
    library.Add("death" + std::to_string(i), 2.5f, kSharp, [i](int rate) { return Death(i, rate); }, kSudden);
  // The exit's calls loop, each with its own period.
  library.Add("exitcall1", 6.0f, kSoft, [](int rate) { return HornCall(6.0f, rate); });
  library.Add("exitcall2", 4.5f, kSoft, [](int rate) { return BellCall(4.5f, rate); });
  library.Add("changeling", 4.0f, kSoft, [](int rate) { return Changeling(4.0f, rate); });
  library.Add("hum", 2.0f, kSoft, [](int rate) { return LightHum(2.0f, rate); });
  library.Add("hum_flicker", 3.0f, kSoft, [](int rate) { return FlickeringHum(3.0f, rate); });
  library.Add("menu_music", 32.0f, kSoft, [](int rate) { return MenuMusic(32.0f, rate); });
  library.Add("tutorial_music", 24.0f, kSoft, [](int rate) { return TutorialMusic(24.0f, rate); });
}

const engine::ClipLibrary& GameSounds() {
  static const engine::ClipLibrary library = [] {
    engine::ClipLibrary filled;
    AddGameSounds(filled);
    return filled;
  }();
  return library;
}

}  // namespace murk
