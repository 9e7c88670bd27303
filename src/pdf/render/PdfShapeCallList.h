#pragma once
// The PDF library calls of page drawing, one row each: result type, name,
// parameters without the library instance, and the argument names. Lengths
// are points (dots x 0.24) from the top-left corner; colours and tints run
// from 0 to 1.

#define TORVANIS_PDF_SHAPE_CALLS(X)                                            \
  X(int32_t, DPLNewPage, (), ())                                               \
  X(int32_t, DPLSelectPage, (int32_t page), (page))                            \
  X(int32_t, DPLSetPageDimensions, (double width, double height),              \
    (width, height))                                                           \
  X(int32_t, DPLNormalizePage, (int32_t options), (options))                   \
  X(int32_t, DPLSetOrigin, (int32_t origin), (origin))                         \
  X(int32_t, DPLBeginPageUpdate, (), ())                                       \
  X(int32_t, DPLEndPageUpdate, (), ())                                         \
  X(int32_t, DPLSaveState, (), ())                                             \
  X(int32_t, DPLLoadState, (), ())                                             \
  X(int32_t, DPLSetLineColor, (double red, double green, double blue),         \
    (red, green, blue))                                                        \
  X(int32_t, DPLSetLineColorCMYK,                                              \
    (double cyan, double magenta, double yellow, double black),                \
    (cyan, magenta, yellow, black))                                            \
  X(int32_t, DPLSetLineColorSep, (const char16_t *name, double tint),          \
    (name, tint))                                                              \
  X(int32_t, DPLSetFillColor, (double red, double green, double blue),         \
    (red, green, blue))                                                        \
  X(int32_t, DPLSetFillColorCMYK,                                              \
    (double cyan, double magenta, double yellow, double black),                \
    (cyan, magenta, yellow, black))                                            \
  X(int32_t, DPLSetFillColorSep, (const char16_t *name, double tint),          \
    (name, tint))                                                              \
  X(int32_t, DPLSetTextColor, (double red, double green, double blue),         \
    (red, green, blue))                                                        \
  X(int32_t, DPLSetTextColorCMYK,                                              \
    (double cyan, double magenta, double yellow, double black),                \
    (cyan, magenta, yellow, black))                                            \
  X(int32_t, DPLSetTextColorSep, (const char16_t *name, double tint),          \
    (name, tint))                                                              \
  X(int32_t, DPLSetTextUnderlineColor,                                         \
    (double red, double green, double blue), (red, green, blue))               \
  X(int32_t, DPLSetTextUnderlineColorCMYK,                                     \
    (double cyan, double magenta, double yellow, double black),                \
    (cyan, magenta, yellow, black))                                            \
  X(int32_t, DPLSetTextUnderlineColorSep, (const char16_t *name, double tint), \
    (name, tint))                                                              \
  X(int32_t, DPLAddSeparationColor,                                            \
    (const char16_t *name, double cyan, double magenta, double yellow,         \
     double black, int32_t options),                                           \
    (name, cyan, magenta, yellow, black, options))                             \
  X(int32_t, DPLSetOverprint, (int32_t stroke, int32_t fill, int32_t mode),    \
    (stroke, fill, mode))                                                      \
  X(int32_t, DPLSetLineWidth, (double width), (width))                         \
  X(int32_t, DPLSetLineDash, (double dash, double gap), (dash, gap))           \
  X(int32_t, DPLSetLineCap, (int32_t cap), (cap))                              \
  X(int32_t, DPLDrawLine, (double x1, double y1, double x2, double y2),        \
    (x1, y1, x2, y2))                                                          \
  X(int32_t, DPLDrawBox,                                                       \
    (double left, double top, double width, double height,                     \
     int32_t drawOptions),                                                     \
    (left, top, width, height, drawOptions))                                   \
  X(int32_t, DPLDrawCircle,                                                    \
    (double centreX, double centreY, double radius, int32_t drawOptions),      \
    (centreX, centreY, radius, drawOptions))                                   \
  X(int32_t, DPLDrawArc,                                                       \
    (double centreX, double centreY, double radius, double startAngle,         \
     double endAngle, int32_t pie, int32_t drawOptions),                       \
    (centreX, centreY, radius, startAngle, endAngle, pie, drawOptions))        \
  X(int32_t, DPLStartPath, (double x, double y), (x, y))                       \
  X(int32_t, DPLAddLineToPath, (double x, double y), (x, y))                   \
  X(int32_t, DPLAddArcToPath, (double centreX, double centreY, double sweep),  \
    (centreX, centreY, sweep))                                                 \
  X(int32_t, DPLAddCurveToPath,                                                \
    (double control1X, double control1Y, double control2X, double control2Y,   \
     double endX, double endY),                                                \
    (control1X, control1Y, control2X, control2Y, endX, endY))                  \
  X(int32_t, DPLClosePath, (), ())                                             \
  X(int32_t, DPLDrawPath, (int32_t drawOptions), (drawOptions))                \
  X(int32_t, DPLSetClippingPath, (), ())
