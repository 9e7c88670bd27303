/*
 * Turns colour slots, override colours and shades into the colour calls of the PDF library. A
 * colour takes one of three ways: black ink alone in gray mode, a separation where the tint asks
 * for one, or else plain RGB or CMYK. The state member remembers the last fill and stroke so that
 * a repeated colour is not set again. Code that changes colours or restores the graphics state
 * behind its back must therefore call ResetDrawingState or mark the entry invalid, or a needed
 * call is skipped.
 */
#include <algorithm>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourCalls.h"
#include "pdf/render/PdfColourValues.h"

namespace {

// Gives the black ink that matches the brightness: pure red has a gray level of 0.2125 and so gets
// 0.7875 black. CMYK is converted first because the weights apply to RGB, and the limit of 1 keeps
// rounding from making the ink negative.
double GrayBlackOf(uint32_t value, bool cmyk)
{
    const uint32_t rgb = cmyk ? CmykToRgb(value) : value;
    return 1.0 - std::min(RgbGrayLevel(rgb), 1.0);
}

}  // namespace

// Halves go away from zero, as the cast cuts towards it: 2.5 gives 3 and -2.5 gives -3. The value
// must fit an int.
int RoundToInt(double value)
{
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

// Red is the lowest byte and blue the third, so 0x00FF00 gives 0.7154; the top byte is ignored.
double RgbGrayLevel(uint32_t rgb)
{
    return (0.2125 * (rgb & 0xFF) + 0.7154 * ((rgb >> 8) & 0xFF) + 0.0721 * ((rgb >> 16) & 0xFF)) / 255.0;
}

// With keepPage only the memory of the colours is dropped, which suits the moment after a restored
// graphics state. Otherwise the page is normalised too and its colours start from black.
void CPDFGenerator::ResetDrawingState(bool keepPage)
{
    state = DrawingStateCache{};
    if (keepPage)
        return;
    pdf_.DPLNormalizePage(0);
    pdf_.DPLSetFillColor(0, 0, 0);
    pdf_.DPLSetTextColorCMYK(0, 0, 0, 1);
    pdf_.DPLSetTextColor(0, 0, 0);
    pdf_.DPLSetLineColor(0, 0, 0);
}

// The value can only be read together with cmyk, which tells whether it is packed CMYK or RGB.
uint32_t CPDFGenerator::GetFormColorValue(int slot, bool& cmyk) const
{
    cmyk = IsDocColorCmyk(*doc_, slot);
    // A form whose run gave no colour list draws with its own table, which
    // holds the colours of the form loaded now.
    if (formColors.empty() && slot >= 0 && slot < doc_->Colours.colorCount)
        return GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, cmyk);
    if (slot < 0 || static_cast<size_t>(slot) >= formColors.size()) {
        // The flag is cleared with the fallback for slot 1, so that 0xFFFFFF is read as white RGB
        // and not as inks.
        if (slot == 1) {
            cmyk = false;
            return 0xFFFFFF;
        }
        return 0;
    }
    // The list holds RGB for every slot; a CMYK slot's strokes need its
    // packed CMYK value, or its bytes would be read as the wrong inks.
    if (cmyk)
        return GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, true);
    return formColors[static_cast<size_t>(slot)];
}

bool CPDFGenerator::IsFormColorWhite(int slot) const
{
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    return IsWhiteColorValue(value, cmyk);
}

void CPDFGenerator::ApplyGrayLineColor(uint32_t value, bool cmyk)
{
    pdf_.DPLSetLineColorCMYK(0, 0, 0, GrayBlackOf(value, cmyk));
}

void CPDFGenerator::ApplyGrayFillColor(uint32_t value, bool cmyk)
{
    pdf_.DPLSetFillColorCMYK(0, 0, 0, GrayBlackOf(value, cmyk));
}

void CPDFGenerator::ApplyGrayUnderlineColor(uint32_t value, bool cmyk)
{
    pdf_.DPLSetTextUnderlineColorCMYK(0, 0, 0, GrayBlackOf(value, cmyk));
}

// Both arguments are changed: afterwards value is RGB and cmyk is false, so a second call does not
// convert again.
void CPDFGenerator::ApplyGrayTextColor(uint32_t& value, bool& cmyk)
{
    // The caller keeps the converted value, so it is converted once only.
    if (cmyk)
        value = CmykToRgb(value);
    cmyk = false;
    pdf_.DPLSetTextColorCMYK(0, 0, 0, GrayBlackOf(value, false));
}

void CPDFGenerator::ApplyLineColor(uint32_t value, bool cmyk, int32_t tint, int32_t /*attribute*/)
{
    if (GrayMode()) {
        ApplyGrayLineColor(value, cmyk);
        return;
    }
    if (UsesSeparation(tint)) {
        EnsureSeparationColor(tint);
        // SetStrokeColor stores the new tint only after this method returns, so strokeTint is
        // still that of the stroke before.
        if (state.strokeTint != tint)
            ApplyLineSeparation(tint);
        return;
    }
    SetPdfColour(pdf_, PdfColourTarget::Stroke, value, cmyk);
}

void CPDFGenerator::SetStrokeColor(uint32_t value, bool cmyk, int32_t tint, int32_t attribute)
{
    // The attribute is not compared: a change of the attribute alone sets no colour and is not
    // stored either.
    if (value == state.strokeValue && cmyk == state.strokeCmyk && tint == state.strokeTint)
        return;
    ApplyLineColor(value, cmyk, tint, attribute);
    state.strokeValue = value;
    state.strokeCmyk = cmyk;
    state.strokeTint = tint;
    state.strokeAttribute = attribute;
}

void CPDFGenerator::ApplyFillValue(uint32_t value, bool cmyk, int32_t tint, int32_t attribute)
{
    if (GrayMode()) {
        ApplyGrayFillColor(value, cmyk);
        return;
    }
    if (UsesSeparation(tint)) {
        ApplyFillSeparation(tint);
        return;
    }
    // A CMYK colour left by ApplyShadedFillColor has fillCmykPath false, so it never matches here
    // and is set anew.
    if (state.fillValid && state.fillCmykPath == cmyk && state.fillValue == value && state.fillCmyk == cmyk &&
        state.fillTint == tint)
        return;
    state.fillCmyk = cmyk;
    state.fillAttribute = attribute;
    state.fillValue = value;
    state.fillTint = tint;
    state.fillValid = true;
    state.fillCmykPath = cmyk;
    SetPdfColour(pdf_, PdfColourTarget::Fill, value, cmyk);
}

void CPDFGenerator::ApplyFillColor(int slot, int32_t tint, int32_t attribute)
{
    const bool cmyk = IsDocColorCmyk(*doc_, slot);
    const uint32_t value = GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, cmyk);
    ApplyFillValue(value, cmyk, tint, attribute);
}

void CPDFGenerator::ApplyOverrideFillColor(int32_t tint, int32_t attribute)
{
    if (formOverrideColor == nullptr)
        return;
    ApplyFillValue(formOverrideColor->value, formOverrideColor->cmyk != 0, tint, attribute);
}

// Without an override the four results are the defaults of an empty FormOverrideColor, so the
// caller always gets defined values.
void CPDFGenerator::GetFormOverrideColor(uint32_t& value, int32_t& tint, int32_t& attribute, bool& cmyk) const
{
    const FormOverrideColor none;
    const FormOverrideColor& o = formOverrideColor ? *formOverrideColor : none;
    value = o.value;
    tint = o.tint;
    attribute = o.attribute;
    cmyk = o.cmyk != 0;
}

void CPDFGenerator::ApplyFillRgbOrSeparation(int32_t tint, double red, double green, double blue)
{
    if (GrayMode())
        pdf_.DPLSetFillColorCMYK(0, 0, 0, 1.0 - std::min((0.2125 * red + 0.7154 * green + 0.0721 * blue), 1.0));
    else if (UsesSeparation(tint))
        ApplyFillSeparation(tint);
    else
        pdf_.DPLSetFillColor(red, green, blue);
}

void CPDFGenerator::ApplyFillCmykOrSeparation(int32_t tint, double cyan, double magenta, double yellow,
                                              double black)
{
    if (GrayMode()) {
        // Turns fractions of 0 to 1 back into rounded bytes, as the gray conversion takes a packed
        // value: 0.5 gives 128.
        const auto byte = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
        ApplyGrayFillColor(PackCmyk(byte(cyan), byte(magenta), byte(yellow), byte(black)), true);
    } else if (UsesSeparation(tint)) {
        ApplyFillSeparation(tint);
    } else {
        pdf_.DPLSetFillColorCMYK(cyan, magenta, yellow, black);
    }
}

// Returns 1 when the fill colour stands, also if it stood already, and 0 when the shade has no
// lightness; the caller must then draw nothing, since the earlier colour is still set. An override
// replaces the slot's colour and also the tint and attribute passed in.
int CPDFGenerator::ApplyShadedFillColor(const ShadeRecord& shade, int slot, int32_t tint, int32_t attribute)
{
    bool cmyk = false;
    uint32_t value = 0;
    if (formOverrideColor != nullptr) {
        GetFormOverrideColor(value, tint, attribute, cmyk);
    } else {
        cmyk = IsDocColorCmyk(*doc_, slot);
        value = GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, cmyk);
    }
    const int lightness = ShadeLightness(shade.kind, shade.percent);
    if (lightness < 0 && shade.kind != 6)
        return 0;
    // Kind 6 takes the colour unchanged, so CMYK inks can be kept. The other kinds change the
    // lightness, which is worked out in RGB, and so lose the ink values.
    if (cmyk && shade.kind == 6) {
        if (state.fillValid && state.fillValue == value && state.fillCmyk && state.fillTint == tint)
            return 1;
        const CmykFractions c = CmykFractionsOf(value);
        ApplyFillCmykOrSeparation(tint, c.cyan, c.magenta, c.yellow, c.black);
        state.fillValue = value;
        state.fillCmyk = true;
    } else {
        uint32_t rgb = cmyk ? CmykToRgb(value) : value;
        // Hue and saturation stay those of the slot; only the lightness comes from the shade.
        if (shade.kind != 6) {
            const ShadeHsl hsl = ShadeRgbToHsl(rgb);
            rgb = ShadeHslToRgb(hsl.hue, hsl.saturation, lightness);
        }
        if (state.fillValid && !state.fillCmyk && (state.fillValue & 0xFFFFFF) == (rgb & 0xFFFFFF) &&
            state.fillTint == tint)
            return 1;
        const RgbFractions c = RgbFractionsOf(rgb);
        ApplyFillRgbOrSeparation(tint, c.red, c.green, c.blue);
        state.fillValue = rgb;
        state.fillCmyk = false;
    }
    state.fillCmykPath = false;
    state.fillAttribute = attribute;
    state.fillTint = tint;
    state.fillValid = true;
    return 1;
}
