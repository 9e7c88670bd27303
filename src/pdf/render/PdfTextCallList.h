#pragma once
// The PDF library calls for text, fonts and kerning, one row each: result type,
// name, parameters without the library instance, and the argument names.

#define TORVANIS_PDF_TEXT_CALLS(X)                                             \
  X(int32_t, DPLAddStandardFont, (int32_t standardFont), (standardFont))       \
  X(int32_t, DPLAddTrueTypeFont, (const char16_t *fontName, int32_t embed),    \
    (fontName, embed))                                                         \
  X(int32_t, DPLAddTrueTypeSubsettedFont,                                      \
    (const char16_t *fontName, const char16_t *characters, int32_t options),   \
    (fontName, characters, options))                                           \
  X(int32_t, DPLAddType1Font, (const char16_t *metricsPath), (metricsPath))    \
  X(int32_t, DPLSelectFont, (int32_t font), (font))                            \
  X(int32_t, DPLSetTextSize, (double size), (size))                            \
  X(double, DPLGetTextWidth, (const char16_t *text), (text))                   \
  X(int32_t, DPLDrawText, (double x, double y, const char16_t *text),          \
    (x, y, text))                                                              \
  X(int32_t, DPLDrawRotatedText,                                               \
    (const char16_t *text, double angle, double x, double y),                  \
    (text, angle, x, y))                                                       \
  X(int32_t, DPLSetTextAlign, (int32_t align), (align))                        \
  X(int32_t, DPLSetTextScaling, (double percent), (percent))                   \
  X(int32_t, DPLUseKerning, (int32_t use), (use))                              \
  X(int32_t, DPLSetKerning, (const char16_t *pair, int32_t adjustment),        \
    (pair, adjustment))                                                        \
  X(int32_t, DPLSetTextUnderline, (int32_t underline), (underline))            \
  X(int32_t, DPLSetTextUnderlineDistance, (double distance), (distance))       \
  X(int32_t, DPLSetTextUnderlineDash, (double dash, double gap), (dash, gap))
