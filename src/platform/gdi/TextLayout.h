#pragma once

// Line layout of formatted text (DrawText): prefixes, tabs and breaks.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

namespace platform {

// Drops the '&' that marks a mnemonic; "&&" stands for one '&'.
CString StripPrefixes(const CString& text);

// Tabs move to the next multiple of `tabStop` characters.
CString ExpandTabs(const CString& text, int tabStop = 8);

// Hard breaks at CR, LF or CR LF (unless singleLine, where they show as
// nothing); with wordBreak, lines also break at blanks to fit maxWidth, and
// a word wider than maxWidth stands alone on its line, whole.
std::vector<CString> BreakLines(const CString& text, double maxWidth, bool wordBreak, bool singleLine,
                                const std::function<double(std::u16string_view)>& measure);

}  // namespace platform
