/*
 * Runs HAProxy as a child process in front of the given servers, with its certificate, log and
 * control socket in a temporary folder. The constructor makes the folder and certificate, passes
 * ports and paths to the configuration through environment variables, forks, then polls the health
 * check until it gets a 200. `Command` talks to the running child over the socket in that folder.
 * `Clear` ends the child and removes the folder, both from the destructor and when the start fails
 * after the fork.
 */
#include "portal-server/cluster/Balancer.h"

#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "portal-server/cluster/LoopbackPort.h"
#include "portal-server/cluster/PortalProcess.h"

namespace portal {

namespace {

constexpr const char* kHaproxy = "/usr/sbin/haproxy";

// Whether the balancer answers its health check with a server behind it.
bool AnswersHealthy(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(2);
  client.set_read_timeout(2);
  const auto answer = client.Get("/v1/health");
  return answer && answer->status == 200;
}

}  // namespace

// Opens a new connection for each command and reads until the other side closes it or an error
// comes. An empty answer can therefore also mean that the connection or the send failed.
std::string Balancer::Command(const std::string& command) const {
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = folder_ + "/haproxy.sock";
  // One byte less than the field, so the zeroed address always keeps its closing null.
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  std::string answer;
  const std::string line = command + "\n";
  if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      send(connection, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
    char buffer[4096];
    for (ssize_t got; (got = recv(connection, buffer, sizeof(buffer), 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(connection);
  return answer;
}

bool Balancer::Installed() { return access(kHaproxy, X_OK) == 0; }

Balancer::Balancer(const std::string& configFile, const std::vector<int>& serverPorts)
    : httpPort_(FreeLoopbackPort()), httpsPort_(FreeLoopbackPort()) {
  if (!Installed()) throw std::runtime_error(std::string("balancer: ") + kHaproxy + " is not installed");
  char folder[] = "/tmp/murk-balancer-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("balancer: cannot make a temporary folder");
  folder_ = folder;
  // The certificate and its key end up in one file, since HAProxy reads both from there. The
  // address stands in subjectAltName because clients match an IP against that.
  const std::string certificate =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
      "-keyout " + folder_ + "/key.pem -out " + folder_ + "/cert.pem >" + folder_ + "/openssl.log 2>&1 && cat " +
      folder_ + "/cert.pem " + folder_ + "/key.pem >" + CertificateFile();
  if (std::system(certificate.c_str()) != 0) throw std::runtime_error("balancer: cannot make a certificate (openssl)");

  std::vector<std::string> environment = {
      "PORTAL_HTTP_BIND=127.0.0.1:" + std::to_string(httpPort_), "PORTAL_HTTPS_BIND=127.0.0.1:" + std::to_string(httpsPort_),
      "PORTAL_CERT=" + CertificateFile(), "PORTAL_BALANCER_SOCKET=" + folder_ + "/haproxy.sock"};
  // The configuration names three servers; fewer given leave the rest on a port nothing listens on.
  for (std::size_t at = 0; at < 3; ++at) {
    const int port = at < serverPorts.size() ? serverPorts[at] : FreeLoopbackPort();
    environment.push_back("PORTAL_SERVER_" + std::to_string(at + 1) + "=127.0.0.1:" + std::to_string(port));
  }
  const std::string log = folder_ + "/haproxy.log";
  pid_ = fork();
  if (pid_ == 0) {
    // Set in the child because a fork does not inherit it; it stays in force through the exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // `putenv` keeps the pointer, not a copy, so the strings must live until the exec.
    for (std::string& setting : environment) putenv(setting.data());
    if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
    // `-db` keeps HAProxy in the foreground, so `pid_` stays the process to watch and kill.
    execl(kHaproxy, kHaproxy, "-db", "-f", configFile.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int waited = 0; waited < 200; ++waited) {
    int status = 0;
    // The status is the raw one from `waitpid`: a failed exec, `_exit(127)`, shows as 32512 (127 *
    // 256).
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is already reaped, so its number may be reused; -1 keeps `Clear` from killing
      // it.
      pid_ = -1;
      // Read before `Clear` deletes the log. `Clear` is called by hand because a constructor that
      // throws runs no destructor.
      const std::string said = ReadFile(log);
      Clear();
      throw std::runtime_error("balancer: haproxy exited (status " + std::to_string(status) + "): " + said);
    }
    if (AnswersHealthy(httpPort_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string said = ReadFile(log);
  Clear();
  throw std::runtime_error("balancer: no healthy server behind haproxy within 20 s: " + said);
}

Balancer::~Balancer() { Clear(); }

void Balancer::Clear() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Waits for the killed child, so that no zombie remains and nothing writes to the folder while
    // it is removed.
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace portal
