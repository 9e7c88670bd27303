// Colours, line settings, shapes and paths.
#include <algorithm>

#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

namespace {
// Carries drawing calls from an instance number to that instance's document through OnDocument,
// with 0 as the fallback answer. Colour setters build a Colour with its parts held to 0..1, or
// look one up by separation name, and store it in the document's graphics state beside width, dash
// and cap. Shapes hand their measures straight to the document. A path spans several calls: it is
// started, extended by lines, arcs or curves, perhaps closed, then drawn or made the clipping
// path.
Colour Rgb(double r, double g, double b)
{
    Colour colour;
    // Parts outside the range are pulled in rather than refused: (1.2, 0.5, -0.1) becomes 1, 0.5,
    // 0. The fourth part is only filler here. The space is not set, so this relies on a new Colour
    // starting out as RGB.
    colour.components = {std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0), 0};
    return colour;
}

// Unlike Rgb, this must name the colour space itself, since all four parts carry ink amounts and
// would otherwise be read under the default space.
Colour Cmyk(double c, double m, double y, double k)
{
    Colour colour;
    colour.space = ColourSpace::Cmyk;
    colour.components = {std::clamp(c, 0.0, 1.0), std::clamp(m, 0.0, 1.0), std::clamp(y, 0.0, 1.0),
                         std::clamp(k, 0.0, 1.0)};
    return colour;
}

// Sets one of the state's colours; a separation must have been added first.
template <class Member>
int32_t SetSeparation(int32_t instance, Member member, const char16_t* name, double tint)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The tint goes on as given, without the clamping that Rgb and Cmyk do. A null name is
        // looked up as an empty one.
        const auto colour = d.SeparationColour(Text(name), tint);
        // An unknown name answers 0 before the state is touched, so the colour in use stays.
        if (!colour)
            return 0;
        // The member pointer picks the field to write, which lets one template serve the line,
        // fill and text colours.
        d.state().*member = *colour;
        return 1;
    });
}

// Stores a colour that is already built. It arrives as the caller's temporary and is captured by
// reference, which holds only because the work is done before this returns.
template <class Member>
int32_t SetColour(int32_t instance, Member member, const Colour& colour)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().*member = colour;
        return 1;
    });
}
}  // namespace

int32_t DPLSetLineColor(int32_t instance, double red, double green, double blue)
{
    return SetColour(instance, &GraphicsState::line, Rgb(red, green, blue));
}

int32_t DPLSetLineColorCMYK(int32_t instance, double cyan, double magenta, double yellow, double black)
{
    return SetColour(instance, &GraphicsState::line, Cmyk(cyan, magenta, yellow, black));
}

int32_t DPLSetLineColorSep(int32_t instance, const char16_t* name, double tint)
{
    return SetSeparation(instance, &GraphicsState::line, name, tint);
}

int32_t DPLSetFillColor(int32_t instance, double red, double green, double blue)
{
    return SetColour(instance, &GraphicsState::fill, Rgb(red, green, blue));
}

int32_t DPLSetFillColorCMYK(int32_t instance, double cyan, double magenta, double yellow, double black)
{
    return SetColour(instance, &GraphicsState::fill, Cmyk(cyan, magenta, yellow, black));
}

int32_t DPLSetFillColorSep(int32_t instance, const char16_t* name, double tint)
{
    return SetSeparation(instance, &GraphicsState::fill, name, tint);
}

int32_t DPLSetTextColor(int32_t instance, double red, double green, double blue)
{
    return SetColour(instance, &GraphicsState::text, Rgb(red, green, blue));
}

int32_t DPLSetTextColorCMYK(int32_t instance, double cyan, double magenta, double yellow, double black)
{
    return SetColour(instance, &GraphicsState::text, Cmyk(cyan, magenta, yellow, black));
}

int32_t DPLSetTextColorSep(int32_t instance, const char16_t* name, double tint)
{
    return SetSeparation(instance, &GraphicsState::text, name, tint);
}

// Underline colours don't go through SetColour, as two fields have to change together: the colour,
// and the flag that tells a chosen colour from one never set.
int32_t DPLSetTextUnderlineColor(int32_t instance, double red, double green, double blue)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().underlineColour = Rgb(red, green, blue);
        d.state().underlineColourSet = true;
        return 1;
    });
}

int32_t DPLSetTextUnderlineColorCMYK(int32_t instance, double cyan, double magenta, double yellow, double black)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().underlineColour = Cmyk(cyan, magenta, yellow, black);
        d.state().underlineColourSet = true;
        return 1;
    });
}

// Both underline fields are written only once the name is found, so a failed lookup leaves the
// earlier colour and its flag alone.
int32_t DPLSetTextUnderlineColorSep(int32_t instance, const char16_t* name, double tint)
{
    return OnDocument(instance, 0, [&](Document& d) {
        const auto colour = d.SeparationColour(Text(name), tint);
        if (!colour)
            return 0;
        d.state().underlineColour = *colour;
        d.state().underlineColourSet = true;
        return 1;
    });
}

// Must come before any of the setters ending in Sep that use this name, since they find the colour
// by name and answer 0 without it. The CMYK parts are passed on unclamped.
int32_t DPLAddSeparationColor(int32_t instance, const char16_t* name, double cyan, double magenta, double yellow,
                              double black, int32_t)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.AddSeparation(Text(name), cyan, magenta, yellow, black); });
}

int32_t DPLSetOverprint(int32_t instance, int32_t stroke, int32_t fill, int32_t mode)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetOverprint(stroke != 0, fill != 0, mode); });
}

int32_t DPLSetLineWidth(int32_t instance, double width)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // A width of -3 is stored as 0 and still answers 1. With 0.0 as the first argument a NaN
        // also ends as 0, because std::max then keeps its first value.
        d.state().lineWidth = std::max(0.0, width);
        return 1;
    });
}

int32_t DPLSetLineDash(int32_t instance, double dash, double gap)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Dash and gap are held to zero or more separately, so a negative gap doesn't spoil a good
        // dash.
        d.state().dash = std::max(0.0, dash);
        d.state().gap = std::max(0.0, gap);
        return 1;
    });
}

int32_t DPLSetLineCap(int32_t instance, int32_t cap)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // PDF has three cap styles, 0 to 2. Other numbers are refused with 0 and the old cap is
        // kept, where a bad width would be corrected instead.
        if (cap < 0 || cap > 2)
            return 0;
        d.state().cap = cap;
        return 1;
    });
}

int32_t DPLSaveState(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SaveState(); });
}

int32_t DPLLoadState(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.LoadState(); });
}

int32_t DPLDrawLine(int32_t instance, double x1, double y1, double x2, double y2)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawLine(x1, y1, x2, y2); });
}

int32_t DPLDrawBox(int32_t instance, double left, double top, double width, double height, int32_t drawOptions)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawBox(left, top, width, height, drawOptions); });
}

int32_t DPLDrawCircle(int32_t instance, double centreX, double centreY, double radius, int32_t drawOptions)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawCircle(centreX, centreY, radius, drawOptions); });
}

int32_t DPLDrawArc(int32_t instance, double centreX, double centreY, double radius, double startAngle,
                   double endAngle, int32_t pie, int32_t drawOptions)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Any nonzero pie counts as true, not just 1.
        return d.DrawArc(centreX, centreY, radius, startAngle, endAngle, pie != 0, drawOptions);
    });
}

// Opens the sequence that the path calls below extend, so the document carries the path from one
// call to the next.
int32_t DPLStartPath(int32_t instance, double x, double y)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.StartPath(x, y); });
}

int32_t DPLAddLineToPath(int32_t instance, double x, double y)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.AddLineToPath(x, y); });
}

int32_t DPLAddArcToPath(int32_t instance, double centreX, double centreY, double sweep)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.AddArcToPath(centreX, centreY, sweep); });
}

int32_t DPLAddCurveToPath(int32_t instance, double control1X, double control1Y, double control2X, double control2Y,
                          double endX, double endY)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The two control points come first and the end point last, as in PDF's own curve
        // operator. All six are doubles, so the compiler won't notice a swapped pair.
        return d.AddCurveToPath(control1X, control1Y, control2X, control2Y, endX, endY);
    });
}

int32_t DPLClosePath(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.ClosePath(); });
}

int32_t DPLDrawPath(int32_t instance, int32_t drawOptions)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawPath(drawOptions); });
}

int32_t DPLSetClippingPath(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SetClippingPath(); });
}
