#pragma once
// The PDF library calls the page renderer makes, one row each: name,
// parameters without the library instance, and the argument names. The
// interface, the bound library and the tests' recorder all expand this list.
// Lengths are points (dots x 0.24) from the top-left corner; colours and
// tints run from 0 to 1.

#define TORVANIS_PDF_RENDER_CALLS(X)                                                                   \
    X(DPLNewPage, (), ())                                                                              \
    X(DPLSelectPage, (int32_t page), (page))                                                           \
    X(DPLSetPageDimensions, (double width, double height), (width, height))                            \
    X(DPLNormalizePage, (int32_t options), (options))                                                  \
    X(DPLSetOrigin, (int32_t origin), (origin))                                                        \
    X(DPLBeginPageUpdate, (), ())                                                                      \
    X(DPLEndPageUpdate, (), ())                                                                        \
    X(DPLSaveState, (), ())                                                                            \
    X(DPLLoadState, (), ())                                                                            \
    X(DPLSetLineColor, (double red, double green, double blue), (red, green, blue))                    \
    X(DPLSetLineColorCMYK, (double cyan, double magenta, double yellow, double black),                 \
      (cyan, magenta, yellow, black))                                                                  \
    X(DPLSetLineColorSep, (const char16_t* name, double tint), (name, tint))                           \
    X(DPLSetFillColor, (double red, double green, double blue), (red, green, blue))                    \
    X(DPLSetFillColorCMYK, (double cyan, double magenta, double yellow, double black),                 \
      (cyan, magenta, yellow, black))                                                                  \
    X(DPLSetFillColorSep, (const char16_t* name, double tint), (name, tint))                           \
    X(DPLSetTextColor, (double red, double green, double blue), (red, green, blue))                    \
    X(DPLSetTextColorCMYK, (double cyan, double magenta, double yellow, double black),                 \
      (cyan, magenta, yellow, black))                                                                  \
    X(DPLSetTextColorSep, (const char16_t* name, double tint), (name, tint))                           \
    X(DPLSetTextUnderlineColor, (double red, double green, double blue), (red, green, blue))           \
    X(DPLSetTextUnderlineColorCMYK, (double cyan, double magenta, double yellow, double black),        \
      (cyan, magenta, yellow, black))                                                                  \
    X(DPLSetTextUnderlineColorSep, (const char16_t* name, double tint), (name, tint))                  \
    X(DPLAddSeparationColor,                                                                           \
      (const char16_t* name, double cyan, double magenta, double yellow, double black, int32_t options), \
      (name, cyan, magenta, yellow, black, options))                                                   \
    X(DPLSetOverprint, (int32_t stroke, int32_t fill, int32_t mode), (stroke, fill, mode))             \
    X(DPLSetLineWidth, (double width), (width))                                                        \
    X(DPLSetLineDash, (double dash, double gap), (dash, gap))                                          \
    X(DPLSetLineCap, (int32_t cap), (cap))                                                             \
    X(DPLDrawLine, (double x1, double y1, double x2, double y2), (x1, y1, x2, y2))                     \
    X(DPLDrawBox, (double left, double top, double width, double height, int32_t drawOptions),         \
      (left, top, width, height, drawOptions))                                                         \
    X(DPLDrawCircle, (double centreX, double centreY, double radius, int32_t drawOptions),             \
      (centreX, centreY, radius, drawOptions))                                                         \
    X(DPLDrawArc,                                                                                      \
      (double centreX, double centreY, double radius, double startAngle, double endAngle, int32_t pie, \
       int32_t drawOptions),                                                                           \
      (centreX, centreY, radius, startAngle, endAngle, pie, drawOptions))                              \
    X(DPLStartPath, (double x, double y), (x, y))                                                      \
    X(DPLAddLineToPath, (double x, double y), (x, y))                                                  \
    X(DPLAddArcToPath, (double centreX, double centreY, double sweep), (centreX, centreY, sweep))      \
    X(DPLAddCurveToPath,                                                                               \
      (double control1X, double control1Y, double control2X, double control2Y, double endX, double endY), \
      (control1X, control1Y, control2X, control2Y, endX, endY))                                        \
    X(DPLClosePath, (), ())                                                                            \
    X(DPLDrawPath, (int32_t drawOptions), (drawOptions))                                               \
    X(DPLSetClippingPath, (), ())
