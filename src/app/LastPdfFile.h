#pragma once

// The PDF "View last created" opens: the output folder with the frame's
// last PDF name, or else the document's file name, and ".PDF".

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

std::optional<CString> LastPdfFile(std::u16string_view outputFolder, std::u16string_view lastPdfName,
                                   std::u16string_view documentPath);

// The path in double quotes for the reader's command line; a quote inside
// becomes backslash and quote, and at most 262 characters are kept.
CString QuotedPdfPath(std::u16string_view path);
