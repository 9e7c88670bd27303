#pragma once
// The PDF library calls of whole output documents (settings, information,
// saving), one row each: result type, name, parameters without the library
// instance, and the argument names.

#define TORVANIS_PDF_DOCUMENT_CALLS(X)                                         \
  X(int32_t, DPLSetPDFAMode, (int32_t mode), (mode))                           \
  X(int32_t, DPLSetPageLayout, (int32_t layout), (layout))                     \
  X(int32_t, DPLSetViewerPreferences, (int32_t option, int32_t value),         \
    (option, value))                                                           \
  X(int32_t, DPLSetInformation, (int32_t key, const char16_t *text),           \
    (key, text))                                                               \
  X(int32_t, DPLSetPrecision, (int32_t digits), (digits))
