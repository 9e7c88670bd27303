#pragma once
// The PDF generator of one output run, as far as the page renderer draws
// with it: the library calls, the document whose colour slots objects name,
// the form's colour list and override colour, the run's separation and
// grey-scale options, and the drawing-state cache that keeps equal requests
// from reaching the library twice.
// TODO(pdf/run): the run fills the remaining members (positions, counters,
// caches of fonts and images) as their Parts arrive.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeTable.h"
#include "model/TextParagraphRecords.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/ShapeGeometry.h"
#include "pdf/render/StandardPdfFonts.h"
#include "pdf/render/TextBoxSettings.h"
#include "pdf/render/TextLineMeasure.h"
#include "pdf/render/TextPieceRequest.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CFormText;
struct OrvexDoc_struct;
struct font_record;

// The current form's override colour record.
struct FormOverrideColor {
    uint32_t value = 0;
    int32_t tint = 0;
    int32_t attribute = 0;
    uint8_t cmyk = 0;
};

// A shaded area: kinds 1-5 fixed shades, 6 solid, 7 custom percentage.
struct ShadeRecord {
    int32_t kind = 0;
    int16_t percent = 0;
};

// What the library was last told; reset at every page start.
struct DrawingStateCache {
    static constexpr uint32_t kUnknown = 0x80000000u;

    uint32_t strokeValue = kUnknown;
    bool strokeCmyk = false;
    int32_t strokeTint = 0;
    int32_t strokeAttribute = 0;

    bool fillValid = false;
    uint32_t fillValue = kUnknown;
    bool fillCmyk = false;
    bool fillCmykPath = false;
    int32_t fillTint = 0;
    int32_t fillAttribute = 0;

    uint32_t textValue = kUnknown;
    bool textCmyk = false;
    int32_t textTint = 0;
    int32_t textSeparationTint = 0;
    uint32_t underlineValue = kUnknown;

    int32_t lineWidthKey = 0;  // width in dots x 72
    int32_t dashStyle = 0;
};

class CPDFGenerator {
public:
    static constexpr int kGrayScaleMode = 2;

    CPDFGenerator(PdfCalls& pdf, OrvexDoc_struct& doc) : pdf_(pdf), doc_(&doc) {}

    PdfCalls& Pdf() const { return pdf_; }
    const OrvexDoc_struct& Doc() const { return *doc_; }

    // --- Run options (set by the output run before the first page)
    CString separationName = u"Clear";
    bool separationSuppress = false;
    int32_t colorMode = 0;
    // The form being composed: its colour list and override colour (null
    // when the form's override value is 0).
    std::vector<uint32_t> formColors;
    const FormOverrideColor* formOverrideColor = nullptr;

    DrawingStateCache state;
    bool separationAdded = false;
    bool overprint = false;
    bool pageUpdateOpen = false;

    // Marks every cached colour unknown; unless `keepPage`, also normalises
    // the page and sets black fill, text and line colours.
    void ResetDrawingState(bool keepPage);

    // --- Colours and separations
    uint32_t GetFormColorValue(int slot, bool& cmyk) const;
    bool IsFormColorWhite(int slot) const;
    void ApplyGrayLineColor(uint32_t value, bool cmyk);
    void ApplyGrayFillColor(uint32_t value, bool cmyk);
    void ApplyGrayUnderlineColor(uint32_t value, bool cmyk);
    void ApplyGrayTextColor(uint32_t& value, bool& cmyk);
    void ApplyLineColor(uint32_t value, bool cmyk, int32_t tint, int32_t attribute);
    // ApplyLineColor behind the stroke cache: called only when value, CMYK
    // flag or tint differ from the cached stroke colour.
    void SetStrokeColor(uint32_t value, bool cmyk, int32_t tint, int32_t attribute);
    void ApplyFillColor(int slot, int32_t tint, int32_t attribute);
    void ApplyOverrideFillColor(int32_t tint, int32_t attribute);
    // 0 for a shade kind outside 1-7 (no colour set), else 1.
    int ApplyShadedFillColor(const ShadeRecord& shade, int slot, int32_t tint, int32_t attribute);
    void ApplyFillRgbOrSeparation(int32_t tint, double red, double green, double blue);
    void ApplyFillCmykOrSeparation(int32_t tint, double cyan, double magenta, double yellow, double black);
    void GetFormOverrideColor(uint32_t& value, int32_t& tint, int32_t& attribute, bool& cmyk) const;
    void EnsureSeparationColor(int32_t tint);
    void ApplyLineSeparation(int32_t tint);
    // 0 when the fill already has the tint.
    int ApplyFillSeparation(int32_t tint);
    void ApplyTextSeparation(int32_t tint);
    void SetOverprint(bool on);
    bool HasSeparationStroke(int slot, int32_t width, bool& tinted) const;
    bool HasSeparationFill(bool shaded, bool filled, int slot, bool& tinted) const;
    bool HasSeparationPathFill(bool shaded, bool filled, int slot, bool& tinted) const;

    // --- Lines and shapes (dots from the page's top-left corner)
    int DrawLineSegment(DotPoint start, DotPoint end, int16_t width, int32_t style, int slot, bool tinted);
    void SetDashStyle(int16_t width, int32_t style);
    int ArcOrCircle(double start, double sweep, int32_t mode, int32_t cx, int32_t cy, int32_t radius);
    // One pass of a box: the fill (with its shaded regions) or the border.
    int DrawBoxShape(const BoxGeometry& box, const ShapeLook& look, bool fillPass, bool tinted);
    int DrawBoxSideRegions(const BoxGeometry& box, const ShapeLook& look, int32_t tint);
    int DrawCircleShape(const CircleGeometry& circle, const ShapeLook& look, bool fillPass, bool tinted);
    int DrawQuadrantPie(double start, double sweep, int slot, const area_fill& shade, const CircleGeometry& circle);
    // -1 for a path without points.
    int DrawPathShape(const PathGeometry& path, const ShapeLook& look, const area_fill& shade, bool fillPass,
                      bool tinted);

    // --- Passes of a shape's part: the separation flag of each time it is
    // drawn (none, once, or process colour then separation).
    enum class ShapePart { Line, Border, Fill, PathFill };
    std::vector<bool> ShapePartPasses(ShapePart part, int slot, int16_t width, bool patterned, bool shadingFlag) const;

    // --- Microtext: a line drawn as a row of stroke-font characters
    static constexpr uint16_t kMicrotextFillLine = 0x8000;
    int DrawMicrotextLine(DotPoint start, DotPoint end, int font, uint16_t repeatCount, int slot,
                          const CString& mergedText);
    // 0 when a record holds an operation outside 0-3.
    int DrawStrokeFontGlyph(const uint8_t* table, bool turned, int32_t x, int32_t y, int32_t dx, int32_t dy,
                            int cell, uint16_t offset, size_t tableSize);

    // --- Pages, sizes, marks, labels, stamps and navigation

    // --- Text, data boxes and fonts
    // Settings the run copies in before the first page.
    // TODO(pdf/run): the run fills these from the preferences, the main
    // frame's tables and its up position.
    struct TextRunSettings {
        int32_t compositionOriginX = 0;  // dots
        int32_t compositionOriginY = 0;
        bool kerningEnabled = false;     // "Enable TrueType Kerning"
        bool fontBasedBarcodes = false;  // "Font Based Barcodes"
        CString defaultFontName = u"Arial";     // "PDF Default Font"
        uint32_t defaultCodePage = 1252;        // "PDF Default CodePage"
        std::vector<TrueTypeTableRow> trueTypeTable;  // sorted by face name
        std::vector<PdfFontMapRow> pdfFontMap;
        // Installed Type 1 faces and the search of subsystem 19 by name and
        // style (TODO(resources): FindInstalledType1Font).
        std::vector<InstalledType1Font> installedType1Fonts;
        std::function<bool(int fontNumber, Type1FontFiles& files, CStringArray& messages)> findInstalledType1Font;
        // Per font number, the face name used in place of the font's own.
        // TODO(model): the document's per-font output name list.
        std::vector<CString> fontOutputNames;
        // While set, font uses belong to the captured form being collected.
        bool collectingCapturedForm = false;
    };
    TextRunSettings textRun;
    // Objects drawn as symbols in place of text (TODO(pdf/run): the run's
    // count of drawn objects).
    int32_t drawnObjects = 0;
    // The run's PDF fonts: sorted keys with the library's id and use count.
    CStringArray fontKeys;
    std::vector<int32_t> fontIds;
    std::vector<int32_t> fontUseCounts;
    int32_t fontsAdded = 0;
    CStringArray unicodeSubsets;
    CStringArray reportedSubstitutions;
    bool kerningDone = false;
    // The underline styles met in the run; a piece names one by its 1-based
    // index (TODO(model): the document's underline-style table).
    std::vector<underline_record> underlineStyles;

    int32_t DrawTextPiece(const TextPieceRequest& request, CString& piece);
    // "{-n}" of the first subset holding every character, a new one otherwise.
    CString GetUnicodeSubsetSuffix(std::u16string_view characters);
    int32_t AddTrueTypeFontToPDF(const CString& name, bool embed, bool ansi, const CString* characters);
    CString MakeSubstituteFontName(const CString& requested, bool italic, int weight);
    // A standard font (by id) or a Type 1 font (its metrics file next to the
    // outline file); 0 when the library refuses it. `faceName` receives the
    // metrics path of a Type 1 font.
    int32_t RegisterStandardOrType1Font(bool standard, bool& found, int standardId, CString& faceName,
                                        CString& fontPath, const CString* cacheKey, const CString* afmName);
    int32_t ApplyAfmKerning(std::u16string_view afmName);
    // The index of the key in the font cache, or -1.
    int FindCachedFont(std::u16string_view key) const;
    void InsertCachedFont(const CString& key, int32_t id, int32_t uses);
    int FindOrAddUnderlineStyle(const underline_record& underline);

    // Draws a text object or data box at x, y (internal units from the page
    // origin; the composition origin is added unless the object is static).
    void DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object);
    void DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object,
                         const TextBoxSettings& settings);

    // --- Images, backgrounds and barcodes

    // --- Run: library binding, page set-up and output documents

private:
    bool GrayMode() const { return colorMode == kGrayScaleMode; }
    bool UsesSeparation(int32_t tint) const { return tint > 0 && !separationSuppress; }
    void ApplyFillValue(uint32_t value, bool cmyk, int32_t tint, int32_t attribute);
    bool SlotColorIsWhite(int slot) const;
    void SetLineWidthDots(int16_t width);
    void ClearLineWidth();
    // Stroke colour, width, dash and cap of a border pass; false when the
    // border is not stroked.
    bool SetupShapeStroke(const ShapeLook& look, bool tinted);
    int32_t FillTint(int fillSlot, bool tinted) const;
    bool FillColorIsWhite(int fillSlot) const;
    void ApplyObjectFill(int fillSlot, int32_t tint);
    void AddBoxOutline(const BoxGeometry& box);
    void AddSideRegionPath(const BoxGeometry& box, int firstSide, int count);
    void DrawWholeBoxInterior(const BoxGeometry& box);
    void DrawBoxDiagonals(const BoxGeometry& box);
    void DrawCircleDiagonals(const CircleGeometry& circle);
    void AddPathCorner(const PathGeometry& path, size_t index);

    // Pages, sizes, marks, labels, stamps and navigation

    // Text, data boxes and fonts
    struct ResolvedPdfFont;
    bool ResolveFaceName(const TextPieceRequest& request, ResolvedPdfFont& font);
    int32_t FindOrAddPdfFont(const CString& piece, ResolvedPdfFont& font);
    int32_t SubstitutePdfFont(ResolvedPdfFont& font, const CString& distinct, bool hasNonAscii);
    void ApplyPieceUnderline(int style);
    void ApplyPieceTextColor(uint32_t value, bool cmyk, int32_t tint, int32_t second);
    void DrawPieceText(const TextPieceRequest& request, const font_record& record, const CString& piece,
                       int32_t x, int32_t y, int32_t width, int32_t ascent);
    struct TextBoxLayout;
    void DrawTextInPasses(CFormText& text, TextBoxLayout& box);
    void DrawHorizontalTextLines(CFormText& text, TextBoxLayout& box);
    void DrawHorizontalLineRuns(CFormText& text, TextBoxLayout& box, text_cursor& cursor,
                                const TextLineMeasure& line);
    void DrawStackedTextLines(CFormText& text, TextBoxLayout& box);
    void DrawDotLeader(CFormText& text, TextBoxLayout& box, int32_t fromDots, int32_t toDots);
    // Draws the collected piece at the piece position and moves on.
    void FlushLayoutPiece(CFormText& text, TextBoxLayout& box, int align = 0, int32_t alignWidth = 0);

    // Images, backgrounds and barcodes

    // Run

    PdfCalls& pdf_;
    OrvexDoc_struct* doc_;
};

// The characters a microtext line draws: the text `repeatCount` times, or
// with the fill bit as many whole copies and then leading characters as fit
// in the line at `cell` units (half dots) each; at most 1023 characters.
std::string MicrotextRepetition(std::string_view text, uint16_t repeatCount, int32_t lengthDots, int cell);

// Rounds half away from zero.
int RoundToInt(double value);
// Luminance of an RGB value, 0..1.
double RgbGrayLevel(uint32_t rgb);
