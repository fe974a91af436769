/*
 * Provides a table of portal failures, each a name with a function that starts a loopback server
 * misbehaving in that way. A test picks an entry by index, calls its function if there is one, and
 * passes the server or null to PortalFaultAddress for the address to contact. The servers give the
 * same answer to GET and POST on whatever path is asked.
 */
#include "support/PortalFaults.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include "platform/portal/http/PortalWire.h"
#include "support/SelfSignedCertificate.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;

void AnswerEverything(httplib::Server& server, std::function<void(httplib::Response&)> answer) {
  const auto handler = [answer](const httplib::Request&, httplib::Response& response) { answer(response); };
  server.Get(".*", handler);
  server.Post(".*", handler);
}

// Requests arrive after this function has returned, so the handlers keep their own copy of
// `answer`. The reference to `self` holds because the server's destructor joins its thread before
// the object goes.
std::unique_ptr<LoopbackServer> ServerAnswering(std::function<void(httplib::Response&, const LoopbackServer&)> answer) {
  return std::make_unique<LoopbackServer>([answer](httplib::Server& server, const LoopbackServer& self) {
    AnswerEverything(server, [answer, &self](httplib::Response& response) { answer(response, self); });
  });
}

std::unique_ptr<LoopbackServer> Answering(int status, std::string body, std::string type = "application/json") {
  return ServerAnswering([status, body, type](httplib::Response& response, const LoopbackServer&) {
    response.status = status;
    response.set_content(body, type);
  });
}

// What a sound portal would say, over a certificate for 127.0.0.1 that no system root vouches for.
std::unique_ptr<LoopbackServer> ServerWithABadCertificate(const std::filesystem::path& folder) {
  // The files must exist before the server is built, as its constructor loads them.
  const CertificateFiles files = MakeSelfSignedCertificate(folder);
  return std::make_unique<LoopbackServer>(
      [](httplib::Server& server, const LoopbackServer&) {
        AnswerEverything(server, [](httplib::Response& response) {
          response.set_content(R"({"open": true, "id": 107620, "table": 0})", "application/json");
        });
      },
      files.certificate.string(), files.key.string());
}

// A loopback port that was free a moment ago: bound, never listened on, let go.
std::string NothingListening() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace

// Limits not set here keep the portal's defaults.
HttpLimits ShortPortalLimits() {
  HttpLimits limits = PortalWire::DefaultLimits();
  limits.connectTimeout = 1000ms;
  limits.requestTimeout = 1500ms;
  limits.lowSpeedTime = 1s;
  return limits;
}

// Built once on first use, so references to entries stay valid. Tests address entries by position.
const std::vector<PortalFault>& PortalFaults() {
  static const std::vector<PortalFault> faults = {
      {"server down", nullptr},
      {"slower than the timeout",
       [](const std::filesystem::path&) {
         // Ten seconds outlasts the 1.5 s request timeout above, yet the wait ends early when the
         // server closes, so its destructor isn't held up.
         return ServerAnswering([](httplib::Response& response, const LoopbackServer& self) {
           self.HoldOpen(10s);
           response.set_content(R"({"open": true})", "application/json");
         });
       }},
      {"500", [](const std::filesystem::path&) { return Answering(500, R"({"error": "broken"})"); }},
      {"garbage", [](const std::filesystem::path&) { return Answering(200, "<html>{\"open\": true", "text/html"); }},
      {"the wrong shape",
       [](const std::filesystem::path&) {
         // Valid JSON with status 200, so only checking the type of each field can reject it.
         return Answering(200, R"({"open": "yes", "id": "107620", "table": null, "token": 5})");
       }},
      {"oversized",
       [](const std::filesystem::path&) {
         // Well-formed too, but 300,051 bytes long: 49 before the padding and 2 after.
         return Answering(200, R"({"open": true, "id": 107620, "table": 0, "pad": ")" + std::string(300000, 'x') + "\"}");
       }},
      {"a certificate nobody signed", ServerWithABadCertificate},
  };
  return faults;
}

// Without a server, each call looks for a free port anew, so two calls may give different
// addresses.
std::string PortalFaultAddress(const LoopbackServer* server) { return server ? server->Address("") : NothingListening(); }

// GoogleTest wants unique names without spaces or punctuation: "server down" becomes
// "server_down". Two faults whose names differ only in punctuation would clash.
std::string PortalFaultName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = PortalFaults()[info.param].name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace murk::testing
