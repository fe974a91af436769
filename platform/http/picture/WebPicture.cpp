/*
 * Decodes a downloaded PNG or JPEG into RGBA pixels, choosing the decoder by the file's first
 * bytes. Both paths read the header, check the sides and only then make room for the pixels. PNG
 * goes through libpng's simplified calls, which return their faults; libjpeg's faults, and the
 * stops from its progress monitor, arrive by longjmp in DecodeJpegInto.
 */
#include "platform/http/picture/WebPicture.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

namespace murk {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kJpegSignature[] = {0xff, 0xd8, 0xff};

template <std::size_t N>
bool StartsWith(const unsigned char* bytes, std::size_t size, const unsigned char (&signature)[N]) {
  // The size is checked first: a 2-byte body held against a 3-byte signature is refused without
  // reading past its end.
  return size >= N && std::memcmp(bytes, signature, N) == 0;
}

std::string TooBig(unsigned width, unsigned height, int maxSide) {
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
         std::to_string(maxSide) + " x " + std::to_string(maxSide);
}

bool WithinSide(unsigned width, unsigned height, int maxSide) {
  return width > 0 && height > 0 && width <= static_cast<unsigned>(maxSide) && height <= static_cast<unsigned>(maxSide);
}

std::optional<engine::TextureData> DecodePng(const unsigned char* bytes, std::size_t size, int maxSide,
                                             std::string& problem) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    problem = std::string("the PNG picture cannot be read: ") + image.message;
    return std::nullopt;
  }
  if (!WithinSide(image.width, image.height, maxSide)) {
    problem = TooBig(image.width, image.height, maxSide);
    // Freed by hand, as this path never reaches png_image_finish_read.
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  engine::TextureData picture(static_cast<int>(image.width), static_cast<int>(image.height), false);
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {  // frees `image` either way
    problem = std::string("the PNG picture cannot be read: ") + image.message;
    return std::nullopt;
  }
  return picture;
}

// libjpeg reports a fatal fault by calling error_exit, which must not return: it jumps back into
// DecodeJpegInto. Warnings (a truncated file among them) are counted and refused afterwards.
struct JpegErrors {
  // Must stay first: libjpeg holds a pointer to this member, which EscapeJpeg and WatchJpeg cast
  // back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void EscapeJpeg(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// The default handler would print to stderr; libjpeg counts its warnings whether or not they are
// shown.
void QuietJpeg(j_common_ptr) {}

// libjpeg calls its progress monitor once a row of blocks, in each scan: where the bounds are kept.
struct JpegProgress {
  // First for the same reason: WatchJpeg casts its address back to JpegProgress.
  jpeg_progress_mgr manager;
  const PictureBounds* bounds;
};

// Jumps out of libjpeg as its own faults do; no C++ object may be alive here, so the message is made in place.
void WatchJpeg(j_common_ptr info) {
  const PictureBounds& bounds = *reinterpret_cast<JpegProgress*>(info->progress)->bounds;
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  // Relaxed is enough, as the flag guards no other data. A null `stop` leaves just the scan limit.
  if (bounds.stop && bounds.stop->load(std::memory_order_relaxed)) {
    std::snprintf(errors->message, sizeof errors->message, "the game is quitting");
    std::longjmp(errors->escape, 1);
  }
  // Each scan costs a whole pass however few bytes it takes, so the file's size alone does not
  // bound the time. With a limit of 64, scan 64 is decoded and scan 65 jumps out.
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > bounds.maxScans) {
    std::snprintf(errors->message, sizeof errors->message, "it has more than %d scans", bounds.maxScans);
    std::longjmp(errors->escape, 1);
  }
}

// Only plain C objects live in this frame, so the jump out of libjpeg skips no destructor.
bool DecodeJpegInto(const unsigned char* bytes, std::size_t size, const PictureBounds& bounds,
                    engine::TextureData& picture, std::string& problem) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = EscapeJpeg;
  errors.manager.output_message = QuietJpeg;
  JpegProgress progress{.manager = {.progress_monitor = WatchJpeg}, .bounds = &bounds};
  // Set before the first call that can fail. It gives 0 now and 1 after a jump, when the reason is
  // already in errors.message.
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    problem = std::string("the JPEG picture cannot be read: ") + errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  // Set after the create call, which clears the struct and would wipe this pointer.
  info.progress = &progress.manager;
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!WithinSide(info.image_width, info.image_height, bounds.maxSide)) {
    problem = TooBig(info.image_width, info.image_height, bounds.maxSide);
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  // A progressive file is read through to its last scan inside this call, so WatchJpeg can cut it
  // short here, before the pixels' memory is taken.
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  // Widened before multiplying, so the sum is done in size_t: 4096 x 4096 pixels take 67108864
  // bytes.
  picture.rgba.resize(static_cast<std::size_t>(info.output_width) * info.output_height * 4);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines moves output_scanline on. In a picture 100 pixels wide, row 3 starts at
    // byte 1200.
    JSAMPROW row = picture.rgba.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const long warnings = errors.manager.num_warnings;
  jpeg_destroy_decompress(&info);
  // libjpeg fills in the missing part of a cut-off file and merely warns, so without this count it
  // would pass as whole.
  if (warnings > 0) problem = "the JPEG picture is damaged or cut short";
  return warnings == 0;
}

}  // namespace

std::optional<engine::TextureData> DecodeWebPicture(const unsigned char* bytes, std::size_t size,
                                                    const PictureBounds& bounds, std::string& problem) {
  if (bytes && StartsWith(bytes, size, kPngSignature)) return DecodePng(bytes, size, bounds.maxSide, problem);
  if (bytes && StartsWith(bytes, size, kJpegSignature)) {
    // Owned here, outside the frame that libjpeg jumps back into, so its destructor runs whichever
    // way the decoding ends.
    engine::TextureData picture;
    picture.repeats = false;
    if (DecodeJpegInto(bytes, size, bounds, picture, problem)) return picture;
    return std::nullopt;
  }
  problem = "not a PNG or JPEG picture";
  return std::nullopt;
}

}  // namespace murk
