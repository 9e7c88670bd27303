#pragma once

// The program's user guide: one HTML file in a Help folder, beside the
// program or in the user folder.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

constexpr std::u16string_view kUserGuideName = u"UserGuide.html";

// The guide in the Help folder of the program's folder, else of the user
// folder; none when neither holds it.
std::optional<CString> FindUserGuide(const CString& programFolder, const CString& userFolder);
