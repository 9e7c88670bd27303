#pragma once

// libzip, loaded when an archive is first read or written rather than at
// every start: with the cryptography library it brings, mapping and binding
// it was about 4 ms of each start, and most runs touch no archive.

#include <zip.h>

#include <memory>

namespace platform {

// The library read at the first archive (package libzip4).
constexpr const char* kZipLibrary = "libzip.so.4";

// The calls the program makes on libzip.
struct ZipCalls {
  decltype(&zip_open) open = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_get_error) getError = nullptr;
  decltype(&zip_error_code_zip) errorCodeZip = nullptr;
  decltype(&zip_error_init_with_code) errorInitWithCode = nullptr;
  decltype(&zip_error_strerror) errorString = nullptr;
  decltype(&zip_error_fini) errorFini = nullptr;
  decltype(&zip_get_num_entries) getNumEntries = nullptr;
  decltype(&zip_stat_index) statIndex = nullptr;
  decltype(&zip_name_locate) nameLocate = nullptr;
  decltype(&zip_file_get_external_attributes) fileGetExternalAttributes = nullptr;
  decltype(&zip_fopen_index) fopenIndex = nullptr;
  decltype(&zip_fread) fread = nullptr;
  decltype(&zip_fclose) fclose = nullptr;
  decltype(&zip_file_get_error) fileGetError = nullptr;
  decltype(&zip_dir_add) dirAdd = nullptr;
  decltype(&zip_source_file) sourceFile = nullptr;
  decltype(&zip_source_free) sourceFree = nullptr;
  decltype(&zip_file_add) fileAdd = nullptr;
  decltype(&zip_register_progress_callback_with_state) registerProgressCallback = nullptr;
  decltype(&zip_register_cancel_callback_with_state) registerCancelCallback = nullptr;

  bool Complete() const;
};

// The calls of the library of that file name, which stays loaded; nothing
// when it is not installed or lacks one of them.
std::unique_ptr<const ZipCalls> LoadZipLibrary(const char* fileName);
// The system's libzip, loaded at the first call; null when it is not installed.
const ZipCalls* SystemZip();
// Its calls, once SystemZip() has given them.
inline const ZipCalls& Zip() { return *SystemZip(); }

}  // namespace platform
