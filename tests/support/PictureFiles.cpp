#include "support/PictureFiles.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace murk::testing {
namespace {

// Rows are packed without padding, channels interleaved. Colours wrap at 256 and a fourth channel
// is opaque alpha: in a 4 x 4 picture, x=3, y=3, c=2 gives 191 + 96 + 120 = 407, stored as 151.
std::vector<unsigned char> Gradient(int width, int height, int channels) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c)
        pixels[(static_cast<std::size_t>(y) * width + x) * channels + c] =
            static_cast<unsigned char>(c == 3 ? 255 : (x * 255 / width + y * 128 / height + c * 60) % 256);
  return pixels;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The length counts the data alone, but the CRC covers the type and the data, hence the joined
// string.
void AddChunk(std::string& file, const char* type, const std::string& data) {
  const std::string typed = type + data;
  PutBigEndian(file, static_cast<std::uint32_t>(data.size()));
  file += typed;
  PutBigEndian(file, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// RGB (3 components) or grey (1); `script` gives the scans of a progressive file, empty for a baseline one.
std::string CompressJpeg(int width, int height, int components, const std::vector<unsigned char>& pixels,
                         const std::vector<jpeg_scan_info>& script) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  if (!script.empty()) {
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<unsigned char*>(pixels.data()) + static_cast<std::size_t>(info.next_scanline) * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string file(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return file;
}

}  // namespace

std::string PngFile(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const std::vector<unsigned char> pixels = Gradient(width, height, 4);
  png_alloc_size_t size = 0;
  // With no buffer this call only reports the size needed; the second one writes.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string file(size, '\0');
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot make a PNG");
  file.resize(size);
  return file;
}

std::string JpegFile(int width, int height) { return CompressJpeg(width, height, 3, Gradient(width, height, 3), {}); }

std::string JpegOfOneScanRepeated(int side, int scans) {
  // A DC scan, then one of every AC coefficient at full precision, which a decoder takes again and again
  // without a warning. Flat grey: the AC scan is a few bytes.
  const std::vector<jpeg_scan_info> script = {
      {.comps_in_scan = 1, .component_index = {0}, .Ss = 0, .Se = 0, .Ah = 0, .Al = 0},
      {.comps_in_scan = 1, .component_index = {0}, .Ss = 1, .Se = 63, .Ah = 0, .Al = 0}};
  const std::string file =
      CompressJpeg(side, side, 1, std::vector<unsigned char>(static_cast<std::size_t>(side) * side, 128), script);
  const std::size_t acScan = file.rfind("\xff\xda"), end = file.size() - 2;  // the last SOS, then EOI
  const std::string scan = file.substr(acScan, end - acScan);
  std::string bomb = file.substr(0, end);
  for (int more = 2; more < scans; ++more) bomb += scan;
  return bomb + "\xff\xd9";
}

std::string PngDeclaring(std::uint32_t width, std::uint32_t height) {
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  // The explicit length keeps the NUL bytes, which would otherwise end the literal.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  const unsigned char row[] = {0};
  unsigned char packed[64];
  // Goes in as the room available, comes back as the bytes used.
  uLongf packedSize = sizeof packed;
  compress2(packed, &packedSize, row, sizeof row, 9);
  std::string file("\x89PNG\r\n\x1a\n", 8);
  AddChunk(file, "IHDR", header);
  AddChunk(file, "IDAT", std::string(reinterpret_cast<const char*>(packed), packedSize));
  AddChunk(file, "IEND", "");
  return file;
}

std::string GzipOfZeros(std::size_t bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // +16: a gzip wrapper
  std::vector<unsigned char> zeros(1 << 20, 0), out(1 << 16);
  std::string file;
  // 2.5 MiB goes in as pieces of 1, 1 and 0.5 MiB, the last with Z_FINISH; zero bytes finish at
  // once as an empty gzip stream.
  for (std::size_t left = bytes; ; ) {
    const std::size_t piece = std::min(left, zeros.size());
    left -= piece;
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(piece);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    // A completely filled output buffer may mean more is pending, so deflate runs again until it
    // leaves room.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      status = deflate(&stream, flush);
      file.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    if (flush == Z_FINISH && status == Z_STREAM_END) break;
  }
  deflateEnd(&stream);
  return file;
}

}  // namespace murk::testing
