/*
 * Handles the separation colour and decides in which passes a part of a shape is drawn.
 * ShapePartPasses returns one flag per pass, false for the plain colour and true for the
 * separation, and the shape drawing runs once for each. The Apply methods select the separation at
 * a tint in percent and remember that tint in the drawing state.
 */
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourValues.h"

void CPDFGenerator::EnsureSeparationColor(int32_t tint)
{
    // A refused separation is asked for again on its next use.
    if (!separationAdded && tint != 0)
        separationAdded = pdf_.DPLAddSeparationColor(separationName.c_str(), 0, 1, 0, 0, 0) != 0;
    // Overprint keeps the separation from knocking out the plain colour already lying beneath it.
    if (!overprint)
        SetOverprint(true);
}

void CPDFGenerator::ApplyLineSeparation(int32_t tint)
{
    state.strokeTint = tint;
    state.strokeAttribute = 0;
    pdf_.DPLSetLineColorSep(separationName.c_str(), tint / 100.0);
}

int CPDFGenerator::ApplyFillSeparation(int32_t tint)
{
    // Done before the comparison, so overprint is switched on even when the tint is unchanged and
    // no colour is set.
    EnsureSeparationColor(tint);
    if (tint == state.fillTint)
        return 0;
    state.fillTint = tint;
    state.fillAttribute = 0;
    pdf_.DPLSetFillColorSep(separationName.c_str(), tint / 100.0);
    return 1;
}

void CPDFGenerator::ApplyTextSeparation(int32_t tint)
{
    state.textSeparationTint = tint;
    pdf_.DPLSetTextColorSep(separationName.c_str(), tint / 100.0);
}

void CPDFGenerator::SetOverprint(bool on)
{
    const int32_t v = on ? 1 : 0;
    pdf_.DPLSetOverprint(v, v, v);
    overprint = on;
}

bool CPDFGenerator::SlotColorIsWhite(int slot) const
{
    const bool cmyk = IsDocColorCmyk(*doc_, slot);
    return IsWhiteColorValue(GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, cmyk), cmyk);
}

bool CPDFGenerator::HasSeparationStroke(int slot, int32_t width, bool& tinted) const
{
    // Set even when the result is false: a white slot with a tint needs the separation pass alone.
    tinted = GetDocColorTint(*doc_, slot) > 0 && width > 0;
    return tinted && !SlotColorIsWhite(slot);
}

bool CPDFGenerator::HasSeparationFill(bool shaded, bool filled, int slot, bool& tinted) const
{
    tinted = !shaded && filled && GetDocColorTint(*doc_, slot) > 0;
    return tinted && !SlotColorIsWhite(slot);
}

bool CPDFGenerator::HasSeparationPathFill(bool shaded, bool filled, int slot, bool& tinted) const
{
    return HasSeparationFill(shaded, filled, slot, tinted);
}

std::vector<bool> CPDFGenerator::ShapePartPasses(ShapePart part, int slot, int16_t width, bool patterned,
                                                 bool shadingFlag) const
{
    // With separations suppressed only plain passes remain. A tinted border is dropped, a tinted
    // fill only if its flag is set, and a line is still drawn.
    if (separationSuppress) {
        const bool slotTinted = GetDocColorTint(*doc_, slot) > 0;
        if (part == ShapePart::Border && slotTinted)
            return {};
        if ((part == ShapePart::Fill || part == ShapePart::PathFill) && slotTinted && shadingFlag)
            return {};
        return {false};
    }
    bool tinted = false;
    bool twice = false;
    switch (part) {
    case ShapePart::Line:
    case ShapePart::Border:
        twice = HasSeparationStroke(slot, width, tinted);
        break;
    case ShapePart::Fill:
        twice = HasSeparationFill(patterned, shadingFlag, slot, tinted);
        break;
    case ShapePart::PathFill:
        twice = HasSeparationPathFill(patterned, shadingFlag, slot, tinted);
        break;
    }
    // The plain pass comes first so that the separation lands on top of it.
    if (twice)
        return {false, tinted};
    return {tinted};
}
