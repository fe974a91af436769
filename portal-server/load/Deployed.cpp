#include "portal-server/load/Deployed.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "portal-server/cluster/Deployment.h"
#include "portal-server/core/JsonBody.h"
#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/Passwords.h"
#include "portal-server/core/Tokens.h"
#include "portal-server/load/LoadReport.h"
#include "portal-server/load/LoadRun.h"

namespace portal {

namespace {

struct ProcessTimes {
  pid_t parent = 0;
  double seconds = 0;  // processor time used so far
};

// From /proc/PID/stat: after the name, the parent is field 4, user and system time fields 14 and 15.
ProcessTimes TimesOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  ProcessTimes times;
  if (text.rfind(')') == std::string::npos) return times;
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int at = 3; at <= 15 && fields >> field; ++at) {
    if (at == 4) times.parent = std::stoi(field);
    if (at >= 14) ticks += std::stod(field);
  }
  times.seconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  return times;
}

double ProcessorSeconds(pid_t pid) { return TimesOf(pid).seconds; }

// A process and its children, as a PostgreSQL server and its backends.
double ProcessorSecondsWithChildren(pid_t pid) {
  double seconds = ProcessorSeconds(pid);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const ProcessTimes child = TimesOf(std::stoi(name));
    if (child.parent == pid) seconds += child.seconds;
  }
  return seconds;
}

double OwnProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void UseServers(Deployment& deployment, std::size_t count) {
  for (std::size_t at = 0; at < deployment.serverCount(); ++at)
    deployment.balancer().Command("set server portal_servers/portal" + std::to_string(at + 1) + " state " +
                                  (at < count ? "ready" : "maint"));
}

// Thousands of accounts made through the portal would measure the password hashing (tens a second on
// this machine) and nothing else: they are written straight into the database, one hash for all, each
// with a session open for a day. Their tokens, player N's at N.
std::vector<std::string> SeedPlayers(const std::string& database, const std::string& prefix, int players) {
  const auto storage = OpenStorage(database, 1);
  const std::string hash = Passwords(HashStrength::Interactive).Hash("load test password");
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::vector<std::string> tokens;
  for (int number = 0; number < players; ++number) {
    const std::string name = prefix + std::to_string(number);
    storage->CreateAccount(name, NameKey(name), hash, now);
    tokens.push_back(NewToken());
    storage->OpenSession(TokenHash(tokens.back()), storage->FindAccount(NameKey(name))->id, now + 24 * 3600);
  }
  return tokens;
}

// Players who think half a second to a second and a half between requests: more than the processes
// can take, so the requests per second are what they can serve.
constexpr std::pair<int, int> kEager = {500, 1500};
// Players as they play: a session check as a run starts, a trophy and a score as it ends, the tables
// now and then; one request every few seconds is already more than a player makes.
constexpr std::pair<int, int> kPlaying = {3000, 9000};

struct Turn {
  std::size_t servers;
  std::pair<int, int> thinkMs;
  const char* what;
};

int PlayTurns(Deployment& deployment, LoadCrowd& crowd, int players, int rounds, const std::vector<Turn>& turns,
              const std::string& commit) {
  int unexpected = 0;
  for (const Turn& turn : turns) {
    UseServers(deployment, turn.servers);
    const auto measure = [&] {
      std::vector<double> seconds = {ProcessorSeconds(deployment.balancer().Pid()),
                                     ProcessorSecondsWithChildren(deployment.primary().ServerPid()),
                                     OwnProcessorSeconds()};
      for (std::size_t at = 0; at < deployment.serverCount(); ++at) seconds.push_back(ProcessorSeconds(deployment.server(at).Pid()));
      return seconds;
    };
    const std::vector<double> before = measure();
    const LoadFigures figures = crowd.PlayRounds(rounds, turn.thinkMs);
    const std::vector<double> after = measure();
    ReportLoad(std::string(turn.what) + ", " + commit + ", " + std::to_string(turn.servers) + " of 3 processes", players, figures);
    const auto cores = [&](std::size_t at) { return (after[at] - before[at]) / figures.seconds; };
    std::printf("  cores used: haproxy %.2f, postgresql primary %.2f, the load tool %.2f, portal processes", cores(0),
                cores(1), cores(2));
    for (std::size_t at = 0; at < turn.servers; ++at) std::printf(" %.2f", cores(3 + at));
    std::printf("\n");
    unexpected += figures.unexpected;
  }
  return unexpected;
}

int RunDeployment(const std::string& portalExecutable, const std::string& balancerConfig, int players, int rounds,
                  bool synchronousStandby, const std::vector<Turn>& turns) {
  // The players' scores come without replays: what is measured is the requests, not the verifier.
  Deployment deployment({.portalExecutable = portalExecutable, .balancerConfig = balancerConfig,
                         .synchronousStandby = synchronousStandby, .serverArguments = {"--accept-unverified"}});
  const std::string commit = synchronousStandby ? "commit on the standby's disk" : "commit on the primary's disk";
  std::printf("\ndeployment: haproxy on 127.0.0.1:%d, %zu portal processes, postgresql primary :%d, standby :%d (%s)\n",
              deployment.balancer().HttpPort(), deployment.serverCount(), deployment.primary().Port(),
              deployment.standby().Port(), synchronousStandby ? "synchronous" : "asynchronous");
  const LoadPlan plan{.port = deployment.balancer().HttpPort(), .players = players, .rounds = rounds,
                      .namePrefix = "d", .timeLimitSeconds = 300};
  const auto setUpStarted = std::chrono::steady_clock::now();
  LoadCrowd crowd(plan, SeedPlayers(deployment.DatabaseUri(), plan.namePrefix, players));
  std::printf("set-up: %d accounts with open sessions written into the database in %.1f s\n", players,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - setUpStarted).count());
  return PlayTurns(deployment, crowd, players, rounds, turns, commit);
}

}  // namespace

bool RunDeployedLoad(const std::string& portalExecutable, const std::string& balancerConfig, int players, int rounds) {
  std::vector<Turn> turns;
  for (int twice = 0; twice < 2; ++twice)
    for (const std::size_t servers : {1u, 2u, 3u}) turns.push_back({servers, kEager, "eager players"});
  turns.push_back({3, kPlaying, "players at play"});
  int unexpected = RunDeployment(portalExecutable, balancerConfig, players, rounds, true, turns);
  // The synchronous standby's cost, side by side: the same players without it.
  unexpected += RunDeployment(portalExecutable, balancerConfig, players, rounds, false,
                              {{3, kEager, "eager players"}, {3, kPlaying, "players at play"}});
  return unexpected == 0;
}

}  // namespace portal
