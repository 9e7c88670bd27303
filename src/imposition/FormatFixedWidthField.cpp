/*
 * Writes one text record field in the form chosen by mode, cutting a source that is longer than
 * the field.
 */
#include "imposition/FormatFixedWidthField.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void FormatFixedWidthField(int mode, const char* source, uint32_t length, char* destination, size_t width)
{
    if (mode == 2) {
        std::snprintf(destination, width + 1, "%x", static_cast<unsigned>(static_cast<uint16_t>(length)));
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    // A length of 7 in a width of 4 copies four bytes, and mode 1 then puts its 0 in
    // destination[4], the extra byte.
    const size_t n = std::min<size_t>(length, width);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(source[i]);
        destination[i] = mode == 0 && (c >= 128 || c < 32 || c == 127) ? ' ' : static_cast<char>(c);
    }
    // The 0 of mode 1 is overwritten by the padding unless the text fills the field.
    if (mode == 1)
        destination[n] = '\0';
    std::fill(destination + n, destination + width, ' ');
}
