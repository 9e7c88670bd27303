#pragma once
// The PDF library calls for images, captured pages, other documents and
// barcodes, one row each: result type, name, parameters without the library
// instance, and the argument names.

#define TORVANIS_PDF_IMAGE_CALLS(X)                                            \
  X(int32_t, DPLAddImageFromFile, (const char16_t *path, int32_t options),     \
    (path, options))                                                           \
  X(int32_t, DPLSelectImage, (int32_t image), (image))                         \
  X(int32_t, DPLImageWidth, (), ())                                            \
  X(int32_t, DPLImageHeight, (), ())                                           \
  X(int32_t, DPLImageHorizontalResolution, (), ())                             \
  X(int32_t, DPLImageVerticalResolution, (), ())                               \
  X(int32_t, DPLImageResolutionUnits, (), ())                                  \
  X(int32_t, DPLDrawImage,                                                     \
    (double left, double top, double width, double height),                    \
    (left, top, width, height))                                                \
  X(int32_t, DPLDrawScaledImage, (double left, double top, double scale),      \
    (left, top, scale))                                                        \
  X(int32_t, DPLDrawRotatedImage,                                              \
    (double left, double top, double width, double height, double angle),      \
    (left, top, width, height, angle))                                         \
  X(int32_t, DPLReverseImage, (int32_t reset), (reset))                        \
  X(int32_t, DPLLoadFromFile, (const char16_t *path, const char16_t *password), \
    (path, password))                                                          \
  X(int32_t, DPLSelectDocument, (int32_t document), (document))                \
  X(int32_t, DPLSelectedDocument, (), ())                                      \
  X(int32_t, DPLCopyPageRanges, (int32_t document, const char16_t *ranges),    \
    (document, ranges))                                                        \
  X(int32_t, DPLMergeDocument, (int32_t document), (document))                 \
  X(int32_t, DPLRemoveDocument, (int32_t document), (document))                \
  X(int32_t, DPLCapturePage, (int32_t page), (page))                           \
  X(int32_t, DPLDeletePages, (int32_t first, int32_t count), (first, count))   \
  X(int32_t, DPLDrawCapturedPage,                                              \
    (int32_t captured, double left, double top, double width, double height),  \
    (captured, left, top, width, height))                                      \
  X(int32_t, DPLDrawRotatedCapturedPage,                                       \
    (int32_t captured, double left, double bottom, double width,               \
     double height, double angle),                                             \
    (captured, left, bottom, width, height, angle))                            \
  X(double, DPLGetPageBox, (int32_t boxType, int32_t dimension),               \
    (boxType, dimension))                                                      \
  X(int32_t, DPLSetPageBox,                                                    \
    (int32_t boxType, double left, double top, double width, double height),   \
    (boxType, left, top, width, height))                                       \
  X(double, DPLPageWidth, (), ())                                              \
  X(double, DPLPageHeight, (), ())                                             \
  X(int32_t, DPLLastErrorCode, (), ())                                         \
  X(int32_t, DPLDrawQRCode,                                                    \
    (double left, double top, double size, const char16_t *text,               \
     int32_t encodeOptions, int32_t drawOptions),                              \
    (left, top, size, text, encodeOptions, drawOptions))                      \
  X(int32_t, DPLDrawBarcode,                                                   \
    (const char16_t *text, int32_t symbology, double left, double top,         \
     double width, double height),                                             \
    (text, symbology, left, top, width, height))                               \
  X(int32_t, DPLDrawModuleSymbol,                                              \
    (const char16_t *text, const char16_t *symbology, int32_t rotation,        \
     double left, double top, double moduleSize),                              \
    (text, symbology, rotation, left, top, moduleSize))                        \
  X(int32_t, DPLDrawPDF417Symbol,                                              \
    (const char16_t *text, int32_t rotation, double left, double top),         \
    (text, rotation, left, top))                                               \
  X(int32_t, DPLDrawPDF417SymbolEx,                                            \
    (const char16_t *text, int32_t rotation, int32_t columns, int32_t rows,    \
     int32_t errorLevel, double left, double top, double moduleSize,           \
     double heightWidthRatio),                                                 \
    (text, rotation, columns, rows, errorLevel, left, top, moduleSize,         \
     heightWidthRatio))
