#pragma once

// The texts of carriage-control rows as the table dialog shows and reads
// them: codes ("0", "\9", "A"), skips ("3", "Channel12") and list lines.

#include <cstdint>
#include <string_view>

#include "model/PCC_table.h"
#include "platform/text/CString.h"

// "0" for 0, a backslash and the decimal value for 1 to 31, else the
// character itself.
CString FormatPCCCode(uint8_t code);
// One character: that character in the ANSI code page; a backslash and a
// number: the number modulo 256; anything else 0.
uint8_t CharacterFromText(std::u16string_view text);
// "Channel%u" for a channel (negative skip), else the decimal value.
CString SkipText(int16_t skip);
// A leading number ("3.9" gives 3), or a trailing number negated
// ("Channel12" gives -12); 0 for anything else.
int16_t SkipValueFromText(std::u16string_view text);
// "%s\t%s\t%s\t%s": code, pre-skip, "true"/"false", post-skip.
CString PCCRowLine(std::u16string_view code, std::u16string_view preSkip, bool print, std::u16string_view postSkip);
