#pragma once

// Texts shortened or derived for display in dialogs and messages.

#include <string_view>

#include "platform/text/CString.h"

// Texts of 68 characters or more become their first 36, " ... " and their
// last 36; true when shortened.
bool ShortenLongText(std::u16string_view text, CString& out);
// The bare file name when the path's folder is `folder` (without regard to case).
bool StripFolderIfEqual(CString& path, std::u16string_view folder);
// The extension pattern of the n-th (1-based) entry of a file-dialog filter
// ("Images (*.bmp)|*.bmp|..."); non-zero, `out` unchanged, when there is none.
int ExtensionOfFilterEntry(CString& out, std::u16string_view filter, int n);
// "Torvanis".
CString LoadProductName();
