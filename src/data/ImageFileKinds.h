#pragma once

// The image kind a file name from data stands for, and whether it names a
// page segment (a printer resource the design page cannot show).

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

// True for "SEG" in any case.
bool IsSegmentImageExtension(std::u16string_view extension);
// The kind of the name's extension (0 without one or for an unknown one);
// `isSegment` (may be null) tells whether the extension is "SEG".
int ImageKindOfFileName(const CString& name, bool* isSegment);

// The red, green and blue bytes of a 0x00BBGGRR colour in reverse order
// (blue first) and a 0.
void PackColourBytes(unsigned char out[4], uint32_t rgb);
