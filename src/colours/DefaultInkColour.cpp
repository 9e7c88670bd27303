#include "colours/DefaultInkColour.h"

#include "colours/InkCatalogs.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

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
