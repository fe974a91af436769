// Hostile clients: each is answered (or cut off) within a bound, the store is left as it was, and
// the portal still answers its health check afterwards.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PortalServer.h"
#include "portal-server/core/ServerOptions.h"
#include "support/PortalTesting.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"

namespace portal::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kRequestTime = 2000ms;
// Every answer to a hostile request comes well within the request deadline: nothing waits it out.
constexpr auto kBound = 1000ms;

std::string Health(const std::string& extra = "") { return "GET /v1/health HTTP/1.1\r\nHost: portal\r\n" + extra + "\r\n"; }

std::string Repeated(const std::string& line, int times) {
  std::string all;
  for (int at = 0; at < times; ++at) all += line;
  return all;
}

class Hostile : public ::testing::Test {
 protected:
  void SetUp() override {
    logFile = (std::filesystem::temp_directory_path() / ("murk-portal-hostile-" + std::to_string(getpid()) + ".log")).string();
    std::filesystem::remove(logFile);
    ServerSettings settings{.port = 0, .database = FreshDatabase("sqlite"), .newsDir = BuiltNewsDir(), .logFile = logFile, .threads = 4,
                            .hashing = HashStrength::Minimum};
    settings.acceptUnverified = true;  // the owner's score is the store's content here, not a replay's verdict
    settings.http.requestTime = kRequestTime;
    settings.http.idleTime = 1500ms;
    settings.http.connections = 40;
    settings.http.connectionsPerAddress = 8;
    std::string error;
    server = PortalServer::Start(settings, error);
    ASSERT_TRUE(server) << error;
    storage = OpenStorage(settings.database, 1);
    httplib::Client client("127.0.0.1", server->Port());
    const std::string credentials = R"({"name":"Owner","password":"a fine password"})";
    ASSERT_EQ(client.Post("/v1/accounts", credentials, "application/json")->status, 201);
    const auto token = nlohmann::json::parse(client.Post("/v1/sessions", credentials, "application/json")->body)["token"];
    const httplib::Headers headers = {{"Authorization", "Bearer " + token.get<std::string>()}};
    ASSERT_EQ(client.Post("/v1/scores", headers, R"({"value":1234,"text":"1234"})", "application/json")->status, 200);
    before = Snapshot();
  }

  // What a hostile request could have changed: the accounts, the tables and the owner's trophies.
  std::string Snapshot() {
    std::string seen;
    for (const int table : {0, 583379})
      for (const ScoreEntry& entry : storage->Top(table, 100)) seen += entry.name + "=" + std::to_string(entry.value) + ";";
    const auto owner = storage->FindAccount("owner");
    if (owner) seen += "owner:" + std::to_string(storage->Trophies(owner->id).size());
    return seen;
  }

  void ExpectUnharmed(const std::string& what) {
    EXPECT_EQ(Snapshot(), before) << what;
    RawClient after(server->Port());
    after.Send(Health());
    const auto answer = after.ReadAnswer(kBound);
    ASSERT_TRUE(answer) << what << ": no health answer";
    EXPECT_EQ(StatusOf(*answer), 200) << what;
  }

  std::string logFile;
  std::unique_ptr<PortalServer> server;
  std::unique_ptr<Storage> storage;
  std::string before;
};

struct Expected {
  int status;
  bool toHead = false;  // the answer to a HEAD: no body
};

struct HostileRequest {
  const char* what;
  std::string bytes;
  std::vector<Expected> answers;
  bool closes;
};

TEST_F(Hostile, EachRequestIsAnsweredAsHttpSaysWithinItsBound) {
  const std::string post = "POST /v1/trophies HTTP/1.1\r\nHost: portal\r\nContent-Type: application/json\r\n";
  const std::vector<HostileRequest> rows = {
      {"header flood", Health(Repeated("X-Flood: 0123456789abcdef\r\n", 20000)), {{431}}, true},
      {"too many header fields", Health(Repeated("X-F: 1\r\n", 70)), {{431}}, true},
      {"long request line", "GET /v1/" + std::string(3000, 'a') + " HTTP/1.1\r\nHost: portal\r\n\r\n", {{414}}, true},
      {"negative Content-Length", post + "Content-Length: -5\r\n\r\n", {{400}}, true},
      {"Content-Length over the cap", post + "Content-Length: 5000\r\n\r\n", {{413}}, true},
      {"chunked body over the cap", post + "Transfer-Encoding: chunked\r\n\r\n1388\r\n" + std::string(5000, ' ') + "\r\n0\r\n\r\n",
       {{413}}, true},
      {"no Host", "GET /v1/health HTTP/1.1\r\n\r\n", {{400}}, true},
      {"two Hosts", Health("Host: other\r\n"), {{400}}, true},
      {"a header without a colon", Health("NoColonHere\r\n"), {{400}}, true},
      {"a control byte in the path", "GET /v1/\x1b HTTP/1.1\r\nHost: portal\r\n\r\n", {{400}}, true},
      {"pipelined requests", Health() + Health() + Health(), {{200}, {200}, {200}}, false},
      {"HEAD, then GET", "HEAD /v1/health HTTP/1.1\r\nHost: portal\r\n\r\n" + Health(), {{200, true}, {200}}, false},
      {"HEAD of a path without GET", "HEAD /v1/accounts HTTP/1.1\r\nHost: portal\r\n\r\n", {{405, true}}, false},
      {"OPTIONS of a path", "OPTIONS /v1/session HTTP/1.1\r\nHost: portal\r\n\r\n", {{204}}, false},
      {"OPTIONS *", "OPTIONS * HTTP/1.1\r\nHost: portal\r\n\r\n", {{204}}, false},
      {"unknown method", "BREW /v1/health HTTP/1.1\r\nHost: portal\r\n\r\n", {{405}}, false},
      {"HTTP/1.0 without Host", "GET /v1/health HTTP/1.0\r\n\r\n", {{200}}, true},
      {"Expect: 100-continue", post + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n{}", {{100}, {401}}, false},
  };
  for (const HostileRequest& row : rows) {
    RawClient client(server->Port());
    const auto started = Clock::now();
    client.Send(row.bytes);  // a flood is cut off part way: the refusal is what counts
    for (const Expected& expected : row.answers) {
      const auto answer = client.ReadAnswer(kBound, expected.toHead);
      EXPECT_TRUE(answer) << row.what << ": no answer";
      if (!answer) break;
      EXPECT_EQ(StatusOf(*answer), expected.status) << row.what;
    }
    if (row.closes) {
      EXPECT_TRUE(client.ClosedWithin(kBound)) << row.what << ": the connection stays open";
    } else {
      client.Send(Health());
      const auto next = client.ReadAnswer(kBound);
      EXPECT_TRUE(next && StatusOf(*next) == 200) << row.what << ": the connection does not go on";
    }
    EXPECT_LT(Clock::now() - started, kBound + kBound) << row.what;
    ExpectUnharmed(row.what);
  }
}

TEST_F(Hostile, MethodsAnswersSayWhatAPathAllows) {
  RawClient client(server->Port());
  client.Send("OPTIONS /v1/session HTTP/1.1\r\nHost: portal\r\n\r\nPUT /v1/session HTTP/1.1\r\nHost: portal\r\n\r\n");
  EXPECT_EQ(HeaderOf(client.ReadAnswer(kBound).value_or(""), "Allow"), "GET, DELETE, HEAD, OPTIONS");
  const std::string refused = client.ReadAnswer(kBound).value_or("");
  EXPECT_EQ(StatusOf(refused), 405);
  EXPECT_EQ(HeaderOf(refused, "Allow"), "GET, DELETE, HEAD, OPTIONS");
  client.Send("HEAD /v1/news HTTP/1.1\r\nHost: portal\r\n\r\n");
  const std::string head = client.ReadAnswer(kBound, true).value_or("");
  EXPECT_EQ(StatusOf(head), 200);
  EXPECT_GT(std::stoul(HeaderOf(head, "Content-Length")), 0u) << "the length a GET would have";
}

TEST_F(Hostile, SlowClientsAreCutAtTheRequestDeadlineAndNeverHoldOthersUp) {
  // Forty connections from one address, each dripping the head of a request it never ends.
  std::vector<std::unique_ptr<RawClient>> drippers;
  const auto begun = Clock::now();
  for (int at = 0; at < 40; ++at) {
    drippers.push_back(std::make_unique<RawClient>(server->Port(), "127.0.0.2"));
    drippers.back()->Send("GET /v1/health HTTP/1.1\r\n");
  }
  std::vector<RawClient*> admitted;
  for (auto& dripper : drippers)
    if (!dripper->ClosedWithin(50ms)) admitted.push_back(dripper.get());
  EXPECT_EQ(admitted.size(), 8u) << "past the cap of connections from one address, refused at once";

  RawClient other(server->Port());
  other.Send(Health());
  const auto answer = other.ReadAnswer(kBound);
  EXPECT_TRUE(answer && StatusOf(*answer) == 200) << "another client is answered while they drip";

  // A byte each tenth of a second keeps every read short, but the request's one deadline ends it.
  std::size_t open = admitted.size();
  while (open > 0 && Clock::now() - begun < kRequestTime + kBound) {
    open = 0;
    for (RawClient* dripper : admitted) open += dripper->Send("X") && !dripper->ClosedWithin(12ms) ? 1 : 0;
  }
  EXPECT_EQ(open, 0u);
  EXPECT_GE(Clock::now() - begun, kRequestTime) << "not before the deadline";
  ExpectUnharmed("drippers");
}

TEST_F(Hostile, IdleConnectionsGiveWayToNewcomersNearTheCap) {
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int address = 3; address < 8; ++address)
    for (int at = 0; at < 8; ++at) {
      idle.push_back(std::make_unique<RawClient>(server->Port(), "127.0.0." + std::to_string(address)));
      idle.back()->Send(Health());
      idle.back()->ReadAnswer(kBound);
    }
  RawClient newcomer(server->Port());
  newcomer.Send(Health());
  // At once: it waits for no kept-alive connection to time out.
  const auto answer = newcomer.ReadAnswer(500ms);
  EXPECT_TRUE(answer && StatusOf(*answer) == 200);
  int closed = 0;
  for (auto& connection : idle) closed += connection->ClosedWithin(10ms) ? 1 : 0;
  EXPECT_GE(closed, 5) << "the longest idle made room";
  ExpectUnharmed("idle connections");
}

TEST_F(Hostile, AnAnswerGoesOutInOneWrite) {
  RawClient client(server->Port());
  for (int request = 0; request < 20; ++request) {
    client.Send(request % 2 == 0 ? "GET /v1/news/picture HTTP/1.1\r\nHost: portal\r\n\r\n" : Health());
    const std::string first = client.ReadOnce(kBound);
    const auto headEnd = first.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << request;
    EXPECT_EQ(first.size() - headEnd - 4, std::stoul(HeaderOf(first, "Content-Length"))) << "head and body arrive as one";
  }
}

TEST_F(Hostile, ControlBytesFromThePathAreEscapedInTheLog) {
  RawClient client(server->Port());
  client.Send("GET /v1/%1b[2J%07%00end HTTP/1.1\r\nHost: portal\r\n\r\n");
  EXPECT_EQ(StatusOf(client.ReadAnswer(kBound).value_or("")), 404);
  server->Stop();
  const std::string log = ReadFile(logFile);
  EXPECT_NE(log.find("GET /v1/\\x1b[2J\\x07\\x00end 404"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
  EXPECT_EQ(log.find('\x07'), std::string::npos);
  EXPECT_EQ(log.find('\0'), std::string::npos);
}

TEST(HostileSignUps, AFloodOfAccountCreationsNeverHoldsUpASessionCheck) {
  ServerSettings settings{.port = 0, .database = FreshDatabase("sqlite"), .threads = 4, .logRequests = false};
  settings.limits.creationsPerAddress = 1000;
  std::string error;
  const auto server = PortalServer::Start(settings, error);
  ASSERT_TRUE(server) << error;
  std::vector<std::unique_ptr<RawClient>> creators;
  for (int at = 0; at < 64; ++at) {
    const std::string body = R"({"name":"flood)" + std::to_string(at) + R"(","password":"a fine password"})";
    creators.push_back(std::make_unique<RawClient>(server->Port(), "127.0.0." + std::to_string(2 + at % 8)));
    creators.back()->Send("POST /v1/accounts HTTP/1.1\r\nHost: portal\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  RawClient check(server->Port());
  check.Send("GET /v1/session HTTP/1.1\r\nHost: portal\r\n\r\n");
  const auto answer = check.ReadAnswer(10s);
  EXPECT_TRUE(answer && StatusOf(*answer) == 200);
  // 64 interactive hashes take rounds of up to eight at a time; the check, sent last, is not queued
  // behind them. It is answered within about a round here, at times within several: never after all.
  int answeredBefore = 0;
  for (auto& creator : creators) answeredBefore += creator->HasArrived() ? 1 : 0;
  EXPECT_LT(answeredBefore, 64);
  int created = 0;
  for (auto& creator : creators) created += StatusOf(creator->ReadAnswer(60s).value_or("")) == 201 ? 1 : 0;
  EXPECT_EQ(created, 64);
}

}  // namespace
}  // namespace portal::testing
