// Whether two OMR fields draw the same marks, so that an overlaid page's copy
// of a field can be left out.
#include <tuple>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CFormOMR.h"
#include "model/OrvexDoc_struct.h"

namespace {

bool SameOmrRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The tuple holds references into the field, so it is only good for comparing at once while the
// field lives. Settings listed here must match exactly; measurements and colours are left to the
// helpers below, because different records can give the same output.
auto OmrLayoutSettings(const CFormOMR& f)
{
    return std::tie(f.lineStyle, f.layout, f.shape, f.cornerMask, f.pattern, f.mapping, f.penWidth, f.shadePercent,
                    f.bandInterval, f.numbering[0], f.numbering[1], f.radius, f.columnSkip, f.rowSkip,
                    f.twoCharacters, f.bandColumns, f.firstBandAtStart, f.hasAttachedTexts, f.firstSide,
                    f.secondSide, f.colourBands, f.backgroundPlane, f.templatePlane, f.unitCodes[0],
                    f.unitCodes[1], f.unitCodes[2], f.orientation, f.direction, f.textFont, f.minimumCharacters,
                    f.charsPerInch, f.linesPerInch);
}

auto OmrRepeatSettings(const FormRepeats& r) { return std::tie(r.axis, r.mode, r.count); }

bool SameOmrValue(OrvexDoc_struct& doc, const value_unit& a, const value_unit& b)
{
    // Compares internal units, so one length keyed in two different units counts as equal.
    return ResolveValueUnit(doc, a) == ResolveValueUnit(doc, b);
}

bool SameOmrColour(const OrvexDoc_struct& doc, ColorReference a, ColorReference b)
{
    // The same slot settles it without a lookup; different slots still match when they hold the
    // same colour value.
    return a.slot == b.slot || GetDocColorValue(doc, a, false) == GetDocColorValue(doc, b, false);
}

bool SameOmrValueList(OrvexDoc_struct& doc, const OCArray<value_unit>& a, const OCArray<value_unit>& b)
{
    // The sizes have to agree before the loop, which indexes both lists by the length of the
    // first. Order counts: the same values in another sequence differ.
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = a.GetSize(); i-- > 0;)
        if (!SameOmrValue(doc, a[i], b[i]))
            return false;
    return true;
}

bool SameOmrAttachments(const std::vector<SOMRAttachments>& a, const std::vector<SOMRAttachments>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = a.size(); i-- > 0;) {
        // A record matches on its four words and on how many texts it has; what the texts contain
        // is not compared.
        for (int w = 0; w < 4; ++w)
            if (a[i].words[w] != b[i].words[w])
                return false;
        if (a[i].texts.size() != b[i].texts.size())
            return false;
    }
    return true;
}

}  // namespace

// Both fields are resolved against the same document, so their slots and units must belong to it.
// The plain comparisons come first and the lists last, and the first difference ends the check. A
// new field member that affects the drawing needs a comparison here, or a differing copy would be
// left out as a duplicate.
bool CFormOMR::IsSameOutput(const CFormOMR& other, OrvexDoc_struct& doc) const
{
    if (!SameOmrRect(fieldRect, other.fieldRect) || !SameOmrRect(displayRect, other.displayRect))
        return false;
    if (OmrLayoutSettings(*this) != OmrLayoutSettings(other) ||
        OmrRepeatSettings(repeats) != OmrRepeatSettings(other.repeats))
        return false;
    if (!SameOmrValue(doc, x, other.x) || !SameOmrValue(doc, y, other.y) || !SameOmrValue(doc, width, other.width) ||
        !SameOmrValue(doc, height, other.height) || !SameOmrValue(doc, repeats.stepX, other.repeats.stepX) ||
        !SameOmrValue(doc, repeats.stepY, other.repeats.stepY))
        return false;
    if (sequence != other.sequence || secondSequence != other.secondSequence || texts[0] != other.texts[0] ||
        texts[1] != other.texts[1] || sampleText != other.sampleText || dataText != other.dataText)
        return false;
    if (!SameOmrColour(doc, bubbleColour, other.bubbleColour) || !SameOmrColour(doc, borderColour, other.borderColour))
        return false;
    // The band colour is drawn only with colour bands.
    if (colourBands != 0 && !SameOmrColour(doc, bandColour, other.bandColour))
        return false;
    return SameOmrAttachments(attachmentRecords, other.attachmentRecords) &&
           SameOmrValueList(doc, repeats.xs, other.repeats.xs) && SameOmrValueList(doc, repeats.ys, other.repeats.ys);
}
