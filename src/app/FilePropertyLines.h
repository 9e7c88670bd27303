#pragma once

// The lines of the "Pages:" and "Additional Resources:" lists of the file
// properties: a name, a tab and its file's time, "?" after a name whose file
// is missing, and long lines shortened in the middle without a time.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// The line of a name whose file was found at `path` (nothing: not found).
CString FilePropertyLine(std::u16string_view name, const std::optional<CString>& path);

// Where a listed name's file is: a rooted name at its path or, when missing,
// its file-name part in `folder`; a relative name in `folder`, then `second`.
std::optional<CString> FindListedFile(std::u16string_view name, std::u16string_view folder,
                                      std::u16string_view second);

// "Size: ..." of the data file line; its type by the data type code.
CString DataFileTypeText(int32_t dataType, bool pagesAsRecords);
