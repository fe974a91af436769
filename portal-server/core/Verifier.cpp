/*
 * Plays a replay in a resource-limited child process and turns its outcome into a report.
 * RunVerifier makes a private folder, and RunIn writes the replay there, forks, reads the child's
 * output through a pipe and reaps it; the folder is then removed. The child counts as having run
 * only if the last line it printed is a JSON object.
 */
#include "portal-server/core/Verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace portal {

namespace {

constexpr std::size_t kMostOutput = 64 * 1024;
constexpr rlim_t kMostFileBytes = 64 * 1024 * 1024;

// Soft and hard limits are set alike, so the child cannot raise its own soft limit again.
void Limit(int resource, rlim_t most) {
  const rlimit limit{.rlim_cur = most, .rlim_max = most};
  setrlimit(resource, &limit);
}

// What the child is given, made before the fork: between fork and exec it may not allocate.
struct Launch {
  std::string home;
  std::string temporary;
  std::vector<const char*> environment;
  std::vector<const char*> arguments;
  const char* folder;
};

Launch LaunchOf(const VerifierSettings& settings, const std::string& folder, const std::string& file) {
  Launch launch{.home = "HOME=" + folder, .temporary = "TMPDIR=" + folder, .environment = {}, .arguments = {},
                .folder = folder.c_str()};
  // This list is the child's whole environment; execve needs the closing null pointer here and in
  // the arguments.
  launch.environment = {launch.home.c_str(), launch.temporary.c_str(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                        "ASAN_OPTIONS=detect_leaks=0", nullptr};
  launch.arguments = {settings.executable.c_str(), "--verify", file.c_str(), nullptr};
  return launch;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeVerifier(const VerifierSettings& settings, const Launch& launch, int output) {
  // The kernel ties this signal to the thread that forked, which is the one that stays in RunIn
  // until the child is reaped.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A user namespace lets an unprivileged process give its network up too; root needs only the second.
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) unshare(CLONE_NEWNET);
  Limit(RLIMIT_CPU, static_cast<rlim_t>(settings.seconds));
  // Megabytes become bytes by the shift: 1024 << 20 is 1,073,741,824.
  if (settings.memoryMegabytes > 0) Limit(RLIMIT_AS, static_cast<rlim_t>(settings.memoryMegabytes) << 20);
  Limit(RLIMIT_CORE, 0);
  Limit(RLIMIT_FSIZE, kMostFileBytes);
  // The copy made by dup2 does not carry the pipe's close-on-exec flag, so standard output
  // survives the exec while the original descriptor is closed below.
  dup2(output, STDOUT_FILENO);
  const int quiet = open("/dev/null", O_RDWR);
  dup2(quiet, STDIN_FILENO);
  dup2(quiet, STDERR_FILENO);
  // Nothing of the server (its sockets, its database connections) reaches the verifier.
  close_range(3, ~0U, 0);
  if (chdir(launch.folder) != 0) _exit(126);
  execve(launch.arguments[0], const_cast<char* const*>(launch.arguments.data()),
         const_cast<char* const*>(launch.environment.data()));
  // _exit skips the exit handlers and buffered output inherited from the server. RunIn reads 127
  // back as an executable that could not be run.
  _exit(127);
}

// What the verifier printed before it closed its output or the deadline passed; false at the deadline.
bool ReadUntil(int output, std::chrono::steady_clock::time_point deadline, std::string& printed) {
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{.fd = output, .events = POLLIN, .revents = 0};
    // A timeout or an interrupted poll goes round again, where the time left is worked out afresh.
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(output, buffer, sizeof(buffer));
    if (got <= 0) return true;
    // Output past the cap is still read but dropped, so a talkative child does not block on a full
    // pipe. The size is checked before appending, so the text can pass 65,536 bytes by less than
    // one 4096-byte buffer.
    if (printed.size() < kMostOutput) printed.append(buffer, static_cast<std::size_t>(got));
  }
}

// Trailing line ends are skipped first: for "a\n{}\n" the end is 3, the newline before it is at 1,
// and the two characters from 2 give "{}". Text of line ends alone gives an empty line.
std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

VerifierReport Failed(const std::string& why) { return VerifierReport{.ran = false, .failure = why, .line = nullptr}; }

VerifierReport RunIn(const VerifierSettings& settings, const std::string& folder, std::string_view replay) {
  const std::string file = folder + "/run.replay";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(replay.data(), static_cast<std::streamsize>(replay.size()));
    // The flush brings a write error out now; leaving the block closes the file before the fork.
    if (!out.flush()) return Failed("the replay could not be written for the verifier");
  }
  int pipes[2];
  // Close-on-exec keeps verifiers started by other threads from holding this pipe's write end,
  // which would delay the end of output seen here.
  if (pipe2(pipes, O_CLOEXEC) != 0) return Failed("no pipe for the verifier");
  const Launch launch = LaunchOf(settings, folder, file);
  const pid_t child = fork();
  if (child == 0) BecomeVerifier(settings, launch, pipes[1]);
  // The parent must drop its own write end, or the read would never see the end of output.
  close(pipes[1]);
  if (child < 0) {
    close(pipes[0]);
    return Failed("the verifier could not be started");
  }
  std::string printed;
  const bool ended = ReadUntil(pipes[0], std::chrono::steady_clock::now() + std::chrono::seconds(settings.seconds), printed);
  close(pipes[0]);
  // Past the deadline the child is killed first, so that the wait below, which also reaps it, does
  // not hang.
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // The processor limit can end the child by either signal, so both are reported as running out of
  // time.
  if (!ended || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)))
    return Failed("the verifier ran past its " + std::to_string(settings.seconds) + " s");
  if (WIFSIGNALED(status)) return Failed("the verifier stopped on signal " + std::to_string(WTERMSIG(status)));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return Failed("the verifier " + settings.executable + " could not be run");
  // Parsing without exceptions gives a discarded value for bad text, which is no object. Exit
  // codes other than 127 are not judged by themselves: a child that exits with 1 after printing
  // its object still counts as having run.
  nlohmann::json line = nlohmann::json::parse(LastLine(printed), nullptr, false);
  if (!line.is_object()) return Failed("the verifier printed no report");
  return VerifierReport{.ran = true, .failure = "", .line = std::move(line)};
}

}  // namespace

VerifierReport RunVerifier(const VerifierSettings& settings, std::string_view replay) {
  if (settings.executable.empty()) return Failed("no verifier on this server");
  std::string folder = (std::filesystem::temp_directory_path() / "murk-verify-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so `folder` then holds the real path.
  if (!mkdtemp(folder.data())) return Failed("no private folder for the verifier");
  VerifierReport report = RunIn(settings, folder, replay);
  std::error_code ignored;
  // A failed clean-up is ignored and leaves the report as it is.
  std::filesystem::remove_all(folder, ignored);
  return report;
}

}  // namespace portal
