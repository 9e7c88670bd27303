#pragma once
// The PDF library calls for page sizes, outlines, destinations, links and
// annotations, one row each: result type, name, parameters without the library
// instance, and the argument names.

#define TORVANIS_PDF_PAGE_CALLS(X)                                             \
  X(int32_t, DPLPageCount, (), ())                                             \
  X(int32_t, DPLSelectedPage, (), ())                                          \
  X(int32_t, DPLNewOutline,                                                    \
    (int32_t parent, const char16_t *title, int32_t page, double position),    \
    (parent, title, page, position))                                           \
  X(int32_t, DPLSetOutlineColor,                                               \
    (int32_t outline, double red, double green, double blue),                  \
    (outline, red, green, blue))                                               \
  X(int32_t, DPLSetOutlineStyle,                                               \
    (int32_t outline, int32_t italic, int32_t bold), (outline, italic, bold))  \
  X(int32_t, DPLNewDestination,                                                \
    (int32_t page, int32_t zoom, int32_t destinationType, double left,         \
     double top, double right, double bottom),                                 \
    (page, zoom, destinationType, left, top, right, bottom))                   \
  X(int32_t, DPLNewNamedDestination,                                           \
    (const char16_t *name, int32_t destination), (name, destination))          \
  X(int32_t, DPLAddLinkToPage,                                                 \
    (double left, double top, double width, double height, int32_t page,       \
     double position, int32_t options),                                        \
    (left, top, width, height, page, position, options))                       \
  X(int32_t, DPLAddLinkToDestination,                                          \
    (double left, double top, double width, double height,                     \
     int32_t destination, int32_t options),                                    \
    (left, top, width, height, destination, options))                          \
  X(int32_t, DPLAddLinkToFile,                                                 \
    (double left, double top, double width, double height,                     \
     const char16_t *fileName, int32_t page, double position,                  \
     int32_t newWindow, int32_t options),                                      \
    (left, top, width, height, fileName, page, position, newWindow, options))  \
  X(int32_t, DPLAddLinkToLocalFile,                                            \
    (double left, double top, double width, double height,                     \
     const char16_t *fileName, int32_t options),                               \
    (left, top, width, height, fileName, options))                             \
  X(int32_t, DPLAddLinkToWeb,                                                  \
    (double left, double top, double width, double height,                     \
     const char16_t *address, int32_t options),                                \
    (left, top, width, height, address, options))                              \
  X(int32_t, DPLAddNoteAnnotation,                                             \
    (double left, double top, int32_t icon, double popupLeft,                  \
     double popupTop, double popupWidth, double popupHeight,                   \
     const char16_t *title, const char16_t *contents, double red,              \
     double green, double blue, int32_t open),                                 \
    (left, top, icon, popupLeft, popupTop, popupWidth, popupHeight, title,     \
     contents, red, green, blue, open))                                        \
  X(int32_t, DPLAnnotationCount, (), ())                                       \
  X(int32_t, DPLSetAnnotBorderColor,                                           \
    (int32_t annotation, double red, double green, double blue),               \
    (annotation, red, green, blue))                                            \
  X(int32_t, DPLAddStampAnnotation,                                            \
    (double left, double top, double width, double height,                     \
     int32_t stampType, const char16_t *title, const char16_t *contents,       \
     double red, double green, double blue),                                   \
    (left, top, width, height, stampType, title, contents, red, green, blue))

