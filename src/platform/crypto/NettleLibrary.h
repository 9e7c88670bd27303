#pragma once

// nettle, loaded at the first digest or cipher rather than at every start:
// mapping and binding it was about 1 ms of each start, and a headless run
// computes none.

#include <nettle/arctwo.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <memory>

namespace platform {

// The library read at the first digest (package libnettle8).
constexpr const char* kNettleLibrary = "libnettle.so.8";

// The calls the program makes on nettle.
struct NettleCalls {
  decltype(&sha1_init) sha1Init = nullptr;
  decltype(&sha1_update) sha1Update = nullptr;
  decltype(&sha1_digest) sha1Digest = nullptr;
  decltype(&md5_init) md5Init = nullptr;
  decltype(&md5_update) md5Update = nullptr;
  decltype(&md5_digest) md5Digest = nullptr;
  decltype(&arctwo_set_key_ekb) arctwoSetKeyEkb = nullptr;
  decltype(&arctwo_encrypt) arctwoEncrypt = nullptr;
  decltype(&arctwo_decrypt) arctwoDecrypt = nullptr;
  decltype(&cbc_encrypt) cbcEncrypt = nullptr;
  decltype(&cbc_decrypt) cbcDecrypt = nullptr;

  bool Complete() const;
};

// The calls of the library of that file name, which stays loaded; nothing
// when it is not installed or lacks one of them.
std::unique_ptr<const NettleCalls> LoadNettleLibrary(const char* fileName);
// The system's nettle, loaded at the first call. The program's package
// depends on it, so a system without it is broken: the first digest ends
// the program with a message, as the loader refused to start it when
// nettle was linked.
const NettleCalls& Nettle();

}  // namespace platform
