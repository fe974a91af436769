#include "support/HostileRoutes.h"

#include "support/PictureFiles.h"

namespace murk::testing {
namespace {

using httplib::DataSink;
using httplib::Request;
using httplib::Response;

constexpr const char* kBinary = "application/octet-stream";  // never compressed again by the server

// The handler owns `body` but keeps only the pointer `type`, so pass a string literal.
void Serve(httplib::Server& server, const char* path, std::string body, const char* type) {
  server.Get(path, [body = std::move(body), type](const Request&, Response& answer) { answer.set_content(body, type); });
}

void Redirect(httplib::Server& server, const char* path, const char* to) {
  server.Get(path, [to](const Request&, Response& answer) { answer.set_redirect(to); });
}

void AddOversized(httplib::Server& server) {
  Serve(server, "/big", std::string(100 * 1024, 'a'), "text/plain");
  server.Get("/endless", [](const Request&, Response& answer) {
    answer.set_chunked_content_provider(kBinary, [](std::size_t offset, DataSink& sink) {
      const std::string chunk(16 * 1024, 'a');
      // Ends after 128 chunks of 16 KiB, 2 MiB in all, with no length announced beforehand.
      if (offset >= (2u << 20)) sink.done();
      else sink.write(chunk.data(), chunk.size());
      return true;
    });
  });
  server.Get("/lying", [](const Request&, Response& answer) {
    // Announces 10 bytes, then writes 102,400.
    answer.set_content_provider(10, kBinary, [](std::size_t, std::size_t, DataSink& sink) {
      const std::string all(100 * 1024, 'a');
      sink.write(all.data(), all.size());
      return true;
    });
  });
  server.Get("/bomb", [bomb = GzipOfZeros(16u << 20)](const Request&, Response& answer) {
    answer.set_header("Content-Encoding", "gzip");
    answer.set_content(bomb, kBinary);
  });
}

void AddSlow(httplib::Server& server, const LoopbackServer& self) {
  server.Get("/trickle", [&self](const Request&, Response& answer) {
    answer.set_chunked_content_provider(kBinary, [&self](std::size_t, DataSink& sink) {
      if (!self.HoldOpen(std::chrono::milliseconds(100))) return false;
      sink.write("a", 1);
      return true;
    });
  });
  server.Get("/drip", [&self](const Request&, Response& answer) {
    answer.set_chunked_content_provider(kBinary, [&self](std::size_t, DataSink& sink) {
      if (!self.HoldOpen(std::chrono::seconds(3))) return false;
      sink.write("a", 1);
      return true;
    });
  });
  server.Get("/silent", [&self](const Request&, Response& answer) {
    self.HoldOpen(std::chrono::seconds(30));
    answer.set_content("too late", "text/plain");
  });
}

}  // namespace

const std::string& ScanBomb() {
  static const std::string bomb = JpegOfOneScanRepeated(4096, 30000);  // made once, when first asked for
  return bomb;
}

void AddHostileRoutes(httplib::Server& server, const LoopbackServer& self) {
  Serve(server, "/news.txt", "key|Title|Text|Link title|https://example.com/news", "text/plain; charset=utf-8");
  Serve(server, "/picture.png", PngFile(64, 48), "image/png");
  Serve(server, "/picture.jpg", JpegFile(64, 48), "image/jpeg");
  AddOversized(server);
  AddSlow(server, self);
  server.Get("/missing", [](const Request&, Response& answer) { answer.status = 404; });
  Redirect(server, "/loop", "/loop");
  Redirect(server, "/to-file", "file:///etc/passwd");
  Redirect(server, "/to-ftp", "ftp://127.0.0.1/news.txt");
  const std::string jpeg = JpegFile(256, 256);
  Serve(server, "/huge.png", PngDeclaring(100000, 100000), "image/png");
  Serve(server, "/cut.jpg", jpeg.substr(0, jpeg.size() / 2), "image/jpeg");
  server.Get("/scan-bomb.jpg", [](const Request&, Response& answer) { answer.set_content(ScanBomb(), "image/jpeg"); });
  Serve(server, "/not-a-picture", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "image/gif");
  Serve(server, "/dirty.txt", std::string("k|T") + '\0' + "itle\xC3|Te\x1bxt|\xFF|https://example.com", kBinary);
}

}  // namespace murk::testing
