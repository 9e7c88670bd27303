/*
 * Maps a template type number to its display name and built-in file name through one table, and
 * tells which cutter templates count as preset.
 */
#include "wizard/TemplateTypeNames.h"

#include <array>
#include <string_view>

namespace {

struct TemplateTypeRow {
    std::u16string_view displayName;
    std::u16string_view fileBase;
};

// The type number is the index, so the rows must stay in the order of the type constants.
constexpr std::array<TemplateTypeRow, 11> kTemplateTypeRows{{
    {u"Cards", u"Cards"},
    {u"Labels", u"Labels"},
    {u"Single Sided Letter", u"Letter1"},
    {u"Double Sided Letter", u"Letter2"},
    {u"PDF Document", u"PDF"},
    {u"Voruvod", u"VUV"},
    {u"Envelope", u"Envelope"},
    {u"Duplo", u"Duplo"},
    {u"Graphic Whizard", u"GraphicWhizard"},
    {u"Triumph", u"Triumph"},
    {u"PrecisionCardPro", u"PrecisionCardPro"},
}};

const TemplateTypeRow& TemplateTypeRowOf(uint32_t type)
{
    return type < kTemplateTypeRows.size() ? kTemplateTypeRows[type] : kTemplateTypeRows[kTemplateLabels];
}

}  // namespace

CString TemplateTypeName(uint32_t type)
{
    return CString(TemplateTypeRowOf(type).displayName);
}

CString GetBuiltInTemplateFileName(uint32_t type, bool metric)
{
    // Type 2 gives "Letter1.tpl", or "Letter1-Intl.tpl" with metric set.
    return CString(TemplateTypeRowOf(type).fileBase) + (metric ? u"-Intl.tpl" : u".tpl");
}

bool IsPreSetTemplate(const ImportTemplateStructure& templ)
{
    if (!IsCutterTemplateType(templ.type))
        return false;
    // Both ends belong to the range: 200 and 552 pass, 199 and 553 do not.
    return templ.templateNumber == 0 || (templ.templateNumber >= 200 && templ.templateNumber <= 552);
}
