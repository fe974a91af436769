/*
 * Two benchmarks step the menu's frame: one in a quiet game, one while four or five downloads from
 * a loopback server are kept out. The server builds its payloads once, as it is constructed, so no
 * compression for them falls inside the timed loop. The busy case makes the server first, then the
 * game, then the list of downloads; they are destroyed in reverse, so the server outlives the game
 * that asks it.
 */
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <png.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "platform/http/OnlineWebClient.h"

namespace {

// The menu's frame with no download out, and the same frame while the worker is kept busy with
// hostile answers (a gzip bomb, big pictures to decode, a server that never answers): the frame's
// cost must not follow the downloads. Compare the two figures of one run.

std::string GzipOfZeros(std::size_t bytes) {
  std::vector<unsigned char> zeros(bytes, 0);
  std::string out(compressBound(bytes) + 64, '\0');
  z_stream stream{};
  // Adding 16 to the window bits asks zlib for a gzip wrapper, which the Content-Encoding of /bomb
  // promises. The single Z_FINISH call must fit the whole stream, hence the bound plus spare room,
  // cut to total_out afterwards.
  deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  stream.next_in = zeros.data();
  stream.avail_in = static_cast<uInt>(bytes);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string BigPng(int side) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4);
  // The multiplier scatters the bytes so the picture compresses poorly: index 1 gives 158 and
  // index 2 gives 60, since the cast keeps the low eight bits of the shifted product.
  for (std::size_t at = 0; at < pixels.size(); ++at) pixels[at] = static_cast<unsigned char>(at * 2654435761u >> 24);
  png_alloc_size_t size = 0;
  // Given no buffer, libpng only reports the size needed; the second call writes the file.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string file(size, '\0');
  png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

struct HostileServer {
  httplib::Server server;
  std::atomic<bool> closing{false};
  int port = 0;
  std::thread thread;

  HostileServer() {
    server.set_keep_alive_max_count(1);
    server.Get("/bomb", [bomb = GzipOfZeros(64u << 20)](const httplib::Request&, httplib::Response& answer) {
      answer.set_header("Content-Encoding", "gzip");
      answer.set_content(bomb, "application/octet-stream");
    });
    server.Get("/big.png", [png = BigPng(1000)](const httplib::Request&, httplib::Response& answer) {
      answer.set_content(png, "image/png");
    });
    server.Get("/silent", [this](const httplib::Request&, httplib::Response& answer) {
      // Holds the request for up to 30 seconds (3000 waits of 10 ms), but checks closing at each
      // turn so the destructor's join need not wait that long.
      for (int wait = 0; wait < 3000 && !closing; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answer.status = 503;
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HostileServer() {
    closing = true;
    server.stop();
    thread.join();
  }
  std::string Address(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

void BM_MenuFrameNoDownloads(benchmark::State& state) {
  murk::bench::BenchGame bench("murk-bench-news-idle");
  bench.Run({"scene Menu", "frames 60"});  // the offline news gives up within these frames
  for (auto _ : state) bench.game().StepFrame();
}
BENCHMARK(BM_MenuFrameNoDownloads)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWhileHostileDownloadsRun(benchmark::State& state) {
  HostileServer hostile;
  murk::bench::BenchGame bench("murk-bench-news-busy");
  bench.Run({"scene Menu", "news from " + hostile.Address("/silent") + " " + hostile.Address("/silent"), "frames 10"});
  murk::Game& game = bench.game();
  std::vector<engine::Completion<murk::Download>> out;
  const auto keepBusy = [&] {
    // Finished downloads make room and new ones go in by pairs: three still out become five.
    std::erase_if(out, [](const auto& completion) { return completion.done(); });
    while (out.size() < 4) {
      out.push_back(game.onlineWeb().DownloadText(hostile.Address("/bomb")));
      out.push_back(game.onlineWeb().DownloadPicture(hostile.Address("/big.png")));
    }
  };
  for (auto _ : state) {
    keepBusy();
    game.StepFrame();
  }
  state.counters["downloadsOut"] = game.onlineWeb().inFlight();
}
BENCHMARK(BM_MenuFrameWhileHostileDownloadsRun)->Unit(benchmark::kMicrosecond);

}  // namespace
