/*
 * Lists each PDF library function once, as a macro that declares nothing until another macro is
 * passed to it as X. PdfFunctions.h expands the rows into function pointer members, and
 * PdfFunctions.cpp expands them into the list of names and into one lookup per name. A new row
 * therefore brings its own table entry, name and binding step, and a module that does not export
 * it is reported as missing that function, which leaves the library incomplete. Row order is also
 * the order of the members, of the names and of the lookups. The one constant below the table
 * separates QR codes encoded later from those encoded within the call.
 */
#pragma once
// The functions of the loadable PDF library, one row each, in the byte order
// of their names: return type, name, parameters. Both the module (which
// exports them) and the loader (which binds them by name) expand this one
// table, so a signature cannot drift between the two.
//
// Conventions of every function:
// - the first argument is the library instance from DPLCreateLibrary;
// - lengths and positions are points; with DPLSetOrigin(1) the origin is the
//   top-left corner of the page and y grows downwards;
// - colour components run from 0 to 1, separation tints too;
// - text is UTF-16, zero-terminated;
// - ids are above 0; 0 is the failure result of every id-giving function and
//   of every function that reports success as 1;
// - byte results (page pictures, saved documents) stay valid until the next
//   byte-giving call; DPLAnsiStringResultLength gives their length.
#include <cstddef>
#include <cstdint>

// X receives return type, name and parameter list; the list keeps its own parentheses so that its
// commas do not split it into more macro arguments, and a function without parameters passes ().
// The row for DPLPageWidth becomes the member double(*DPLPageWidth) (int32_t instance) = nullptr.
// Nothing separates the rows, so each expansion brings its own comma or semicolon. Binding
// compares names alone: a module built from other parameter lists still binds, and its calls then
// go wrong. Byte order puts capitals before small letters, so DPLDrawPDF417Symbol precedes
// DPLDrawPath. A line comment inside the table would swallow every row after it.
#define TORVANIS_PDF_FUNCTIONS(X)                                                                    \
    X(int32_t, DPLAddArcToPath, (int32_t instance, double centreX, double centreY, double sweep))    \
    X(int32_t, DPLAddCurveToPath,                                                                   \
      (int32_t instance, double control1X, double control1Y, double control2X, double control2Y,     \
       double endX, double endY))                                                                    \
    X(int32_t, DPLAddImageFromFile, (int32_t instance, const char16_t* path, int32_t options))       \
    X(int32_t, DPLAddImageFromString,                                                                \
      (int32_t instance, const uint8_t* data, int32_t length, int32_t options))                      \
    X(int32_t, DPLAddLineToPath, (int32_t instance, double x, double y))                             \
    X(int32_t, DPLAddLinkToDestination,                                                              \
      (int32_t instance, double left, double top, double width, double height, int32_t destination,  \
       int32_t options))                                                                             \
    X(int32_t, DPLAddLinkToFile,                                                                     \
      (int32_t instance, double left, double top, double width, double height,                       \
       const char16_t* fileName, int32_t page, double position, int32_t newWindow, int32_t options)) \
    X(int32_t, DPLAddLinkToLocalFile,                                                                \
      (int32_t instance, double left, double top, double width, double height,                       \
       const char16_t* fileName, int32_t options))                                                   \
    X(int32_t, DPLAddLinkToPage,                                                                     \
      (int32_t instance, double left, double top, double width, double height, int32_t page,         \
       double position, int32_t options))                                                            \
    X(int32_t, DPLAddLinkToWeb,                                                                      \
      (int32_t instance, double left, double top, double width, double height,                       \
       const char16_t* address, int32_t options))                                                    \
    X(int32_t, DPLAddNoteAnnotation,                                                                 \
      (int32_t instance, double left, double top, int32_t icon, double popupLeft, double popupTop,   \
       double popupWidth, double popupHeight, const char16_t* title, const char16_t* contents,      \
       double red, double green, double blue, int32_t open))                                         \
    X(int32_t, DPLAddSeparationColor,                                                                \
      (int32_t instance, const char16_t* name, double cyan, double magenta, double yellow,            \
       double black, int32_t options))                                                               \
    X(int32_t, DPLAddStampAnnotation,                                                                \
      (int32_t instance, double left, double top, double width, double height, int32_t stampType,    \
       const char16_t* title, const char16_t* contents, double red, double green, double blue))     \
    X(int32_t, DPLAddStandardFont, (int32_t instance, int32_t standardFont))                         \
    X(int32_t, DPLAddToFileList, (int32_t instance, const char16_t* listName, const char16_t* path)) \
    X(int32_t, DPLAddTrueTypeFont, (int32_t instance, const char16_t* fontName, int32_t embed))      \
    X(int32_t, DPLAddTrueTypeSubsettedFont,                                                          \
      (int32_t instance, const char16_t* fontName, const char16_t* characters, int32_t options))      \
    X(int32_t, DPLAddType1Font, (int32_t instance, const char16_t* metricsPath))                     \
    X(int32_t, DPLAnnotationCount, (int32_t instance))                                               \
    X(int32_t, DPLAnsiStringResultLength, (int32_t instance))                                        \
    X(int32_t, DPLBeginPageUpdate, (int32_t instance))                                               \
    X(int32_t, DPLCapturePage, (int32_t instance, int32_t page))                                     \
    X(int32_t, DPLClearFileList, (int32_t instance, const char16_t* listName))                       \
    X(int32_t, DPLClosePath, (int32_t instance))                                                     \
    X(int32_t, DPLCompressContent, (int32_t instance))                                               \
    X(int32_t, DPLCompressFonts, (int32_t instance, int32_t compress))                               \
    X(int32_t, DPLCompressImages, (int32_t instance, int32_t compress))                              \
    X(int32_t, DPLCopyPageRanges, (int32_t instance, int32_t document, const char16_t* ranges))      \
    X(int32_t, DPLCreateLibrary, ())                                                                 \
    X(int32_t, DPLDeletePages, (int32_t instance, int32_t first, int32_t count))                     \
    X(int32_t, DPLDrawArc,                                                                           \
      (int32_t instance, double centreX, double centreY, double radius, double startAngle,           \
       double endAngle, int32_t pie, int32_t drawOptions))                                           \
    X(int32_t, DPLDrawBarcode,                                                                       \
      (int32_t instance, const char16_t* text, int32_t symbology, double left, double top,           \
       double width, double height))                                                                 \
    X(int32_t, DPLDrawBox,                                                                           \
      (int32_t instance, double left, double top, double width, double height, int32_t drawOptions)) \
    X(int32_t, DPLDrawCapturedPage,                                                                  \
      (int32_t instance, int32_t captured, double left, double top, double width, double height))    \
    X(int32_t, DPLDrawCircle,                                                                        \
      (int32_t instance, double centreX, double centreY, double radius, int32_t drawOptions))        \
    X(int32_t, DPLDrawImage, (int32_t instance, double left, double top, double width, double height)) \
    X(int32_t, DPLDrawLine, (int32_t instance, double x1, double y1, double x2, double y2))           \
    X(int32_t, DPLDrawModuleSymbol,                                                                  \
      (int32_t instance, const char16_t* text, const char16_t* symbology, int32_t rotation,          \
       double left, double top, double moduleSize))                                                  \
    X(int32_t, DPLDrawPDF417Symbol,                                                                  \
      (int32_t instance, const char16_t* text, int32_t rotation, double left, double top))          \
    X(int32_t, DPLDrawPDF417SymbolEx,                                                                \
      (int32_t instance, const char16_t* text, int32_t rotation, int32_t columns, int32_t rows,       \
       int32_t errorLevel, double left, double top, double moduleSize, double heightWidthRatio))     \
    X(int32_t, DPLDrawPath, (int32_t instance, int32_t drawOptions))                                 \
    X(int32_t, DPLDrawQRCode,                                                                        \
      (int32_t instance, double left, double top, double size, const char16_t* text,                 \
       int32_t encodeOptions, int32_t drawOptions))                                                  \
    X(int32_t, DPLDrawRotatedCapturedPage,                                                           \
      (int32_t instance, int32_t captured, double left, double bottom, double width, double height,  \
       double angle))                                                                                \
    X(int32_t, DPLDrawRotatedImage,                                                                  \
      (int32_t instance, double left, double top, double width, double height, double angle))        \
    X(int32_t, DPLDrawRotatedText,                                                                   \
      (int32_t instance, const char16_t* text, double angle, double x, double y))                    \
    X(int32_t, DPLDrawScaledImage, (int32_t instance, double left, double top, double scale))        \
    X(int32_t, DPLDrawText, (int32_t instance, double x, double y, const char16_t* text))            \
    X(int32_t, DPLEncodePermissions,                                                                 \
      (int32_t instance, int32_t print, int32_t copy, int32_t change, int32_t annotate,              \
       int32_t fillForms, int32_t extract, int32_t assemble, int32_t printHighResolution))           \
    X(int32_t, DPLEncrypt,                                                                           \
      (int32_t instance, const char16_t* ownerPassword, const char16_t* userPassword,                \
       int32_t strength, int32_t permissions))                                                       \
    X(int32_t, DPLEndPageUpdate, (int32_t instance))                                                 \
    X(int32_t, DPLFileListCount, (int32_t instance, const char16_t* listName))                       \
    X(double, DPLGetPageBox, (int32_t instance, int32_t boxType, int32_t dimension))                 \
    X(double, DPLGetTextWidth, (int32_t instance, const char16_t* text))                             \
    X(int32_t, DPLImageHeight, (int32_t instance))                                                   \
    X(int32_t, DPLImageHorizontalResolution, (int32_t instance))                                     \
    X(int32_t, DPLImageResolutionUnits, (int32_t instance))                                          \
    X(int32_t, DPLImageVerticalResolution, (int32_t instance))                                       \
    X(int32_t, DPLImageWidth, (int32_t instance))                                                    \
    X(int32_t, DPLInsertPages, (int32_t instance, int32_t after, int32_t count))                     \
    X(int32_t, DPLLastErrorCode, (int32_t instance))                                                 \
    X(const char16_t*, DPLLastErrorText, (int32_t instance))                                         \
    X(const char16_t*, DPLLibraryVersion, (int32_t instance))                                        \
    X(int32_t, DPLLoadFromFile, (int32_t instance, const char16_t* path, const char16_t* password))  \
    X(int32_t, DPLLoadState, (int32_t instance))                                                     \
    X(int32_t, DPLMergeDocument, (int32_t instance, int32_t document))                               \
    X(int32_t, DPLMergeFileListFast,                                                                 \
      (int32_t instance, const char16_t* listName, const char16_t* outputPath))                      \
    X(int32_t, DPLMovePage, (int32_t instance, int32_t position))                                    \
    X(int32_t, DPLNewContentStream, (int32_t instance))                                              \
    X(int32_t, DPLNewDestination,                                                                    \
      (int32_t instance, int32_t page, int32_t zoom, int32_t destinationType, double left,           \
       double top, double right, double bottom))                                                     \
    X(int32_t, DPLNewDocument, (int32_t instance))                                                   \
    X(int32_t, DPLNewNamedDestination, (int32_t instance, const char16_t* name, int32_t destination)) \
    X(int32_t, DPLNewOptionalContentGroup, (int32_t instance, const char16_t* name))                 \
    X(int32_t, DPLNewOutline,                                                                        \
      (int32_t instance, int32_t parent, const char16_t* title, int32_t page, double position))     \
    X(int32_t, DPLNewPage, (int32_t instance))                                                       \
    X(int32_t, DPLNormalizePage, (int32_t instance, int32_t options))                                \
    X(int32_t, DPLPageCount, (int32_t instance))                                                     \
    X(double, DPLPageHeight, (int32_t instance))                                                     \
    X(double, DPLPageWidth, (int32_t instance))                                                      \
    X(int32_t, DPLReleaseLibrary, (int32_t instance))                                                \
    X(int32_t, DPLRemoveDocument, (int32_t instance, int32_t document))                              \
    X(const uint8_t*, DPLRenderPageToString,                                                         \
      (int32_t instance, double dpi, int32_t page, int32_t options))                                 \
    X(int32_t, DPLReverseImage, (int32_t instance, int32_t reset))                                   \
    X(int32_t, DPLRotatePage, (int32_t instance, int32_t angle))                                     \
    X(int32_t, DPLSaveState, (int32_t instance))                                                     \
    X(int32_t, DPLSaveToFile, (int32_t instance, const char16_t* path))                              \
    X(const uint8_t*, DPLSaveToString, (int32_t instance))                                           \
    X(int32_t, DPLSelectContentStream, (int32_t instance, int32_t stream))                           \
    X(int32_t, DPLSelectDocument, (int32_t instance, int32_t document))                              \
    X(int32_t, DPLSelectFont, (int32_t instance, int32_t font))                                      \
    X(int32_t, DPLSelectImage, (int32_t instance, int32_t image))                                    \
    X(int32_t, DPLSelectPage, (int32_t instance, int32_t page))                                      \
    X(int32_t, DPLSelectedDocument, (int32_t instance))                                              \
    X(int32_t, DPLSelectedPage, (int32_t instance))                                                  \
    X(int32_t, DPLSetAnnotBorderColor,                                                               \
      (int32_t instance, int32_t annotation, double red, double green, double blue))                \
    X(int32_t, DPLSetCharacterSpacing, (int32_t instance, double spacing))                           \
    X(int32_t, DPLSetClippingPath, (int32_t instance))                                               \
    X(int32_t, DPLSetContentStreamOptional, (int32_t instance, int32_t group))                       \
    X(int32_t, DPLSetCustomInformation,                                                              \
      (int32_t instance, const char16_t* key, const char16_t* value))                                \
    X(int32_t, DPLSetFillColor, (int32_t instance, double red, double green, double blue))           \
    X(int32_t, DPLSetFillColorCMYK,                                                                  \
      (int32_t instance, double cyan, double magenta, double yellow, double black))                  \
    X(int32_t, DPLSetFillColorSep, (int32_t instance, const char16_t* name, double tint))            \
    X(int32_t, DPLSetInformation, (int32_t instance, int32_t key, const char16_t* text))             \
    X(int32_t, DPLSetKerning, (int32_t instance, const char16_t* pair, int32_t adjustment))          \
    X(int32_t, DPLSetLineCap, (int32_t instance, int32_t cap))                                       \
    X(int32_t, DPLSetLineColor, (int32_t instance, double red, double green, double blue))           \
    X(int32_t, DPLSetLineColorCMYK,                                                                  \
      (int32_t instance, double cyan, double magenta, double yellow, double black))                  \
    X(int32_t, DPLSetLineColorSep, (int32_t instance, const char16_t* name, double tint))            \
    X(int32_t, DPLSetLineDash, (int32_t instance, double dash, double gap))                          \
    X(int32_t, DPLSetLineWidth, (int32_t instance, double width))                                    \
    X(int32_t, DPLSetMeasureOnly, (int32_t instance, int32_t measureOnly))                          \
    X(int32_t, DPLSetOptionalContentGroupVisible, (int32_t instance, int32_t group, int32_t visible)) \
    X(int32_t, DPLSetOrigin, (int32_t instance, int32_t origin))                                     \
    X(int32_t, DPLSetOutlineColor,                                                                   \
      (int32_t instance, int32_t outline, double red, double green, double blue))                   \
    X(int32_t, DPLSetOutlineStyle, (int32_t instance, int32_t outline, int32_t italic, int32_t bold)) \
    X(int32_t, DPLSetOverprint, (int32_t instance, int32_t stroke, int32_t fill, int32_t mode))      \
    X(int32_t, DPLSetPDFAMode, (int32_t instance, int32_t mode))                                     \
    X(int32_t, DPLSetPageBox,                                                                        \
      (int32_t instance, int32_t boxType, double left, double top, double width, double height))    \
    X(int32_t, DPLSetPageDimensions, (int32_t instance, double width, double height))                \
    X(int32_t, DPLSetPageLayout, (int32_t instance, int32_t layout))                                 \
    X(int32_t, DPLSetPageThumbnail, (int32_t instance))                                              \
    X(int32_t, DPLSetPrecision, (int32_t instance, int32_t digits))                                  \
    X(int32_t, DPLSetTextAlign, (int32_t instance, int32_t align))                                   \
    X(int32_t, DPLSetTextColor, (int32_t instance, double red, double green, double blue))           \
    X(int32_t, DPLSetTextColorCMYK,                                                                  \
      (int32_t instance, double cyan, double magenta, double yellow, double black))                  \
    X(int32_t, DPLSetTextColorSep, (int32_t instance, const char16_t* name, double tint))            \
    X(int32_t, DPLSetTextScaling, (int32_t instance, double percent))                                \
    X(int32_t, DPLSetTextSize, (int32_t instance, double size))                                      \
    X(int32_t, DPLSetTextUnderline, (int32_t instance, int32_t underline))                           \
    X(int32_t, DPLSetTextUnderlineColor, (int32_t instance, double red, double green, double blue))  \
    X(int32_t, DPLSetTextUnderlineColorCMYK,                                                         \
      (int32_t instance, double cyan, double magenta, double yellow, double black))                  \
    X(int32_t, DPLSetTextUnderlineColorSep, (int32_t instance, const char16_t* name, double tint))   \
    X(int32_t, DPLSetTextUnderlineDash, (int32_t instance, double dash, double gap))                 \
    X(int32_t, DPLSetTextUnderlineDistance, (int32_t instance, double distance))                     \
    X(int32_t, DPLSetViewerPreferences, (int32_t instance, int32_t option, int32_t value))           \
    X(int32_t, DPLStartPath, (int32_t instance, double x, double y))                                 \
    X(int32_t, DPLStringResultLength, (int32_t instance))                                            \
    X(int32_t, DPLUseKerning, (int32_t instance, int32_t use))                                       \
    X(int32_t, DPLUseUnsafeContentStreams, (int32_t instance, int32_t use))

namespace platform {

// DPLDrawQRCode with content of at most this many UTF-8 bytes always fits a
// symbol (version 40 at level L holds 2,953 bytes): it is encoded later, on a worker, and the call answers success at
// once. Longer content is encoded in the call, which may refuse it; empty
// content is always refused.
inline constexpr std::size_t kQRCodeBytesEncodedLater = 2048;

}  // namespace platform
