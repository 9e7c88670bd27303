/*
 * Adds the current up's shift to the positions in drawing, path, link and annotation calls, then
 * hands them to the wrapped calls_. Each override takes one Offset from Current() and applies it
 * to places only; widths, heights, radii, angles and scales go through untouched. A shift set by
 * SetShift or TakeShift works only while its origin and page are current and no Pause is alive. A
 * call without an override here is forwarded as it is, so a new one that takes a place would still
 * compile but be drawn unmoved.
 */
#include "pdf/render/ShiftedPdfCalls.h"

#include "units/Length.h"

// Worked out afresh for each call, since the run's origin, the selected page and a Pause can
// change between two calls. A zero Offset leaves the coordinates as they came, so the overrides
// need no separate path for the unshifted case.
ShiftedPdfCalls::Offset ShiftedPdfCalls::Current()
{
    // The cheap tests come first: while paused, or with a shift of 0 in both directions, the
    // wrapped calls are not asked for the selected page. A shift set for page 2 gives no move on
    // page 3, even at the same origin.
    if (!on_ || !AnchoredAt(run_.compositionOriginX, run_.compositionOriginY))
        return {};
    // The shift is held in thousandths of a dot while the calls take points, hence the conversion:
    // an x_ of 500 moves by half a dot, expressed in points.
    return {Length::FromMilliDots(x_).Points(), Length::FromMilliDots(y_).Points()};
}

// Both ends get the same offset, so length and slope stay: with dx 0.25, a line from x 10 to 50
// runs from 10.25 to 50.25.
int32_t ShiftedPdfCalls::DPLDrawLine(double x1, double y1, double x2, double y2)
{
    const Offset o = Current();
    return calls_.DPLDrawLine(o.X(x1), o.Y(y1), o.X(x2), o.Y(y2));
}

// Only the corner moves. Width and height are extents, and adding the offset to them would resize
// the box.
int32_t ShiftedPdfCalls::DPLDrawBox(double left, double top, double width, double height, int32_t drawOptions)
{
    const Offset o = Current();
    return calls_.DPLDrawBox(o.X(left), o.Y(top), width, height, drawOptions);
}

int32_t ShiftedPdfCalls::DPLDrawCircle(double centreX, double centreY, double radius, int32_t drawOptions)
{
    const Offset o = Current();
    return calls_.DPLDrawCircle(o.X(centreX), o.Y(centreY), radius, drawOptions);
}

// Moving the centre moves the whole arc; the radius and both angles are relative to it.
int32_t ShiftedPdfCalls::DPLDrawArc(double centreX, double centreY, double radius, double startAngle,
                                    double endAngle, int32_t pie, int32_t drawOptions)
{
    const Offset o = Current();
    return calls_.DPLDrawArc(o.X(centreX), o.Y(centreY), radius, startAngle, endAngle, pie, drawOptions);
}

// A path is built over several calls, each asking for its own offset. Origin, page and Pause must
// therefore stay the same from the start to the last piece, or the pieces would no longer meet.
int32_t ShiftedPdfCalls::DPLStartPath(double x, double y)
{
    const Offset o = Current();
    return calls_.DPLStartPath(o.X(x), o.Y(y));
}

int32_t ShiftedPdfCalls::DPLAddLineToPath(double x, double y)
{
    const Offset o = Current();
    return calls_.DPLAddLineToPath(o.X(x), o.Y(y));
}

// The sweep is an angle, not a place, so it is passed on unmoved.
int32_t ShiftedPdfCalls::DPLAddArcToPath(double centreX, double centreY, double sweep)
{
    const Offset o = Current();
    return calls_.DPLAddArcToPath(o.X(centreX), o.Y(centreY), sweep);
}

// The control points move with the end point; moving the end alone would change the curve's shape.
int32_t ShiftedPdfCalls::DPLAddCurveToPath(double control1X, double control1Y, double control2X, double control2Y,
                                           double endX, double endY)
{
    const Offset o = Current();
    return calls_.DPLAddCurveToPath(o.X(control1X), o.Y(control1Y), o.X(control2X), o.Y(control2Y), o.X(endX),
                                    o.Y(endY));
}

int32_t ShiftedPdfCalls::DPLDrawText(double x, double y, const char16_t* text)
{
    const Offset o = Current();
    return calls_.DPLDrawText(o.X(x), o.Y(y), text);
}

// The place comes last here, after the text and angle, so the offset goes on the third and fourth
// arguments.
int32_t ShiftedPdfCalls::DPLDrawRotatedText(const char16_t* text, double angle, double x, double y)
{
    const Offset o = Current();
    return calls_.DPLDrawRotatedText(text, angle, o.X(x), o.Y(y));
}

int32_t ShiftedPdfCalls::DPLDrawImage(double left, double top, double width, double height)
{
    const Offset o = Current();
    return calls_.DPLDrawImage(o.X(left), o.Y(top), width, height);
}

// The scale applies to the image's size, not to its place, so the offset is not multiplied by it.
int32_t ShiftedPdfCalls::DPLDrawScaledImage(double left, double top, double scale)
{
    const Offset o = Current();
    return calls_.DPLDrawScaledImage(o.X(left), o.Y(top), scale);
}

int32_t ShiftedPdfCalls::DPLDrawRotatedImage(double left, double top, double width, double height, double angle)
{
    const Offset o = Current();
    return calls_.DPLDrawRotatedImage(o.X(left), o.Y(top), width, height, angle);
}

int32_t ShiftedPdfCalls::DPLDrawCapturedPage(int32_t captured, double left, double top, double width, double height)
{
    const Offset o = Current();
    return calls_.DPLDrawCapturedPage(captured, o.X(left), o.Y(top), width, height);
}

// The place is given by the bottom edge here, yet the offset is added with the same sign as for a
// top edge, as the whole page moves by it.
int32_t ShiftedPdfCalls::DPLDrawRotatedCapturedPage(int32_t captured, double left, double bottom, double width,
                                                    double height, double angle)
{
    const Offset o = Current();
    return calls_.DPLDrawRotatedCapturedPage(captured, o.X(left), o.Y(bottom), width, height, angle);
}

// The size stays as given, so a shifted symbol keeps its module width.
int32_t ShiftedPdfCalls::DPLDrawQRCode(double left, double top, double size, const char16_t* text,
                                       int32_t encodeOptions, int32_t drawOptions)
{
    const Offset o = Current();
    return calls_.DPLDrawQRCode(o.X(left), o.Y(top), size, text, encodeOptions, drawOptions);
}

int32_t ShiftedPdfCalls::DPLDrawBarcode(const char16_t* text, int32_t symbology, double left, double top, double width,
                                        double height)
{
    const Offset o = Current();
    return calls_.DPLDrawBarcode(text, symbology, o.X(left), o.Y(top), width, height);
}

int32_t ShiftedPdfCalls::DPLDrawModuleSymbol(const char16_t* text, const char16_t* symbology, int32_t rotation,
                                             double left, double top, double moduleSize)
{
    const Offset o = Current();
    return calls_.DPLDrawModuleSymbol(text, symbology, rotation, o.X(left), o.Y(top), moduleSize);
}

int32_t ShiftedPdfCalls::DPLDrawPDF417Symbol(const char16_t* text, int32_t rotation, double left, double top)
{
    const Offset o = Current();
    return calls_.DPLDrawPDF417Symbol(text, rotation, o.X(left), o.Y(top));
}

// Of the nine arguments only left and top are places; the integers, the module size and the ratio
// describe the symbol itself.
int32_t ShiftedPdfCalls::DPLDrawPDF417SymbolEx(const char16_t* text, int32_t rotation, int32_t columns, int32_t rows,
                                               int32_t errorLevel, double left, double top, double moduleSize,
                                               double heightWidthRatio)
{
    const Offset o = Current();
    return calls_.DPLDrawPDF417SymbolEx(text, rotation, columns, rows, errorLevel, o.X(left), o.Y(top), moduleSize,
                                        heightWidthRatio);
}

// The clickable area moves with what is drawn under it. `position` belongs to the target page, not
// to this one, so the current up's shift must not reach it.
int32_t ShiftedPdfCalls::DPLAddLinkToPage(double left, double top, double width, double height, int32_t page,
                                          double position, int32_t options)
{
    const Offset o = Current();
    return calls_.DPLAddLinkToPage(o.X(left), o.Y(top), width, height, page, position, options);
}

int32_t ShiftedPdfCalls::DPLAddLinkToDestination(double left, double top, double width, double height,
                                                 int32_t destination, int32_t options)
{
    const Offset o = Current();
    return calls_.DPLAddLinkToDestination(o.X(left), o.Y(top), width, height, destination, options);
}

// As with a link to a page, `position` lies in the other file and is left alone.
int32_t ShiftedPdfCalls::DPLAddLinkToFile(double left, double top, double width, double height,
                                          const char16_t* fileName, int32_t page, double position, int32_t newWindow,
                                          int32_t options)
{
    const Offset o = Current();
    return calls_.DPLAddLinkToFile(o.X(left), o.Y(top), width, height, fileName, page, position, newWindow, options);
}

int32_t ShiftedPdfCalls::DPLAddLinkToLocalFile(double left, double top, double width, double height,
                                               const char16_t* fileName, int32_t options)
{
    const Offset o = Current();
    return calls_.DPLAddLinkToLocalFile(o.X(left), o.Y(top), width, height, fileName, options);
}

int32_t ShiftedPdfCalls::DPLAddLinkToWeb(double left, double top, double width, double height,
                                         const char16_t* address, int32_t options)
{
    const Offset o = Current();
    return calls_.DPLAddLinkToWeb(o.X(left), o.Y(top), width, height, address, options);
}

// Two places are given, the note's and its popup's. Both move by the same offset, so the popup
// keeps its distance from the note.
int32_t ShiftedPdfCalls::DPLAddNoteAnnotation(double left, double top, int32_t icon, double popupLeft,
                                              double popupTop, double popupWidth, double popupHeight,
                                              const char16_t* title, const char16_t* contents, double red,
                                              double green, double blue, int32_t open)
{
    const Offset o = Current();
    return calls_.DPLAddNoteAnnotation(o.X(left), o.Y(top), icon, o.X(popupLeft), o.Y(popupTop), popupWidth,
                                       popupHeight, title, contents, red, green, blue, open);
}

// The stamp's rectangle moves as a whole; its type, texts and colour pass unchanged.
int32_t ShiftedPdfCalls::DPLAddStampAnnotation(double left, double top, double width, double height,
                                               int32_t stampType, const char16_t* title, const char16_t* contents,
                                               double red, double green, double blue)
{
    const Offset o = Current();
    return calls_.DPLAddStampAnnotation(o.X(left), o.Y(top), width, height, stampType, title, contents, red, green,
                                        blue);
}
