#pragma once

namespace murk {

class Application;
class KeptRuns;
class Portal;
class Prefs;
class VrDisplay;
class WebClient;

// The narrow door between the game and everything outside its scenes. The game is handed one Host
// at start-up and reaches the outside only through it; tests and the headless mode swap what stands behind.
struct Host {
  Application& app;
  Prefs& prefs;
  Portal& portal;
  WebClient& web;
  VrDisplay& vr;
  KeptRuns* runs = nullptr;  // none where no replays are kept
};

}  // namespace murk
