/*
 * Creates a P-256 key and a certificate signed with that same key, then saves both as PEM files
 * for a TLS server to load. Failure to create the key or write a file throws.
 */
#include "support/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace murk::testing {
namespace {

// `write` must return 1 for success, as OpenSSL's PEM writers do. The folder must already exist;
// an existing file is overwritten.
void Write(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && write(file) == 1;
  if (file) std::fclose(file);
  if (!written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& folder) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  if (!key || !certificate) throw std::runtime_error("cannot make a key");
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
  // Valid for one hour from now.
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  // Points into the certificate, so the entry added next changes it directly.
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  // The signature covers the fields set above, so it comes after them.
  X509_sign(certificate, key, EVP_sha256());
  CertificateFiles files{folder / "server.crt", folder / "server.key"};
  Write(files.certificate, [&](FILE* file) { return PEM_write_X509(file, certificate); });
  Write(files.key, [&](FILE* file) { return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr); });
  X509_free(certificate);
  EVP_PKEY_free(key);
  return files;
}

}  // namespace murk::testing
