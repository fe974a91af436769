#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "support/BenchGame.h"
#include "platform/Portal.h"
#include "platform/portal/http/HttpPortal.h"

namespace {

using Clock = std::chrono::steady_clock;

// The menu's frame while the portal client waits on a portal that takes connections and never
// answers, against the same frame of a game whose client has nothing out. The two games step in
// turns in one run, so the ratio compares like with like; it should stay near 1.

// A loopback port that listens and never accepts: connections complete in the kernel's backlog and
// requests go out, but no answer ever comes, until the client's own timeouts end them.
class SilentPortal {
 public:
  SilentPortal() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 512);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPortal() { ::close(socket_); }
  SilentPortal(const SilentPortal&) = delete;
  SilentPortal& operator=(const SilentPortal&) = delete;
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_;
  int port_ = 0;
};

struct MenuGame {
  murk::bench::BenchGame bench;
  murk::Game& game;
  int outstanding = 0;
  int failed = 0;

  MenuGame(const std::string& label, const std::string& portal, bool signedIn)
      : bench("murk-bench-portal-" + label, portal), game(bench.game()) {
    // Without a remembered sign-in the client asks nothing at all: the idle game's case.
    if (signedIn) game.prefs().SetString(murk::kPortalSessionKey, std::string(64, 'a'));
    bench.Run({"scene Menu", "frames 180"});  // past the menu's user check
  }
  // Keeps `most` requests of the three kinds waiting on the portal; each failure comes back in a frame.
  void KeepAsking(int most) {
    murk::Portal& portal = game.host().portal;
    while (outstanding < most) {
      outstanding += 3;
      portal.PortalCheckSession([this](murk::PortalAnswer answer) { Back(!answer); });
      portal.PortalUnlockTrophy(107621, [this](bool accepted) { Back(!accepted); });
      portal.PortalAddScore(1200, "1200", 0, "", [this](bool stored) { Back(!stored); });
    }
  }
  void Back(bool failure) {
    --outstanding;
    failed += failure ? 1 : 0;
  }
  double TimedFrame() {
    const auto start = Clock::now();
    game.StepFrame();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
};

void BM_MenuFrameStalledPortalAgainstIdle(benchmark::State& state) {
  const SilentPortal silent;
  MenuGame idle("idle", silent.Address(), false);
  MenuGame stalled("stalled", silent.Address(), true);
  double idleMicros = 0, stalledMicros = 0;
  for (auto _ : state) {
    stalled.KeepAsking(48);
    idleMicros += idle.TimedFrame();
    stalledMicros += stalled.TimedFrame();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["idleFrameUs"] = idleMicros / frames;
  state.counters["stalledFrameUs"] = stalledMicros / frames;
  state.counters["stalledOverIdle"] = stalledMicros / idleMicros;
  state.counters["requestsOut"] = stalled.outstanding;
  state.counters["timedOut"] = stalled.failed;
}
// Long enough for the client's 8-second bound to end requests, whose failures come back in frames.
BENCHMARK(BM_MenuFrameStalledPortalAgainstIdle)->Unit(benchmark::kMicrosecond)->MinTime(12);

}  // namespace
