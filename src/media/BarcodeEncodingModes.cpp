/*
 * Checks a text character by character against what an encoding mode can carry, and tells whether
 * a text is exactly one field reference.
 */
#include "media/BarcodeEncodingModes.h"

#include <algorithm>

#include "model/FieldReferences.h"

bool IsDataValidForEncoding(std::u16string_view text, int encoding)
{
    if (encoding == 0)
        return std::all_of(text.begin(), text.end(), [](char16_t c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                   std::u16string_view(u" $%*+-./:").find(c) != std::u16string_view::npos;
        });
    if (encoding == 2)
        return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    return true;
}

bool FieldReferenceNameOf(std::u16string_view text)
{
    // Text after the reference makes the lengths differ, so the answer is false.
    return !text.empty() && FieldReferenceLength(text) == static_cast<int>(text.size());
}
