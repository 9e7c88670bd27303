#pragma once

// A logo file registered as a named logo resource of a form.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;

// Nothing for logo kind code 5, nor when the file does not read as a logo.
// Attaching the file enters the logo in the resource set; the name it got
// is returned (empty when nothing was registered).
CString ImportLogoResource(CDravikDoc& doc, const CString& path, uint32_t logoKind, std::u16string_view wantedName);
