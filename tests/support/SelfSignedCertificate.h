#pragma once

#include <filesystem>

namespace murk::testing {

// Writes a fresh self-signed certificate for 127.0.0.1 and its key (PEM) into `folder`: a server
// that no system root vouches for, as a hostile or misconfigured one would be.
struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};
CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& folder);

}  // namespace murk::testing
