// --cert/--key: the portal serves HTTPS with the given certificate, and refuses a key that does not fit.
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "portal-server/core/PortalServer.h"
#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

TEST(Tls, ServesHttpsWithTheGivenCertificate) {
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-tls-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string cert = (folder / "cert.pem").string();
  const std::string key = (folder / "key.pem").string();
  const std::string otherKey = (folder / "other.pem").string();
  // The first command makes a self-signed certificate with its key, named after the address the
  // client connects to; the second makes a key that does not belong to it. Joined by &&, they give
  // 0 only if both succeed.
  ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                         " -out " + cert + " 2>/dev/null && openssl genrsa -out " + otherKey + " 2048 2>/dev/null")
                            .c_str()),
            0);
  ServerSettings settings{.port = 0, .database = FreshDatabase("sqlite"), .certFile = cert, .keyFile = key,
                          .threads = 2, .logRequests = false, .hashing = HashStrength::Minimum};
  std::string error;
  const auto server = PortalServer::Start(settings, error);
  ASSERT_TRUE(server) << error;
  httplib::SSLClient client("127.0.0.1", server->Port());
  // A self-signed certificate is its own authority, so verification can succeed only if the client
  // is told to trust this very file.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);
  EXPECT_FALSE(httplib::Client("127.0.0.1", server->Port()).Get("/v1/health")) << "no plain HTTP on the HTTPS port";

  // Only the key changes, so the refusal comes from the mismatch. Port 0 lets the system choose a
  // free port, so the server still running is not in the way.
  settings.keyFile = otherKey;
  EXPECT_FALSE(PortalServer::Start(settings, error));
  EXPECT_NE(error.find("cannot use certificate"), std::string::npos) << error;
}

}  // namespace
}  // namespace portal::testing
