#pragma once

// The size typed into the size box of a font dialog, as the point size the
// dialog takes: a negative size is reported and taken as positive, one out
// of the dialog's range is reported and brought to its nearer end.

#include "platform/text/CString.h"

int TypedFontSize(const CString& text, int minimum, int maximum);
