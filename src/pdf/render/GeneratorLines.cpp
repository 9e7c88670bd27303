/*
 * Strokes lines, arcs and shape borders through the PDF library and picks the colour and tint of
 * shape fills. Width and dash style are compared with the values kept in state before the library
 * is called, so code that sets either one directly has to update state as well. Positions arrive
 * in dots and leave as points. While formOverrideColor is set, shape borders and fills take their
 * colour and tint from it instead of from their colour slots.
 */
#include <algorithm>
#include <cmath>

#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourValues.h"
#include "units/Length.h"

namespace {


double LinePoints(int32_t dots) { return Length::FromDots(dots).Points(); }

}  // namespace

void CPDFGenerator::SetLineWidthDots(int16_t width)
{
    // The key is the width times 72, so 2 dots give 144. The factor leaves room for parts of a
    // dot: the microtext's quarter dot has key 18, which no whole width can match.
    if (width * 72 == state.lineWidthKey)
        return;
    pdf_.DPLSetLineWidth(Length::FromDots(width).Points());
    state.lineWidthKey = width * 72;
}

void CPDFGenerator::ClearLineWidth()
{
    if (state.lineWidthKey == 0)
        return;
    pdf_.DPLSetLineWidth(0);
    state.lineWidthKey = 0;
}

// Writes the pattern but leaves state.dashStyle alone; the callers compare and record the style
// themselves.
void CPDFGenerator::SetDashStyle(int16_t width, int32_t style)
{
    if (style == 1) {
        // Integer division makes the pattern grow in steps: width 40 gives 4 * 2 + 4 = 12 for dash
        // and gap alike.
        const double v = 4 * (width / 16) + 4;
        pdf_.DPLSetLineDash(v, v);
    } else if (style == 2) {
        // Width 20 gives 2 * 2 + 2 = 6, so dashes of 3 with gaps of 6.
        const double v = 2 * (width / 8) + 2;
        pdf_.DPLSetLineDash(v / 2, v);
    } else {
        pdf_.DPLSetLineDash(0, 0);
    }
}

int CPDFGenerator::DrawLineSegment(DotPoint start, DotPoint end, int16_t width, int32_t style, int slot, bool tinted)
{
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    const int32_t tint = tinted ? GetDocColorTint(*doc_, slot) : 0;
    // A suppressed white line is reported as 1, not as a failure.
    if (separationSuppress && tint > 0 && IsWhiteColorValue(value, cmyk))
        return 1;
    SetStrokeColor(value, cmyk, tint, 0);
    SetLineWidthDots(width);
    if (style != state.dashStyle) {
        SetDashStyle(width, style);
        state.dashStyle = style;
    }
    // Square ends: axis-parallel lines reach half the width past each end.
    const int32_t half = width / 2;
    // A vertical line from y 100 to y 50 with width 10 is drawn from 45 to 105, whichever end came
    // first. Slanted lines keep their ends.
    if (start.x == end.x) {
        const int32_t top = std::min(start.y, end.y), bottom = std::max(start.y, end.y);
        start.y = top - half;
        end.y = bottom + half;
    } else if (start.y == end.y) {
        const int32_t left = std::min(start.x, end.x), right = std::max(start.x, end.x);
        start.x = left - half;
        end.x = right + half;
    }
    return pdf_.DPLDrawLine(LinePoints(start.x), LinePoints(start.y), LinePoints(end.x), LinePoints(end.y));
}

int CPDFGenerator::ArcOrCircle(double start, double sweep, int32_t mode, int32_t cx, int32_t cy, int32_t radius)
{
    // Tested before the mode, so a full turn from 0 is drawn as a circle in mode 1 too.
    if (start == 0 && sweep == 360)
        return pdf_.DPLDrawCircle(LinePoints(cx), LinePoints(cy), LinePoints(radius), mode);
    const double from = NormalizeAngle(start);
    if (mode == 1)
        return pdf_.DPLAddArcToPath(LinePoints(cx), LinePoints(cy), std::abs(start + sweep - from));
    return pdf_.DPLDrawArc(LinePoints(cx), LinePoints(cy), LinePoints(radius), from, start + sweep, 0, mode);
}

// Returns false when the border is suppressed, with the line width already cleared to 0; on true
// the stroke colour, width, dash and cap are set.
bool CPDFGenerator::SetupShapeStroke(const ShapeLook& look, bool tinted)
{
    uint32_t value = 0;
    bool cmyk = false;
    int32_t tint = 0;
    if (formOverrideColor != nullptr) {
        value = formOverrideColor->value;
        cmyk = formOverrideColor->cmyk != 0;
        tint = tinted ? formOverrideColor->tint : 0;
    } else {
        value = GetFormColorValue(look.borderSlot, cmyk);
        tint = tinted ? GetDocColorTint(*doc_, look.borderSlot) : 0;
    }
    if (separationSuppress && tint > 0 && IsWhiteColorValue(value, cmyk)) {
        ClearLineWidth();
        return false;
    }
    SetStrokeColor(value, cmyk, tint, 0);
    SetLineWidthDots(look.width);
    if (look.style != state.dashStyle) {
        SetDashStyle(look.width, look.style);
        state.dashStyle = look.style;
    }
    pdf_.DPLSetLineCap(0);
    return true;
}

int32_t CPDFGenerator::FillTint(int fillSlot, bool tinted) const
{
    if (!tinted)
        return 0;
    return formOverrideColor != nullptr ? formOverrideColor->tint : GetDocColorTint(*doc_, fillSlot);
}

bool CPDFGenerator::FillColorIsWhite(int fillSlot) const
{
    if (formOverrideColor != nullptr)
        return IsWhiteColorValue(formOverrideColor->value, formOverrideColor->cmyk != 0);
    return SlotColorIsWhite(fillSlot);
}

void CPDFGenerator::ApplyObjectFill(int fillSlot, int32_t tint)
{
    if (formOverrideColor != nullptr)
        ApplyOverrideFillColor(tint, 0);
    else
        ApplyFillColor(fillSlot, tint, 0);
}
