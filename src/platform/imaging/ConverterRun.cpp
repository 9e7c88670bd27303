/*
 * Runs a converter over bytes in memory: writes them to a temporary folder, starts the program
 * there, reads its output back and removes the folder. The steps depend on one another in that
 * order, and the first to fail decides the image result.
 */
#include "platform/imaging/ConverterRun.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files/FileContents.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageResult.h"
#include "platform/shell/Process.h"

namespace platform {

namespace {

// mkdtemp makes the folder for the owner alone; everything in it goes with it.
class ConverterFolder {
 public:
  ConverterFolder() {
    std::string pattern = ToOsPath(TempFolder()) + "/torvanis-convert-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real name. On failure the path
    // stays empty, which RunConverter tests.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ConverterFolder() {
    if (path_.empty()) return;
    // The overload with an error code reports failure without throwing, as a destructor must not
    // throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still used it.
  ConverterFolder(const ConverterFolder&) = delete;
  ConverterFolder& operator=(const ConverterFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int RunConverter(std::span<const std::uint8_t> input, const ConverterRun& run, std::string& output) {
  const ConverterFolder folder;
  if (folder.Path().empty()) return kImageFileWriteError;
  const ConverterPaths paths{folder.Path(), folder.Path() + "/" + run.inputName};
  const std::string_view content(reinterpret_cast<const char*>(input.data()), input.size());
  if (!WriteFileAtomically(FromOsPath(paths.input), content)) return kImageFileWriteError;
  const RunResult result = RunProgram(run.program, run.arguments(paths), run.timeLimit);
  // ENOENT means the program was not found, which the user can mend by installing it.
  if (!result.Started()) return result.error == ENOENT ? kImageConverterMissing : kImageFileReadError;
  if (result.timedOut || result.exitCode != 0) return kImageBadFormat;
  std::optional<std::string> made = ReadFileBytes(FromOsPath(run.output(paths)));
  if (!made || made->empty()) return kImageBadFormat;
  // The bytes are in memory by now, so removing the folder on return costs nothing.
  output = std::move(*made);
  return kImageSuccess;
}

}  // namespace platform
