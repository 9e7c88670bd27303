#include "richtext/TextUnderline.h"

#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "richtext/TextRunOperations.h"

namespace {

constexpr uint32_t kUnderlineTemplateDistance = 6;

}  // namespace

underline_template UnderlineTemplateFor(const UnderlineStyle& style)
{
    underline_template settings;
    settings.packed = (style.doubleLine ? 1u : 0u) | (static_cast<uint32_t>(style.lineStyle & 3) << 1) |
                      (static_cast<uint32_t>(style.thickness & 0xF) << 4) | (kUnderlineTemplateDistance << 8);
    return settings;
}

bool UnderlineText(OrvexDoc_struct& doc, CFormText& text, bool on, const UnderlineStyle& style)
{
    if (on && !text.underline)
        text.underline = NewUnderlineRecord(doc, UnderlineTemplateFor(style), 0);
    return SetRunsUnderline(text.runs, on);
}

bool ApplyUnderlineStyle(underline_record& record, const UnderlineStyle& style)
{
    const uint32_t flags = (record.flags & ~1u) | (style.doubleLine ? 1u : 0u);
    const auto lineStyle = static_cast<uint32_t>(style.lineStyle & 3);
    const auto thickness = static_cast<uint32_t>(style.thickness & 0xF);
    if (flags == record.flags && lineStyle == record.value2 && thickness == record.value4)
        return false;
    record.flags = flags;
    record.value2 = lineStyle;
    record.value4 = thickness;
    return true;
}
