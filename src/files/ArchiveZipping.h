#pragma once

// Zipping and unzipping for project archives and the packs of design
// files, with the frame's progress dialog showing the member at work and
// its Cancel stopping the run.

#include <string_view>
#include <vector>

#include "platform/text/CString.h"
#include "platform/zip/ZipResult.h"
#include "platform/zip/ZipWriter.h"

class RunProgress;

// Shows the member and moves the bar (0-100); true once the user cancelled.
bool ZipProgressCallback(RunProgress& status, std::string_view member, double fraction);

// Writes the archive (replacing one of that name only when complete); the
// result code of "Archive failed with code %u", 0 on success.
int ZipFiles(std::u16string_view zipPath, const CString& title, const std::vector<platform::ZipMember>& members,
             bool showProgress);

// Lists the archive's members into `names` (stored names with a file part)
// and, with `extract`, unpacks them below the target folder (names leaving
// it are refused, and then nothing is unpacked). The result code of
// unzipping, 0 on success; `detail` receives the library's outcome.
int UnzipFiles(std::u16string_view zipPath, const CString& title, std::u16string_view targetFolder, bool showProgress,
               bool extract, CStringArray* names, int* extracted, platform::ZipResult* detail = nullptr);
