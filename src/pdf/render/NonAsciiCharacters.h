#pragma once
// Finding the characters of a text that an 8-bit (or 7-bit) font cannot
// show: the PDF fonts subset a TrueType font to them, and file writers ask
// whether a text needs Unicode.
#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

struct NonAsciiScan {
    size_t count = 0;          // distinct characters beyond the limit, newly appended
    bool found = false;        // some character lies beyond the limit
    bool cut = false;          // the scan stopped before the end of the text
    CString distinct;          // every distinct character scanned, in order
};

// Plain ASCII (or 8-bit text when allowed) gives an empty result and leaves
// `high` alone. Otherwise `high` is cleared and receives the distinct
// characters beyond the limit; at most 256 distinct characters are scanned.
NonAsciiScan FindNonAsciiCharacters(std::u16string_view text, CString* high, bool allow8bit);
