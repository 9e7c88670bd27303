#pragma once

// Zipping and unzipping for project archives and the packs of design
// files, with a progress window showing the member at work and its Cancel
// stopping the run.
//
// The windows may hand down the progress window they opened (`current`);
// the title and whether member names show are then set on it. Without one,
// and with progress asked for, the frame's progress window of long runs is
// used for the length of the call.

#include <string_view>
#include <vector>

#include "platform/text/CString.h"
#include "platform/zip/ZipResult.h"
#include "platform/zip/ZipWriter.h"

class ZipStatusWindow;

// Shows the member and moves the bar (0-100); true once the user cancelled.
bool ZipProgressCallback(ZipStatusWindow& status, std::string_view member, double fraction);

// Writes the archive (replacing one of that name only when complete); the
// result code of "Archive failed with code %u", 0 on success.
int ZipFiles(std::u16string_view zipPath, const CString& title, const std::vector<platform::ZipMember>& members,
             bool showProgress, ZipStatusWindow* current = nullptr);

// Lists the archive's members into `names` (stored names with a file part)
// and, with `extract`, unpacks them below the target folder (names leaving
// it are refused, and then nothing is unpacked). The result code of
// unzipping, 0 on success; `detail` receives the library's outcome.
int UnzipFiles(std::u16string_view zipPath, const CString& title, std::u16string_view targetFolder, bool showProgress,
               bool extract, CStringArray* names, int* extracted, platform::ZipResult* detail = nullptr,
               ZipStatusWindow* current = nullptr);
