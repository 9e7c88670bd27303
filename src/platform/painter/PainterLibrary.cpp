/*
 * Keeps the table of painter functions and loads the window library that is expected to fill it.
 * Painter returns the table at once if it is registered; otherwise it calls WindowLibrary and
 * checks again.
 */
#include "platform/painter/PainterLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

std::mutex painterLibraryMutex;
PainterFunctions painterLibraryFunctions;
bool painterLibraryRegistered = false;

}  // namespace

// Takes no lock: when Painter loads the library, this runs while Painter already holds
// painterLibraryMutex, which one thread cannot take twice.
void RegisterPainterFunctions(const PainterFunctions& functions) {
  painterLibraryFunctions = functions;
  painterLibraryRegistered = true;
}

void* WindowLibrary(std::string& error) {
  static void* handle = nullptr;
  static std::string loadError;
  static std::once_flag loaded;
  // One attempt for the whole run: later callers get the same handle, or the same message after a
  // failure.
  std::call_once(loaded, [] {
    const auto folder = ExecutableFolder();
    const std::string path =
        folder ? Utf16ToUtf8(JoinPath(*folder, FromOsPath(kWindowLibraryFileName))) : kWindowLibraryFileName;
    // Global: the Qt plugins the library loads in turn meet its Qt.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) loadError = dlerror();
  });
  error = loadError;
  return handle;
}

const PainterFunctions& Painter() {
  // Functions and the ones who ask for them may be on several threads.
  std::lock_guard lock(painterLibraryMutex);
  if (!painterLibraryRegistered) {
    std::string error;
    // A library can load and still register nothing, so the flag is tested again.
    if (!WindowLibrary(error) || !painterLibraryRegistered) {
      std::fprintf(stderr, "torvanis: error while loading %s: %s\n", kWindowLibraryFileName,
                   error.empty() ? "it registered no painter" : error.c_str());
      std::_Exit(127);
    }
  }
  return painterLibraryFunctions;
}

}  // namespace platform
