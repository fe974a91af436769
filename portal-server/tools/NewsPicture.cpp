// Draws the default news picture, a dim corridor of receding frames, and writes it as a PNG.
// Usage: murk_news_picture OUT.png
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// PNG stores its integers with the highest byte first: 256 becomes 0, 0, 1, 0.
void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length; that is why the start is taken after the length has been written.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Grey-green light falling off from the middle, with the edges of nested door frames.
unsigned char Shade(int x, int y, int channel) {
  const double u = (x - kWidth / 2.0) / (kWidth / 2.0);
  const double v = (y - kHeight / 2.0) / (kHeight / 2.0);
  // Taking the larger distance makes lines of equal depth rectangles in the picture's proportions,
  // from 0 in the middle to 1 at the edge.
  const double depth = std::max(std::abs(u), std::abs(v));
  // The logarithm spaces the frames by a constant ratio, each about 1.28 times as large as the one
  // inside it. The 1e-3 keeps the logarithm finite in the middle, and the 40 keeps the remainder
  // positive: there the sum is about -27.6 + 40 = 12.4.
  const bool frame = std::fmod(std::log(depth + 1e-3) * 4.0 + 40.0, 1.0) < 0.12;
  const double light = (1.0 - depth) * 0.55 + (frame ? 0.25 : 0.0);
  const double tint[3] = {0.75, 0.85, 0.7};
  return static_cast<unsigned char>(std::clamp(light * tint[channel] * 255.0, 0.0, 255.0));
}

std::vector<unsigned char> Png() {
  std::vector<unsigned char> rows;
  for (int y = 0; y < kHeight; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < kWidth; ++x)
      for (int channel = 0; channel < 3; ++channel) rows.push_back(Shade(x, y, channel));
  }
  // The bound is the worst case for 128 rows of 1 + 256 * 3 = 769 bytes; compress2 then overwrites
  // it with the real length, to which the buffer is cut.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
  packed.resize(packedSize);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian(header, kWidth);
  PutBigEndian(header, kHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: murk_news_picture OUT.png\n";
    return 2;
  }
  const std::vector<unsigned char> png = Png();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out ? 0 : 1;
}
