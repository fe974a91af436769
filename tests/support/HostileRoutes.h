#pragma once

#include <string>

#include "support/LoopbackServer.h"

namespace murk::testing {

// A news server gone wrong, one path per fault, with a sound text and picture beside them:
//   /news.txt, /picture.png, /picture.jpg    sound answers
//   /big (100 KB, honest length)  /endless (2 MB, chunked, no length)  /lying (says 10 bytes, sends 100 KB)
//   /trickle (a byte every 100 ms)  /silent (accepts, never answers)  /missing (404)
//   /loop (redirects to itself)  /to-file (redirects to file://)  /to-ftp (redirects to ftp://)
//   /huge.png (declares 100000 x 100000)  /cut.jpg (a JPEG cut in half)  /not-a-picture (a GIF)
//   /bomb (16 MB of zeros, gzip-compressed to a few KB)  /dirty.txt (NUL bytes and broken UTF-8)
//   /drip (a byte every 3 s)  /scan-bomb.jpg (ScanBomb)
void AddHostileRoutes(httplib::Server& server, const LoopbackServer& self);

// A valid progressive JPEG of 4096 x 4096 pixels in 30000 scans, under 1 MiB: each scan is a few bytes
// that send the decoder over all 262144 blocks again.
const std::string& ScanBomb();

}  // namespace murk::testing
