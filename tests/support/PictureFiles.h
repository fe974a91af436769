#pragma once

#include <cstdint>
#include <string>

namespace murk::testing {

// Picture files made in memory for download tests: a real PNG or JPEG of the given size (a colour
// gradient), and a well-formed PNG that declares a size with a single byte of pixels behind it.
std::string PngFile(int width, int height);
std::string JpegFile(int width, int height);
std::string PngDeclaring(std::uint32_t width, std::uint32_t height);
// `bytes` of zeros, gzip-compressed: a small file that inflates to a lot.
std::string GzipOfZeros(std::size_t bytes);

}  // namespace murk::testing
