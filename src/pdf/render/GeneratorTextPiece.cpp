// Drawing one piece in its selected PDF font: underline, text colour, and the
// placement unrotated or by a quarter turn, proportional or in pitch cells.
#include <algorithm>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourCalls.h"
#include "pdf/render/PdfColourValues.h"
#include "richtext/TextLayoutRecords.h"
#include "units/Length.h"

namespace {


// The lowest bit of the page orientation counts as one quarter turn, which DrawPieceText takes off
// the font's own.
int PiecePageOrientationBit(const OrvexDoc_struct& doc) { return static_cast<int>(doc.PageSetup.Orientation() & 1); }

// Width in dots of one character at the selected font and size.
int32_t PieceCharacterWidth(PdfCalls& pdf, char16_t c)
{
    // The library takes a string ended by zero. The result depends on the font and size selected
    // at that moment, so the piece's font must be set before.
    const char16_t text[2] = {c, 0};
    return Length::FromPoints(pdf.DPLGetTextWidth(text)).Dots();
}

}  // namespace

// Returns a number counted from 1, as 0 stands for no underline. Entries are appended here and not
// reordered, so numbers handed out earlier keep their meaning.
int CPDFGenerator::FindOrAddUnderlineStyle(const underline_record& underline)
{
    // Only the masked bits are compared: records whose value14 is 0x4005 and 0x0005 share one
    // style if the rest agrees.
    const auto same = [&underline](const underline_record& e) {
        return (e.flags & 3) == (underline.flags & 3) && (e.value14 & 0x3FFF) == (underline.value14 & 0x3FFF) &&
               e.value2 == underline.value2 && e.value4 == underline.value4 &&
               (e.colour & 0xFF) == (underline.colour & 0xFF);
    };
    const auto found = std::find_if(underlineStyles.begin(), underlineStyles.end(), same);
    if (found != underlineStyles.end())
        return static_cast<int>(found - underlineStyles.begin()) + 1;
    underlineStyles.push_back(underline);
    return static_cast<int>(underlineStyles.size());
}

void CPDFGenerator::ApplyPieceUnderline(int style)
{
    // Style 0 and numbers past the table make no library call at all.
    if (style < 1 || static_cast<size_t>(style) > underlineStyles.size())
        return;
    const underline_record& entry = underlineStyles[static_cast<size_t>(style - 1)];
    pdf_.DPLSetTextUnderline((entry.flags & 1) != 0 ? 2 : 1);
    pdf_.DPLSetTextUnderlineDistance(Length::FromDots(UnderlineDistance(entry) - 8).Points());
    const int thickness = static_cast<int>(entry.value4);
    // Integer division rounds the dash to even steps, so its half stays whole: a thickness of 10
    // gives 4, drawn as 2 on and 4 off, and the smallest is 1 on and 2 off. The other pattern goes
    // in steps of 4: a thickness of 40 gives 12 on and 12 off.
    if (entry.value2 == 2) {
        const int t = (std::max(thickness, 4) / 4) / 2 * 2 + 2;
        pdf_.DPLSetTextUnderlineDash(t * 0.5, t);
    } else if (entry.value2 == 1) {
        const int t = (thickness / 4) / 4 * 4 + 4;
        pdf_.DPLSetTextUnderlineDash(t, t);
    }
    // Without a colour of its own the underline goes back to 0, 0, 0. The unknown mark in the
    // cache records that, so the call is not repeated and the next real colour is set anew.
    if ((entry.flags & 2) == 0) {
        if (state.underlineValue != DrawingStateCache::kUnknown) {
            pdf_.DPLSetTextUnderlineColor(0, 0, 0);
            state.underlineValue = DrawingStateCache::kUnknown;
        }
        return;
    }
    const int slot = static_cast<int>(entry.colour & 0xFF);
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    if (value == state.underlineValue)
        return;
    state.underlineValue = value;
    int tint = 0;
    int second = 0;
    GetDocColorSlotValue(*doc_, slot, tint, second);
    // Gray mode is tested first and so overrides a separation tint.
    if (GrayMode()) {
        ApplyGrayUnderlineColor(value, cmyk);
    } else if (tint > 0) {
        if (!separationSuppress) {
            EnsureSeparationColor(tint);
            pdf_.DPLSetTextUnderlineColorSep(separationName.c_str(), tint / 100.0);
        }
    } else {
        SetPdfColour(pdf_, PdfColourTarget::Underline, value, cmyk);
    }
}

void CPDFGenerator::ApplyPieceTextColor(uint32_t value, bool cmyk, int32_t tint, int32_t second)
{
    if (value == state.textValue && cmyk == state.textCmyk && tint == state.textTint)
        return;
    state.textValue = value;
    state.textCmyk = cmyk;
    state.textTint = tint;
    // Gray comes first, then the plain colour if separations are suppressed or neither tint nor
    // second is at least 1, and the separation last.
    if (GrayMode()) {
        ApplyGrayTextColor(value, cmyk);
    } else if (separationSuppress || (tint < 1 && second < 1)) {
        SetPdfColour(pdf_, PdfColourTarget::Text, value, cmyk);
    } else {
        EnsureSeparationColor(tint);
        if (tint != state.textSeparationTint)
            ApplyTextSeparation(tint);
    }
}

// x and y are the corner the line starts from, in dots; the ascent is added here to reach the
// baseline. Text scaling and alignment are settings of the library, so each branch that changes
// them puts them back before it returns.
void CPDFGenerator::DrawPieceText(const TextPieceRequest& request, const font_record& record, const CString& piece,
                                  int32_t x, int32_t y, int32_t width, int32_t ascent)
{
    const bool mirrored = (record.flags2 & kFlags2Mirror) != 0;
    // The remainder of a negative number is negative in C++, hence the added 4: mode 0 on a page
    // with bit 1 gives -1 and then 3 turns.
    const int turns = ((request.fontMode - PiecePageOrientationBit(*doc_)) % 4 + 4) % 4;
    const auto pt = [](int32_t dots) { return Length::FromDots(dots).Points(); };
    if (turns == 0) {
        y += ascent;
        if (request.fixedPitch > 0) {
            if (mirrored)
                pdf_.DPLSetTextScaling(-100);
            // The cell position is kept in thousandths of a dot and rounded only for each drawing
            // call, so rounding does not build up along the line.
            int64_t cell = Length::FromDots(x).WideMilliDots();
            for (const char16_t c : piece) {
                const char16_t one[2] = {c, 0};
                // Centres the character in its cell: a pitch of 30000 and a width of 20 dots leave
                // 5000 on each side. A character wider than the cell gets a negative offset and
                // hangs out evenly.
                const int64_t offset =
                    (request.fixedPitch - Length::FromDots(PieceCharacterWidth(pdf_, c)).WideMilliDots()) / 2;
                pdf_.DPLDrawText(pt(Length::FromMilliDots(cell + offset).WholeDots()), pt(y), one);
                cell += mirrored ? -request.fixedPitch : request.fixedPitch;
            }
            if (mirrored)
                pdf_.DPLSetTextScaling(100);
            return;
        }
        // An aligned piece is given its anchor and not its left edge: in a column of 600 dots
        // align 1 moves x by 300, other values by 600.
        if (request.align != 0 && request.alignWidth > 0) {
            pdf_.DPLSetTextAlign(request.align);
            x += request.align == 1 ? request.alignWidth / 2 : request.alignWidth;
        }
        if (mirrored) {
            pdf_.DPLSetTextScaling(-100);
            // Scaled by -100 the text runs to the left, so it starts from its right edge to cover
            // the same stretch.
            pdf_.DPLDrawText(pt(x + width), pt(y), piece.c_str());
            pdf_.DPLSetTextScaling(100);
        } else {
            pdf_.DPLDrawText(pt(x), pt(y), piece.c_str());
        }
        if (request.align != 0 && request.alignWidth > 0)
            pdf_.DPLSetTextAlign(0);
        return;
    }
    // Indexed by the quarter turns: 1 gives 270 degrees, 2 gives 180 and 3 gives 90.
    constexpr double kAngles[4] = {0, 270, 180, 90};
    const double angle = kAngles[turns];
    if (angle == 90)
        x += ascent;
    else if (angle == 270)
        x -= ascent;
    else
        y -= ascent;
    // Along the turned line: 90 degrees up, 270 down, 180 left.
    const int dx = angle == 180 ? -1 : 0;
    // y grows down the page, so text turned by 90 degrees runs towards smaller y.
    const int dy = angle == 90 ? -1 : angle == 270 ? 1 : 0;
    if (request.fixedPitch > 0) {
        if (mirrored) {
            pdf_.DPLSetTextScaling(-100);
            x += width;
        }
        int64_t along = 0;
        for (const char16_t c : piece) {
            const char16_t one[2] = {c, 0};
            const int64_t offset =
                (request.fixedPitch - Length::FromDots(PieceCharacterWidth(pdf_, c)).WideMilliDots()) / 2;
            // The distance is rounded once as a whole and then laid on the axis that dx and dy
            // select.
            const int32_t d = Length::FromMilliDots(along + offset).WholeDots();
            pdf_.DPLDrawRotatedText(one, angle, pt(x + dx * d), pt(y + dy * d));
            along += request.fixedPitch;
        }
        if (mirrored)
            pdf_.DPLSetTextScaling(100);
        return;
    }
    if (!mirrored) {
        pdf_.DPLDrawRotatedText(piece.c_str(), angle, pt(x), pt(y));
        return;
    }
    CString reversed = piece;
    std::reverse(reversed.begin(), reversed.end());
    pdf_.DPLSetTextScaling(-100);
    x += width;
    if (angle == 90)
        y += width;
    else if (angle == 180)
        x += width;
    else
        y -= width;
    pdf_.DPLDrawRotatedText(reversed.c_str(), angle, pt(x), pt(y));
    pdf_.DPLSetTextScaling(100);
}
