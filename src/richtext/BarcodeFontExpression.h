#pragma once

// The expression a data box prints in a barcode font: its runs' texts joined
// into the pattern of a barcode-font kind.

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// Kind 0 gives the joined text itself, kinds 1-12 the joined text in their
// pattern ("CODE39('%s',0)" for 2); above 12 `buffer` comes back unchanged.
// A run is joined only while the joined text stays below 1014 characters; a
// run that does not fit is skipped and later ones are still tried.
CString BarcodeFontExpression(int kind, const OCArray<text_data_record>& runs, CString buffer);
