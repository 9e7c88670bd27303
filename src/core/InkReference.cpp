/*
 * Takes an ink reference apart from its last dot backwards, so that the ink is present even when
 * palette and catalogue are left out.
 */
#include "core/InkReference.h"

#include "core/StringHelpers.h"

InkReferenceParts SplitInkReference(std::u16string_view text)
{
    // `rest` is a view into this copy, which must therefore stay alive and unchanged until the
    // parts are copied.
    CString trimmed(text);
    TrimBlanks(trimmed);
    std::u16string_view rest = trimmed;
    InkReferenceParts parts;
    const size_t lastDot = rest.rfind(u'.');
    if (lastDot == std::u16string_view::npos) {
        parts.ink = CopyBounded(rest, kInkNameChars);
        return parts;
    }
    parts.ink = CopyBounded(rest.substr(lastDot + 1), kInkNameChars);
    rest = rest.substr(0, lastDot);
    const size_t secondDot = rest.rfind(u'.');
    if (secondDot == std::u16string_view::npos) {
        parts.palette = CopyBounded(rest, kPaletteNameLimit);
        return parts;
    }
    parts.palette = CopyBounded(rest.substr(secondDot + 1), kPaletteNameLimit);
    // Further dots stay in the catalogue: "a.b.c.d" gives ink "d", palette "c" and catalogue
    // "a.b".
    parts.catalogue = CopyBounded(rest.substr(0, secondDot), kCatalogueNameLimit);
    return parts;
}
