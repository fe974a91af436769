// The executable: kill -9 under load keeps every acknowledged write; SIGTERM stops it cleanly.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/PortalTesting.h"
#include "support/ServerProcess.h"

namespace portal::testing {
namespace {

// The process id in the folder name keeps test runs going on at the same time out of each other's
// logs. Only the folder is created here, not the file.
std::string LogFile(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-log-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// One writer under load: its account, then trophies and rising scores, remembering what was acknowledged.
struct Writer {
  std::string name;
  std::string token;
  std::vector<int> trophies;
  // Stays -1 until a score is acknowledged.
  int highestScore = -1;
  // Atomic because the test thread polls it while the writer runs. The other fields are plain, so
  // they may be read only once the writer's thread has ended.
  std::atomic<int> acknowledged = 0;

  // Gives false both for a broken connection and for an unexpected status. The sign-up goes
  // through here before there is a token, so its header carries an empty one.
  bool Post(httplib::Client& client, const char* path, const nlohmann::json& body, int expected) {
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    const auto result = client.Post(path, headers, body.dump(), "application/json");
    return result && result->status == expected;
  }

  // Ends at the first post that fails, which is how a writer notices the kill. Trophies and scores
  // are noted only after their answer has arrived, so the records never run ahead of what the
  // server acknowledged.
  void Run(int port, std::atomic<bool>& stop) {
    httplib::Client client("127.0.0.1", port);
    const nlohmann::json credentials = {{"name", name}, {"password", "durable password"}};
    if (!Post(client, "/v1/accounts", credentials, 201)) return;
    const auto signedIn = client.Post("/v1/sessions", credentials.dump(), "application/json");
    if (!signedIn || signedIn->status != 200) return;
    token = nlohmann::json::parse(signedIn->body)["token"];
    constexpr int kIds[] = {107620, 107621, 107622, 107623, 107624, 107625, 107626, 107635, 107636, 107637};
    // Steps 0 to 9 post a trophy and then a score, later steps a score alone. With 20 scores
    // acknowledged, highestScore is at least 19 and all ten trophies are noted.
    for (int step = 0; !stop; ++step) {
      if (step < 10) {
        if (!Post(client, "/v1/trophies", {{"id", kIds[step]}}, 200)) return;
        trophies.push_back(kIds[step]);
      }
      if (!Post(client, "/v1/scores", {{"value", step}, {"text", std::to_string(step)}}, 200)) return;
      highestScore = step;
      ++acknowledged;
    }
  }
};

class Durability : public ::testing::TestWithParam<std::string> {};

TEST_P(Durability, KillNineUnderLoadKeepsEveryAcknowledgedWrite) {
  const std::string database = FreshDatabase(GetParam());
  std::vector<Writer> writers(4);
  {
    ServerProcess server({"--database", database, "--accept-unverified"}, LogFile("kill-" + GetParam() + ".log"));
    ASSERT_NE(server.Port(), 0);
    std::atomic<bool> stop = false;
    std::vector<std::jthread> threads;
    for (std::size_t at = 0; at < writers.size(); ++at) {
      writers[at].name = "writer" + std::to_string(at);
      threads.emplace_back([&, at] { writers[at].Run(server.Port(), stop); });
    }
    const auto allWrote = [&] {
      return std::all_of(writers.begin(), writers.end(), [](const Writer& writer) { return writer.acknowledged >= 20; });
    };
    for (int waited = 0; !allWrote() && waited < 3000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server.Signal(SIGKILL);
    server.Wait();
    stop = true;
  }
  ServerProcess restarted({"--database", database, "--accept-unverified"}, LogFile("restart-" + GetParam() + ".log"));
  ASSERT_NE(restarted.Port(), 0);
  httplib::Client client("127.0.0.1", restarted.Port());
  for (Writer& writer : writers) {
    ASSERT_GE(writer.highestScore, 10) << writer.name << " wrote under load before the kill";
    const auto signedIn = client.Post("/v1/sessions", nlohmann::json{{"name", writer.name}, {"password", "durable password"}}.dump(), "application/json");
    ASSERT_TRUE(signedIn && signedIn->status == 200) << writer.name;
    const httplib::Headers headers = {{"Authorization", "Bearer " + nlohmann::json::parse(signedIn->body)["token"].get<std::string>()}};
    const auto trophies = nlohmann::json::parse(client.Get("/v1/trophies", headers)->body)["trophies"];
    for (const auto& trophy : trophies) {
      const bool acknowledged =
          std::find(writer.trophies.begin(), writer.trophies.end(), trophy["id"].get<int>()) != writer.trophies.end();
      if (acknowledged) {
        EXPECT_EQ(trophy["unlocked"], true) << writer.name << " " << trophy["id"];
      }
    }
    const auto own = nlohmann::json::parse(client.Get("/v1/scores/0", headers)->body)["own"];
    // The post in flight at the kill may have been stored without its answer: one more, never less.
    EXPECT_GE(own["value"].get<int>(), writer.highestScore) << writer.name;
    EXPECT_LE(own["value"].get<int>(), writer.highestScore + 1) << writer.name;
  }
}

// The value picks the storage, goes into the log names and becomes the test's suffix, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storages, Durability, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ServerProcess, StopsCleanlyOnSigtermAndSigint) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string log = LogFile("stop-" + std::to_string(signal) + ".log");
    ServerProcess server({"--database", FreshDatabase("sqlite")}, log);
    ASSERT_NE(server.Port(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_EQ(client.Get("/v1/health")->status, 200);
    server.Signal(signal);
    // This is a wait status, not an exit code. A process killed by the signal itself would fail
    // WIFEXITED, so a pass shows that the signal was handled.
    const int status = server.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(ReadFile(log).find("portal: stopped"), std::string::npos);
  }
}

// Test folders are named by process id, which the system hands out again: a log kept from an earlier
// server names its port, and the new one is known by its own lines alone.
TEST(ServerProcess, IsKnownByItsOwnLinesInALogKeptFromAnEarlierOne) {
  const std::string log = LogFile("kept.log");
  std::ofstream(log) << "portal: listening on 127.0.0.1:1 (HTTP)\n";
  ServerProcess server({"--database", FreshDatabase("sqlite")}, log);
  ASSERT_NE(server.Port(), 0);
  EXPECT_NE(server.Port(), 1);
  httplib::Client client("127.0.0.1", server.Port());
  const auto health = client.Get("/v1/health");
  EXPECT_TRUE(health && health->status == 200);
}

TEST(ServerProcess, RefusesBadOptionsWithExitTwo) {
  const std::string openPasswordFile = LogFile("password-for-all");
  std::ofstream(openPasswordFile) << "secret\n";
  std::filesystem::permissions(openPasswordFile, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--database", "postgresql://portal:secret@127.0.0.1:1/postgres"},
           {"--database-password-file", openPasswordFile},
           {"--database", "mysql://x"}, {"--threads", "0"}, {"--cert", "/nonexistent.pem"}, {"--frobnicate", "1"},
           {"--trusted-proxy", "10.0.0.1,proxy.example"}}) {
    ServerProcess server(arguments, LogFile("bad.log"));
    EXPECT_EQ(server.Port(), 0);
    const int status = server.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments[0];
  }
}

TEST(ServerProcess, postgresqlTakesItsPasswordFromAFileOnlyItsOwnerReads) {
  const std::string passwordFile = LogFile("password");
  std::ofstream(passwordFile) << "secret\n";
  std::filesystem::permissions(passwordFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ServerProcess server({"--database", FreshDatabase("postgresql"), "--database-password-file", passwordFile},
                       LogFile("password.log"));
  ASSERT_GT(server.Port(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

}  // namespace
}  // namespace portal::testing
