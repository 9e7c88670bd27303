#pragma once

// Where the output run finds the PDF library module.

#include <vector>

#include "platform/text/CString.h"

// The folders a system-wide install puts the module in, searched after a
// remembered path and before the program folder.
const std::vector<CString>& PdfLibrarySystemFolders();

// Completes `rememberedPath` so that it names the library file: the path
// found by an earlier run while that file still exists, else the module in
// the first of `systemFolders` that holds it, else the program folder's
// module, not tested for existence (loading it reports it missing).
// Returns the path, which also stays in `rememberedPath`.
CString FindPDFLibraryPath(CString& rememberedPath, const std::vector<CString>& systemFolders,
                           const CString& programFolder);
