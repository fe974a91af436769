/*
 * Runs the web client against loopback servers that answer properly, break the rules or never
 * finish. Downloads start on the test's thread and their results wait in a main-thread queue, so
 * nothing completes until the test delivers from it. The fixture starts a batch side by side,
 * delivers until each one is done and hands the results back in the order asked. Tight limits make
 * refusals come quickly, while the quitting test loosens them to destroy a client in the middle of
 * its work.
 */
#include "platform/http/OnlineWebClient.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "support/DeliverUntil.h"
#include "support/HostileRoutes.h"
#include "support/SelfSignedCertificate.h"

namespace murk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Small bounds, so that every refusal comes within a few seconds.
WebLimits TestLimits() {
  // 1 << 20 is the 1048576 that the picture refusals below quote, so the two change together. The
  // low-speed second is shorter than the 2500 ms for a whole request, which lets a slow answer be
  // refused for its speed before its time runs out.
  WebLimits limits;
  limits.transfer.connectTimeout = 2000ms;
  limits.transfer.requestTimeout = 2500ms;
  limits.transfer.lowSpeedBytesPerSecond = 1000;
  limits.transfer.lowSpeedTime = 1s;
  limits.maxPictureBytes = 1 << 20;
  return limits;
}

class OnlineWebClientTest : public ::testing::Test {
 protected:
  // Runs the downloads side by side; each result must arrive, once, well inside the bound.
  std::vector<Download> Fetch(const std::vector<std::pair<std::string, bool>>& addresses) {
    std::vector<engine::Completion<Download>> completions;
    for (const auto& [address, picture] : addresses)
      completions.push_back(picture ? web.DownloadPicture(address) : web.DownloadText(address));
    // A caller must be able to rely on a completion staying open until the queue delivers.
    for (const auto& completion : completions) EXPECT_FALSE(completion.done()) << "a result inside the call";
    const auto allDone = [&] {
      for (const auto& completion : completions)
        if (!completion.done()) return false;
      return true;
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(testing::DeliverUntil(results, [&] { results.Deliver(); }, allDone, 10s));
    // Tighter than the 10 s wait above, so a batch that finishes late still returns its results
    // but leaves `bounded` false for the test to judge.
    bounded = std::chrono::steady_clock::now() - started < 8s;
    std::vector<Download> downloads;
    // A download that never finished still gets an entry, with the error "none", so the indexes
    // keep matching the addresses.
    for (const auto& completion : completions) downloads.push_back(completion.result().value_or(Download{.error = "none"}));
    return downloads;
  }

  // Declared before `web`, which is built on it, so that the queue outlives the client.
  MainThreadQueue results;
  OnlineWebClient web{results, TestLimits()};
  LoopbackServer server{testing::AddHostileRoutes};
  bool bounded = false;
};

TEST_F(OnlineWebClientTest, SoundTextsAndPicturesArrive) {
  const auto downloads = Fetch({{server.Address("/news.txt"), false},
                                {server.Address("/picture.png"), true},
                                {server.Address("/picture.jpg"), true}});
  EXPECT_TRUE(downloads[0].ok) << downloads[0].error;
  EXPECT_EQ(downloads[0].text, "key|Title|Text|Link title|https://example.com/news");
  for (int each : {1, 2}) {
    ASSERT_TRUE(downloads[each].ok) << downloads[each].error;
    ASSERT_TRUE(downloads[each].picture);
    EXPECT_EQ(downloads[each].picture->width, 64);
    EXPECT_EQ(downloads[each].picture->height, 48);
  }
}

struct Hostile {
  const char* what;
  std::string address;
  bool picture;
  // Text the error must contain, so that a case refused for some other reason than its own still
  // fails.
  const char* errorPart;
};

TEST_F(OnlineWebClientTest, HostileServersAreRefusedInBoundedTime) {
  // Declared before `secure`, so the certificate files outlast the server that was given them.
  TempFolder folder;
  const testing::CertificateFiles certificate = testing::MakeSelfSignedCertificate(folder.path());
  LoopbackServer secure(testing::AddHostileRoutes, certificate.certificate.string(), certificate.key.string());
  std::string closed;
  {
    // Lives only for this block: once it is closed, its address leads to a port where nothing
    // listens.
    LoopbackServer gone([](httplib::Server&, const LoopbackServer&) {});
    closed = gone.Address("/news.txt");
  }
  // The same address asked as a text and as a picture meets a different cap each time. The huge
  // PNG's error must name the declared size: at four bytes a pixel, decoding it would take 40 GB.
  const Hostile cases[] = {
      {"a text over the cap, honest length", server.Address("/big"), false, "larger than 65536 bytes"},
      {"a text over the cap, no length", server.Address("/endless"), false, "larger than 65536 bytes"},
      {"a picture over the cap, no length", server.Address("/endless"), true, "larger than 1048576 bytes"},
      {"a gzip bomb as text", server.Address("/bomb"), false, "larger than 65536 bytes"},
      {"a gzip bomb as a picture", server.Address("/bomb"), true, "larger than 1048576 bytes"},
      {"a trickle below the low-speed limit", server.Address("/trickle"), false, "too slow"},
      {"a server that accepts and never answers", server.Address("/silent"), false, "Timeout"},
      {"a redirect loop", server.Address("/loop"), false, "redirects"},
      {"a redirect to file://", server.Address("/to-file"), false, "file"},
      {"a redirect to ftp://", server.Address("/to-ftp"), false, "ftp"},
      {"a file:// address", "file:///etc/passwd", false, "file"},
      {"a javascript: address", "javascript:alert(1)", false, "bad/illegal format"},
      {"a certificate no root vouches for", secure.Address("/news.txt"), false, "certificate"},
      {"a PNG declaring 100000 x 100000 pixels", server.Address("/huge.png"), true, "100000 x 100000"},
      {"a truncated JPEG", server.Address("/cut.jpg"), true, "damaged or cut short"},
      {"a GIF", server.Address("/not-a-picture"), true, "not a PNG or JPEG"},
      {"a JPEG of one scan repeated 30000 times", server.Address("/scan-bomb.jpg"), true, "more than 64 scans"},
      {"a drip, a byte every 3 s", server.Address("/drip"), false, "too slow"},
      {"a missing file", server.Address("/missing"), false, "answered 404"},
      {"nothing listening", closed, false, "connect"},
  };
  std::vector<std::pair<std::string, bool>> addresses;
  for (const Hostile& each : cases) addresses.emplace_back(each.address, each.picture);
  // Asked in one batch, so that the waits for slow servers overlap instead of adding up.
  const std::vector<Download> downloads = Fetch(addresses);
  EXPECT_TRUE(bounded) << "every refusal within a few seconds of small limits";
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    EXPECT_FALSE(downloads[at].ok) << cases[at].what;
    EXPECT_NE(downloads[at].error.find(cases[at].errorPart), std::string::npos) << cases[at].what << ": " << downloads[at].error;
    // A refused download hands over nothing, not even the part that came before the refusal.
    EXPECT_TRUE(downloads[at].text.empty() && !downloads[at].picture) << cases[at].what;
  }
}

// Process time, which the worker's decoding adds to while the test's own thread waits.
std::chrono::nanoseconds ProcessTime() {
  // Wall-clock time would grow while everything merely waits; processor time grows only with work
  // done.
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The game quits by dropping its web client: neither a picture being decoded nor a transfer that never
// ends may hold it up. Limits that would let both go on for a long time.
TEST_F(OnlineWebClientTest, QuittingNeverWaitsOnADownload) {
  // Neither download may end by itself during the test: the scan limit becomes 1073741824, far
  // above the picture's 30000 scans, and 120 s is well past the 20 s wait below.
  WebLimits patient = TestLimits();
  patient.maxPictureScans = 1 << 30;
  patient.transfer.requestTimeout = 120s;
  patient.transfer.lowSpeedTime = 120s;
  // Declared before the server, whose handlers write to it through a reference.
  std::atomic<bool> served = false;
  LoopbackServer bombs([&served](httplib::Server& routes, const LoopbackServer& self) {
    testing::AddHostileRoutes(routes, self);
    routes.Get("/served-bomb.jpg", [&served](const httplib::Request&, httplib::Response& answer) {
      answer.set_content_provider(testing::ScanBomb().size(), "image/jpeg",
                                  [&served](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    sink.write(testing::ScanBomb().data() + offset, length);
                                    // The provider is called piece by piece; this turns true only
                                    // with the piece that reaches the picture's end.
                                    served = offset + length == testing::ScanBomb().size();
                                    return true;
                                  });
    });
  });
  // Held by pointer so that the test picks the moment of destruction; the fixture's own client
  // stays alive and idle.
  auto client = std::make_unique<OnlineWebClient>(results, patient);
  const auto picture = client->DownloadPicture(bombs.Address("/served-bomb.jpg"));
  const auto drip = client->DownloadText(bombs.Address("/drip"));
  // Under way: the whole picture is sent and the worker has spent a good while decoding it.
  std::chrono::nanoseconds decodingFrom{};
  EXPECT_TRUE(testing::DeliverUntil(results, [&] { results.Deliver(); }, [&] {
    if (!served) return false;
    // Zero means not started. The first poll after the picture was served notes the processor
    // time, and later polls wait until 300 ms more has been spent.
    if (decodingFrom == decodingFrom.zero()) decodingFrom = ProcessTime();
    return ProcessTime() - decodingFrom > 300ms;
  }, 20s));
  // If decoding were already over, the quick exit below would prove nothing.
  EXPECT_FALSE(picture.done());

  const auto quitting = std::chrono::steady_clock::now();
  client.reset();
  const auto waited = std::chrono::steady_clock::now() - quitting;
  EXPECT_LT(waited, 1s) << "quitting waited " << std::chrono::duration<double>(waited).count() << " s";
  EXPECT_FALSE(drip.done());
}

TEST_F(OnlineWebClientTest, NothingBeyondWhatTheAnswerSaysIsKeptOrBelieved) {
  const auto downloads = Fetch({{server.Address("/lying"), false}, {server.Address("/dirty.txt"), false}});
  // Only the length is checked: a refusal with no text passes as well as an answer cut at 10
  // bytes.
  EXPECT_LE(downloads[0].text.size(), 10u) << "a Content-Length of 10 before 100 KB";
  ASSERT_TRUE(downloads[1].ok) << downloads[1].error;
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The bars must come through,
  // so the line still splits into five fields.
  EXPECT_EQ(downloads[1].text, "k|Title\xEF\xBF\xBD|Text|\xEF\xBF\xBD|https://example.com");
}

}  // namespace
}  // namespace murk
