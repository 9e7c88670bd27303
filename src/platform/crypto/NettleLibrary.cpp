/*
 * Fills a table of nettle function pointers from a shared library at run time and hands it to the
 * digest and cipher code. Nettle() keeps one table for the whole process in a static local, whose
 * initialization C++ makes thread-safe, so concurrent first calls load it once.
 */
#include "platform/crypto/NettleLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/LibraryCalls.h"

namespace platform {

bool NettleCalls::Complete() const {
  // A pointer added to the struct needs its test here and its binding below, or a table that lacks
  // it would still count as complete.
  return sha1Init && sha1Update && sha1Digest && md5Init && md5Update && md5Digest && arctwoSetKeyEkb &&
         arctwoEncrypt && arctwoDecrypt && cbcEncrypt && cbcDecrypt;
}

std::unique_ptr<const NettleCalls> LoadNettleLibrary(const char* fileName) {
  return LoadLibraryCalls<NettleCalls>(fileName, [](void* library, NettleCalls& calls) {
    // The compiler cannot check a name against its member, so each pair has to be matched by hand.
    BindLibraryCall(library, "nettle_sha1_init", calls.sha1Init);
    BindLibraryCall(library, "nettle_sha1_update", calls.sha1Update);
    BindLibraryCall(library, "nettle_sha1_digest", calls.sha1Digest);
    BindLibraryCall(library, "nettle_md5_init", calls.md5Init);
    BindLibraryCall(library, "nettle_md5_update", calls.md5Update);
    BindLibraryCall(library, "nettle_md5_digest", calls.md5Digest);
    BindLibraryCall(library, "nettle_arctwo_set_key_ekb", calls.arctwoSetKeyEkb);
    BindLibraryCall(library, "nettle_arctwo_encrypt", calls.arctwoEncrypt);
    BindLibraryCall(library, "nettle_arctwo_decrypt", calls.arctwoDecrypt);
    BindLibraryCall(library, "nettle_cbc_encrypt", calls.cbcEncrypt);
    BindLibraryCall(library, "nettle_cbc_decrypt", calls.cbcDecrypt);
  });
}

const NettleCalls& Nettle() {
  static const std::unique_ptr<const NettleCalls> calls = LoadNettleLibrary(kNettleLibrary);
  if (!calls) {
    std::fprintf(stderr, "torvanis: %s could not be loaded\n", kNettleLibrary);
    std::abort();
  }
  return *calls;
}

}  // namespace platform
