/*
 * Works out which ink a document uses by default and what colour it shows. For the ink, both
 * functions try the document's own settings, then the resource set's name, and then search the
 * catalogue. One returns the colour; the other returns the names, and only in highlight mode.
 */
#include "model/DefaultInkColour.h"

#include "colours/InkCatalogs.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

// Packed RGB fills only the low 24 bits, so this mark cannot be mistaken for a colour.
constexpr uint32_t kNoDefaultInk = 0x80000000;

}  // namespace

std::optional<uint32_t> GetDocDefaultInkRgb(OrvexDoc_struct& doc)
{
    DocumentColourSettings& settings = doc.ColourSettings;
    const CString catalog = platform::FieldText(settings.defaultCatalog);
    const CString palette = platform::FieldText(settings.defaultPalette);
    CString ink = settings.defaultInkSet ? CString(platform::FieldText(settings.defaultInk)) : doc.InkCatalog.resourceInk;
    if (ink.empty()) {
        ink = InkValueByName(doc, catalog, palette, u"RED") != kNoDefaultInk ? CString(u"RED")
                                                                            : PickHighlightInkName(doc, catalog, palette);
        // In highlight mode the ink found is written to the document, so asking for the colour can
        // change the settings, and later calls take the ink from there.
        if (settings.colorMode == kColorModeHighlight) {
            platform::CopyToField(settings.defaultInk, ink);
            settings.defaultInkSet = 1;
        }
    }
    const uint32_t rgb = InkColorToRgb(doc, catalog, palette, ink);
    if (rgb == kNoDefaultInk)
        return std::nullopt;
    return rgb;
}

InkCatalogNames GetInkCatalogNames(OrvexDoc_struct& doc)
{
    InkCatalogNames names;
    const DocumentColourSettings& settings = doc.ColourSettings;
    if (settings.colorMode != kColorModeHighlight)
        return names;
    // Each name falls back on its own: the catalogue may be the document's while the palette is
    // the resource set's.
    const auto first = [](std::u16string_view own, const CString& resource, std::u16string_view fallback) {
        return CString(!own.empty() ? own : !resource.empty() ? std::u16string_view(resource) : fallback);
    };
    names.catalog = first(platform::FieldText(settings.defaultCatalog), doc.InkCatalog.resourceCatalog, u"DFAULT");
    names.palette = first(platform::FieldText(settings.defaultPalette), doc.InkCatalog.resourcePalette, u"DFAULT");
    names.ink = first(platform::FieldText(settings.defaultInk), doc.InkCatalog.resourceInk, u"");
    if (names.ink.empty() && InkValueByName(doc, names.catalog, names.palette, u"") == kNoDefaultInk)
        names.ink = PickHighlightInkName(doc, names.catalog, names.palette);
    return names;
}
