/*
 * Cuts a dotted ink reference into its parts and, in the document overload, stores them as the
 * default ink. That overload registers catalogue and palette names in highlight colour mode and
 * then resets the current indexes.
 */
#include "model/InkReference.h"

#include "core/StringHelpers.h"
#include "model/InkNames.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

InkReferenceParts SplitInkReference(std::u16string_view text)
{
    CString trimmed(text);
    TrimBlanks(trimmed);
    std::u16string_view rest = trimmed;
    InkReferenceParts parts;
    // Searching from the right leaves extra dots in the catalogue: "A.B.C.D" gives ink D, palette
    // C and catalogue "A.B".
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
    parts.catalogue = CopyBounded(rest.substr(0, secondDot), kCatalogueNameLimit);
    return parts;
}

InkReferenceParts SplitInkReference(OrvexDoc_struct& doc, std::u16string_view text)
{
    const InkReferenceParts parts = SplitInkReference(text);
    DocumentColourSettings& settings = doc.ColourSettings;
    if (settings.colorMode == kColorModeHighlight) {
        if (!parts.catalogue.empty()) {
            // Default and flag are set before registering, so the registration finds the flag set
            // and does not replace this spelling with its filtered, shorter one.
            platform::CopyToField(settings.defaultCatalog, parts.catalogue);
            settings.catalogGiven = 1;
            RegisterInkCatalogueName(doc, parts.catalogue);
        }
        if (!parts.palette.empty()) {
            platform::CopyToField(settings.defaultPalette, parts.palette);
            settings.paletteGiven = 1;
            RegisterPaletteName(doc, parts.palette);
        }
    }
    // This must follow the registrations, which move these indexes themselves.
    settings.currentPalette = 0;
    settings.currentCatalog = 0;
    platform::CopyToField(settings.defaultInk, parts.ink);
    settings.defaultInkSet = 1;
    return parts;
}
