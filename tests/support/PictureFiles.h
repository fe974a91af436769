#pragma once

#include <cstdint>
#include <string>

namespace murk::testing {

// Picture files made in memory for download tests: a real PNG or JPEG of the given size (a colour
// gradient), and a well-formed PNG that declares a size with a single byte of pixels behind it.
std::string PngFile(int width, int height);
std::string JpegFile(int width, int height);
std::string PngDeclaring(std::uint32_t width, std::uint32_t height);
// A valid progressive JPEG, `side` pixels square and flat grey, of `scans` scans (2 or more), all but the
// first the same: a small file each of whose scans goes over the whole picture again.
std::string JpegOfOneScanRepeated(int side, int scans);
// `bytes` of zeros, gzip-compressed: a small file that inflates to a lot.
std::string GzipOfZeros(std::size_t bytes);

}  // namespace murk::testing
