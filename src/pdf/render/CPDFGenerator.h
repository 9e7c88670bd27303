#pragma once
// The PDF generator of one output run, as far as the page renderer draws
// with it: the library calls, the document whose colour slots objects name,
// the form's colour list and override colour, the run's separation and
// grey-scale options, and the drawing-state cache that keeps equal requests
// from reaching the library twice.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeTable.h"
#include "data/RecordBarcodeFieldValues.h"
#include "model/FontLookup.h"
#include "model/MergedRecord.h"
#include "model/TextParagraphRecords.h"
#include "pdf/render/CapturedFormUses.h"
#include "pdf/render/CapturedPageCache.h"
#include "pdf/render/DrawingErrors.h"
#include "pdf/render/DrawingMessageKeeper.h"
#include "pdf/render/ImageCache.h"
#include "pdf/render/ImagePlacement.h"
#include "pdf/render/JobSheetValues.h"
#include "pdf/render/PageRunValues.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/ShiftedPdfCalls.h"
#include "units/Length.h"
#include "pdf/render/ShapeGeometry.h"
#include "pdf/render/StandardPdfFonts.h"
#include "pdf/render/TextBoxSettings.h"
#include "pdf/render/TextLineMeasure.h"
#include "pdf/render/TextPieceRequest.h"
#include "platform/gdi/Geometry.h"
#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/CString.h"

class BarcodeFieldValues;
class CFormBox;
class CFormCircle;
class CFormDataBox;
class CFormImage;
class CFormLine;
class CFormPath;
class CFormText;
class CVplJob;
class ConditionEvaluator;
class MergedRecord;
class RecordFields;
class UpFields;
struct UpRecord;
struct DataBoxLook;
struct WaspBarcode;
struct FormRepeats;
struct IsolatedFormElements;
struct s_FormArrayElements;
struct OrvexDoc_struct;
struct _form_record;
struct cfe_condition;
struct font_family_table;
struct font_record;
template <class T>
class OCArray;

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
    bool operator==(const DrawingStateCache&) const = default;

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

    CPDFGenerator(PdfCalls& pdf, OrvexDoc_struct& doc) : shifted_(pdf, run), pdf_(shifted_), doc_(&doc) {}

    PdfCalls& Pdf() const { return pdf_; }
    const OrvexDoc_struct& Doc() const { return *doc_; }

    // --- Run options (set by the output run before the first page)
    // The design view's planes (bit 0 form, bit 1 data, bit 2 background):
    // a hidden plane leaves its objects out. None without a view.
    std::optional<uint32_t> viewPlanes;
    // Records a run of a job without data makes when the job names no count
    // (the save dialog's default); 0 leaves the run's own default of one.
    int32_t noDataDefault = 0;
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
    // Set by the output run: the job's sheet values, the run's counters, the
    // form being composed, and the current record's condition context and
    // fields (without them no condition holds and link and microtext texts
    // stay unmerged).
    JobSheetValues job;
    PageRunValues run;
    const _form_record* currentForm = nullptr;
    ConditionEvaluator* elementConditions = nullptr;
    bool lineDataConditions = false;
    RecordFields* recordFields = nullptr;
    // The data state ups are drawn over, never the walk's (null: ups are
    // drawn over `recordFields` as they stand).
    UpFields* upFields = nullptr;
    // Draws one up with `draw` from the record the run hands it: its data
    // boxes show `up.merged`, and its conditions and merged texts read
    // `up`'s record and values, over `upFields` stood at it (what drawing
    // changed that the walk must see is then `upFields->TakeEffects()`).
    void DrawUp(UpRecord& up, const std::function<void()>& draw);
    // Merges and lays out the data boxes of an up whose walk left them
    // (`UpRecord::boxesToMerge`), over `upFields` stood at its record.
    std::function<void(UpRecord& up)> mergeUpBoxes;
    // The runs `text` shows: the up's being drawn, else its design's.
    const OCArray<text_data_record>& ShownRunsOf(const CFormText& text) const;
    // The sizes `text` is drawn at: those its layout for the up's record
    // gave a data box, else those it holds (a text's never change).
    MergedBoxSize SizesOf(const CFormText& text) const;

    // The line, box, circle and path objects of the form at the composition
    // origin (dots): the result of the last drawing call, 0 when nothing was
    // drawn.
    int DrawLineObject(CFormLine& line, DotPoint origin, bool staticList);
    int DrawBoxObject(CFormBox& box, DotPoint origin, bool staticList);
    int DrawCircleObject(CFormCircle& circle, DotPoint origin, bool staticList);
    int DrawPathObject(CFormPath& path, DotPoint origin, bool staticList);

    // Page sizes in dots. GetPageSizeDots returns the height.
    static int32_t GetPageSizeDots(OrvexDoc_struct& doc, const _form_record* form, int32_t& width, int32_t& height);
    void GetFormPageSize(int32_t& width, int32_t& height) const;
    // Pages: the new page's number; the finished page gets its crop marks.
    int32_t AddNewPage();
    int32_t AddPageOfSize(int32_t width, int32_t height);
    // The same, its size exact in internal units.
    int32_t AddPageOfExactSize(int32_t width, int32_t height);
    // A new page without marking the one before.
    int32_t AddUnmarkedPage(int32_t width, int32_t height);
    // The current form's page in internal units: its paper as its record
    // holds it, not rounded to dots.
    static void GetPageSizeExact(OrvexDoc_struct& doc, const _form_record* form, int32_t& width, int32_t& height);
    // The up composed at the composition origin on the current page lies
    // this far (internal units, each way less than a dot) beyond it: what
    // is drawn for it moves with it.
    void SetUpShift(int32_t x, int32_t y);
    int32_t AddFormPage();
    // A page a static layer is composed on, to be captured: it finishes no
    // output page, so none is marked (the page before may be the first
    // output page, still blank, or one being drawn).
    int32_t AddCapturePage();
    int32_t GetPageNumberForNumbering() const;
    int32_t GetVisiblePageCounter() const;

    // The page just finished gets its crop marks unless it has them: before
    // the next page is added, and before the output document is saved.
    void MarkFinishedPage();
    // The marks of an up once it is composed: around it, or, on an imposed
    // sheet, those of the whole sheet after its last up. `pageStart` marks a
    // form's first page, which is marked on either side of duplex output.
    void DrawUpCropMarks(DotPoint origin, bool pageStart);
    // Trim marks around the page, or the cut, crease and perforation marks of
    // an imposed sheet.
    void DrawCropMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop, bool forced,
                       int32_t feedEdge);

    // Outline entries of the run, in the order added, and their levels.
    std::vector<int32_t> outlineIds;
    std::vector<int16_t> outlineLevels;
    void AddOutlineEntry(const CString& title, int16_t level, int16_t style, uint32_t colour, DotPoint at);
    int32_t FindParentOutline(int16_t level) const;
    // The bookmark of a placed image at its position; on a static page being
    // captured it waits for the pages the captured page is drawn on.
    void AddImageOutline(const ImagePlacementFields& image, DotPoint at);
    // The waiting bookmarks of captured form `index` drawn at `origin`.
    void AddCapturedFormOutlines(size_t index, DotPoint origin);
    // Kinds 0-6 (page, named destination, file, checked destination, local
    // file, web address, note); 1 when added.
    int AddLinkOrNote(DotPoint at, int32_t width, int32_t height, const CString& linkText, const CString& secondText,
                      int kind, int32_t pageValue, int32_t options, uint32_t colour);

    // Sheet label and stamp.
    void DrawSheetLabel(DotPoint origin);
    // The job's stamp and sheet label of the up at `origin`; `pageStart`
    // stands for the first up of a page without imposition.
    void DrawStampAndSheetLabel(DotPoint origin, bool pageStart);
    int AddStamp(DotPoint origin);
    // Size in hundredths of a point; 0 gives 10 points.
    void SelectLabelFont(const CString& name, int32_t size);
    void ResetTextColorToBlack();
    struct LabelFont {
        CString name;
        int32_t id = 0;
        int32_t uses = 0;
    };
    std::vector<LabelFont> labelFonts;  // sorted by name

    // --- Text, data boxes and fonts
    // Settings the run copies in before the first page.
    // The run fills these from the preferences, the frame's font tables and
    // its up position.
    struct TextRunSettings {
        int32_t compositionOriginX = 0;  // dots
        int32_t compositionOriginY = 0;
        bool kerningEnabled = false;     // "Enable TrueType Kerning"
        bool fontBasedBarcodes = false;  // "Font Based Barcodes"
        bool altQRCodeEncoder = false;   // "Use Alt QRCode Encoder": QR Codes through the encoder
        CString defaultFontName = u"Arial";     // "PDF Default Font"
        uint32_t defaultCodePage = 1252;        // "PDF Default CodePage"
        std::vector<TrueTypeTableRow> trueTypeTable;  // sorted by face name
        std::vector<PdfFontMapRow> pdfFontMap;
        // Installed Type 1 faces, and the run's search of its PostScript font
        // map for a font number's face and style.
        std::vector<InstalledType1Font> installedType1Fonts;
        std::function<bool(int fontNumber, Type1FontFiles& files, CStringArray& messages)> findInstalledType1Font;
        // Per font number, the face name used in place of the font's own;
        // empty: every font keeps its own name.
        std::vector<CString> fontOutputNames;
        // While set, font uses belong to the captured form being collected.
        bool collectingCapturedForm = false;
    };
    TextRunSettings textRun;
    // What each captured form's static page uses, by form index; the form
    // being collected (-1 none); whether the run keeps a usage report.
    std::vector<CapturedFormUses> capturedFormUses;
    int collectingForm = -1;
    bool countResourceUses = false;
    // One use of an image, font or captured page: with the form being
    // collected, else by the caller's own count (false returned).
    bool RecordImageUse(int32_t id);
    bool RecordFontUse(int32_t id);
    bool RecordCapturedPageUse(int32_t id);
    // Composes with the uses recorded with form `index`; the result of
    // `compose`.
    int CollectCapturedForm(size_t index, const std::function<int()>& compose);
    // The form's recorded uses added to the document's counts, when the run
    // keeps a usage report.
    void CountCapturedFormUses(size_t index);
    // Objects drawn as symbols in place of text.
    int32_t drawnObjects = 0;
    // The run's PDF fonts: sorted keys with the library's id and use count.
    CStringArray fontKeys;
    std::vector<int32_t> fontIds;
    std::vector<int32_t> fontUseCounts;
    int32_t fontsAdded = 0;
    CStringArray unicodeSubsets;
    CStringArray reportedSubstitutions;
    bool kerningDone = false;
    // The up's page as ClipToUpPage cuts it (sheet dots), while it does.
    std::optional<RECT> upClip;
    // The ink of the text being drawn (sheet dots), gathered while set.
    std::optional<RECT> textInk;
    bool gatherTextInk = false;
    // The underline styles met in the run; a piece names one by its 1-based
    // index into this list, filled as the run meets them.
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
    // The same for the key face + style + suffix, the indexes found last
    // tried first.
    int FindCachedFont(std::u16string_view face, std::u16string_view style, std::u16string_view suffix);
    void InsertCachedFont(const CString& key, int32_t id, int32_t uses);
    int FindOrAddUnderlineStyle(const underline_record& underline);

    // Draws a text object or data box at x, y (internal units from the page
    // origin; the composition origin is added unless the object is static).
    void DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object);
    void DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object,
                         const TextBoxSettings& settings);
    // A text's first font and the quarter turns it is drawn in: the turn of
    // that font from the page; a barcode or a text standing letter under
    // letter keeps its own. Worked out once, before a frame that turns with
    // the text, and never written on the object, whose turn the window keeps.
    struct TextFontTurn {
        int16_t font = 1;
        int rotation = 0;
    };
    TextFontTurn FirstFontAndTurn(const CFormText& object);
    void DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object,
                         const TextBoxSettings& settings, TextFontTurn first);

    // --- Images, backgrounds and barcodes
    // Positions and sizes are dots from the page's top-left corner; the
    // library takes points.
    struct ImagePlacementRequest {
        DotPoint position;
        DotPoint origin;          // the composition origin, for the text flow offset
        int16_t frameWidth = 0;   // 0 no frame
        int32_t frameStyle = 0;
        int frameSlot = 0;
        // The value of the data field naming the file, for a data-driven name.
        std::optional<CString> fieldValue;
        int pageIndex = -1;       // -1 draw now; else defer the captured page to that index
        int extraRotation = 0;    // degrees, a multiple of 90
        bool staticList = false;
    };
    // The drawing call's result; 0 when nothing was drawn.
    int PlaceImage(const ImagePlacementRequest& request, const ImagePlacementFields& image);
    // x and y (points) of an image in a container placed by its own position.
    bool PlaceImageInContainer(const ImagePlacementFields& image, DotPoint origin, double& x, double& y,
                               int32_t width, int32_t height) const;
    // Saves the library state and clips to the image less its insets; the
    // caller loads the state again.
    void ClipToImageArea(const CropInsets& insets, DotPoint position, int32_t width, int32_t height);
    // Saves the library state and clips to the page of the up composed at `origin`.
    void ClipToUpPage(DotPoint origin);
    // A run error for a data box whose record's text puts ink past its page.
    void ReportTextPastPage(const CFormDataBox& box);
    // x and y in points; scale 0 draws at width x height.
    int DrawImageScaledClipped(int32_t width, int32_t height, const CropInsets& insets, double x, double y,
                               double scale);
    int DrawRotatedImageAt(const ImagePlacementFields* image, DotPoint position, int32_t width, int32_t height,
                           int rotation);
    int DrawImageRotatedClipped(const ImagePlacementFields& image, DotPoint position, int32_t width, int32_t height,
                                const CropInsets& insets, int rotation);
    void DrawImageFrame(DotPoint position, int32_t width, int32_t height, int16_t frameWidth, int32_t frameStyle,
                        int rotation, bool noFrame, int slot);
    // Removes the adjusted copies this run made from the images folder.
    void RemoveAdjustedImages();

    // The document's drawing origin, added to images placed in containers.
    DotPoint imageDrawingOrigin;
    ImageCache imageCache;
    std::vector<ImageResolution> imageResolutions;
    CapturedPageCache capturedPages;
    std::vector<CString> adjustedImageNames;  // sorted
    // Captured pages left for the page of each index.
    std::vector<std::vector<itemPositionSize>> deferredCapturedPages;
    // Where flowed texts continue after an image (internal units).
    int32_t flowOffsetX = 0;
    int32_t flowOffsetY = 0;
    bool allowMissingResources = false;
    bool stopAfterPage = false;

    // Barcodes: 2-D symbols of a text object or data box at x, y (points).
    bool DrawLibraryQRCode(int quarterTurn, int slot, const CFormText& object, double x, double y);
    // Symbols through an encoder, written to a file and placed as images;
    // `mirror` turns them over (1 left to right, 2 top to bottom).
    bool DrawQRCodeImage(int slot, bool variable, const CFormText& object, double x, double y, int mirror = 0);
    bool DrawMaxiCodeImage(int slot, bool variable, const CFormText& object, double x, double y, int mirror = 0);
    bool DrawAztecImage(int slot, bool variable, const CFormText& object, double x, double y, int mirror = 0);
    // Draws the selected library image of a symbol; the library's result.
    int PlaceSymbolImage(double x, double y, const CFormText& object);
    // The current form's file name, without folder and extension, that
    // symbol names carry; and the run's folder for temporary files.
    CString formBaseName;
    CString temporaryFolder;
    // The document's base orientation (quarter turns) that symbols are
    // drawn unturned in.
    int baseOrientation = 0;
    struct LastSymbol {
        int32_t imageId = 0;
        std::string text;
        int32_t key = 0;
        uint32_t colourKey = 0;
        bool valid = false;
        int eci = 0;
    };
    LastSymbol lastSymbols[3];  // Aztec, MaxiCode, QR Code

    // Backgrounds and captured layers, drawn under a page's record objects.
    struct FormBackgroundSettings {
        CString fileName;
        bool pdf = false;
        uint16_t page = 0;
        int32_t xScale = 1000;  // per mille
        int32_t yScale = 1000;
        int16_t xOffset = 0;    // dots
        int16_t yOffset = 0;
        int rotation = 0;
    };
    struct FormBackgroundEntry {
        CString file;
        bool scaled = false;
        uint16_t page = 1;
        int32_t xScale = 1000;
        int32_t yScale = 1000;
        int32_t capturedId = 0;
        double width = 0;  // points
        double height = 0;
    };
    // The page a run's page is laid on: its size in dots, whether it is
    // upside down, and its rotation in degrees.
    struct BackgroundPageLook {
        DotSize size;
        bool turned = false;
        int rotation = 0;
    };
    FormBackgroundSettings formBackground;
    std::vector<FormBackgroundEntry> formBackgrounds;
    std::vector<std::pair<CString, int32_t>> loadedBackgroundDocuments;  // lower-case name, document
    // The captured static layer of each page index; -1 until captured.
    std::vector<int32_t> staticLayers;

    // The form's background file (an image, or a page of a PDF captured once)
    // at its offsets from `origin`, turned by `quarterTurns`.
    int DrawFormBackgroundFile(DotPoint origin, int quarterTurns);
    int DrawCapturedBackground(const FormBackgroundEntry& item, int quarterTurns, DotPoint position);
    // The captured pages image objects left for page `index`.
    int DrawDeferredCapturedPages(size_t index, DotPoint origin, const BackgroundPageLook& page);
    // The static layer of page `index`: composed by `composeStaticPage` onto
    // a page of its own (a negative result: none) and captured the first
    // time, then drawn; `drawn` false only captures it. True when a page
    // was captured (the run's page count is one less again).
    bool DrawStaticLayer(size_t index, DotPoint origin, const BackgroundPageLook& page, bool drawn,
                         const std::function<int()>& composeStaticPage);

    // The background page captured for the current record.
    struct RecordBackground {
        int32_t capturedId = 0;  // 0 none
        double width = 0;        // points
        double height = 0;
        int rotation = 0;        // the job's background rotation code
        int duplexMode = 0;
        bool backSide = false;
        int direction = 0;       // the job's direction value
        bool centre = false;     // centred on the form's page, unless the imported size is kept
        DotSize formPage;
    };
    int DrawRecordBackground(const RecordBackground& background, DotPoint origin);
    // Overlay page `capturedId` of width x height points at the origin.
    int DrawOverlayPage(int32_t capturedId, double width, double height, DotPoint origin,
                        const BackgroundPageLook& page);

    // The Intelligent Mail barcode; true when the bars were drawn.
    bool DrawIntelligentMailBarcode(const CString& text, const CString& routingText, int direction, bool combined,
                                    bool barString, bool xFlag, bool yFlag, int slot, double x, double y,
                                    double width, double height);
    void DrawIntelligentMailBar(int kind, int direction, bool xFlag, bool yFlag, double x, double y, double width,
                                double height);
    // Merges field references of barcode texts and data-driven names; when
    // null, the current record's fields (`recordFields`) merge them, and
    // without those they stay as written.
    BarcodeFieldValues* fieldValues = nullptr;
    BarcodeFieldValues* BarcodeValues();
    // Whether a barcode face is installed; null asks the system's fonts.
    std::function<bool(const CString& face)> isFontInstalled;
    // The run's error limit: messages stop once the count reaches it.
    static constexpr int kNoErrorLimit = 0x7fffffff;
    int errorLimit = kNoErrorLimit;
    // Where drawing errors go, and the page and record of the up being
    // drawn that they name (the run sets both). Without a sink they go to
    // the workspace as they arise, named as it stands then.
    DrawingErrorSink* drawingErrors = nullptr;
    RunErrorPlace drawnUp;
    // While it lives, the run's messages raised on this thread (numbered,
    // image, formula and data messages) go to `drawingErrors` as the
    // generator's own; without a sink they go to the workspace.
    KeepingRunMessages KeepDrawingMessages();

    // --- Page composition
    // The sets of the form being output (its static and page lists are told
    // apart by identity) and the list of a form overlay; set by the run.
    IsolatedFormElements* formElements = nullptr;
    const OCArray<s_FormArrayElements>* overlayElements = nullptr;
    // What the record load left for the page's outline entry.
    struct RecordBookmark {
        CString text;
        int16_t style = 0;
        uint32_t colour = 0;
    };
    struct CompositionState {
        // Records at or beyond the limit end the data.
        int32_t recordLimit = 0x7fffffff;
        // The main frame's pass counter; every page list composed raises it,
        // so that the next composition of the same record reloads it.
        int32_t passCounter = 0;
        int32_t passCounterSeen = -1;
        int32_t lastLoadedRecord = -1;
        int32_t currentPage = 0;
        // Texts whose content came from a data-driven external text file.
        int32_t externalTexts = 0;
        // Loads the current record into the document (its data boxes merged);
        // `force` even when it was the record loaded last.
        std::function<RecordBookmark(bool force, bool overlay)> loadRecord;
        // The form's own bookmark option and text (field references merged).
        bool formBookmark = false;
        CString formBookmarkText;
        // The run's proof-watermark step, false when it failed; null when the
        // run wants no watermark.
        std::function<bool()> proofWatermark;
        bool watermarkSuppressed = false;
        // The list being composed is a form's static content, to be captured
        // from a page of its own.
        bool staticCapture = false;
        // The outline title of the page, held until the next record's page.
        CString outlineTitle;
        int16_t outlineStyle = 0;
        uint32_t outlineColour = 0;
    };
    CompositionState composition;

    // Draws every object of `list` in list order for the current record. The
    // static list goes onto a page of its own (its number returned; -1 when
    // the list is empty); every other list onto the selected page (-1, also
    // at the end of the data). 0 when the proof watermark failed. A page
    // index of 0 or more defers PDF pages placed as images to that index.
    int ComposePage(OCArray<s_FormArrayElements>& list, int pageIndex);
    int DrawTextObject(CFormText& text, DotPoint origin, bool isStatic);
    int DrawImageObject(CFormImage& image, DotPoint origin, int pageIndex, bool isStatic);
    void DrawDataBoxStep(CFormDataBox& box, DotPoint origin);
    // The border and background of a text or data box; with `borderOnly`
    // only a visible border draws it.
    int DrawDataBoxFrame(const CFormText& box, DotPoint origin, bool borderOnly);
    int DrawDataBoxFrame(const CFormText& box, const DataBoxLook& look, DotPoint origin, bool borderOnly);
    int DrawDataBoxFrame(const CFormText& box, const DataBoxLook& look, int rotation, DotPoint origin,
                         bool borderOnly);

    // --- Starting a form page: the layers under its record objects
    // What tells the run's captured forms apart.
    struct CapturedFormKey {
        int32_t backgroundRotation = 0;  // 4 automatic: matches any
        int16_t backgroundXOffset = 0;
        int16_t backgroundYOffset = 0;
        int32_t pageValue = 0;           // -1 matches any
        CString fileName;                // design file
        CString backgroundFile;
        std::vector<uint8_t> settings;   // the form's settings block
    };
    struct CapturedForm {
        CapturedFormKey key;
        int32_t capturedPage = 0;
        const _form_record* form = nullptr;
    };
    // The run's form table, searched from the last entry.
    std::vector<CapturedForm> capturedForms;
    // One form page to start: the form, how its entry is found, its kind
    // and the existing PDF it names (kinds 1-4 merge it), its page size.
    struct FormPageStart {
        const _form_record* form = nullptr;
        CapturedFormKey key;
        int32_t kind = 2;
        CString mergeFile;
        int32_t width = 0;  // dots
        int32_t height = 0;
        bool keepPage = false;
        bool backgroundFile = false;
        bool marks = false;
        bool keepSize = false;
        bool originFlag = false;
        // The paper width (dots) of a cutter template form whose paper is
        // one of the known template papers; 0 for any other form.
        int32_t templatePaperWidth = 0;
    };
    struct FormPageStarted {
        int result = 0;  // 1 prepared; 0 unknown form or failed merge
        int32_t capturedPage = 0;
        int index = -1;
        bool merged = false;
    };
    // The job's own background of each side: an image, a PDF or a design
    // form of the job (".DTD").
    struct JobBackground {
        bool on = false;
        CString front;
        CString back;
        bool firstPageOnly = false;
        bool importedPages = false;  // records bring a background page
    };
    JobBackground jobBackground;
    int32_t backgroundStartPage = 0;
    bool composingBackSide = false;
    int32_t overlayNumber = 0;
    struct OverlayPage {
        int32_t capturedId = 0;
        double width = 0;  // points
        double height = 0;
    };
    std::vector<OverlayPage> overlayPages;
    std::vector<RecordBackground> recordBackgroundPages;  // by record index
    // The image layer of each page index (objects owned by the run's form).
    std::vector<std::vector<CFormImage*>> formImageLayers;
    // What the run does for the page start: merge a form's existing PDF
    // (false when it failed), build the element lists of a form (null: the
    // current one) into `formElements`, find a job form by design-file name.
    struct FormPageRun {
        std::function<bool(const FormPageStart& form, const CString& pdf)> mergeExistingPdf;
        std::function<bool(const _form_record* form)> buildFormElements;
        std::function<std::optional<FormPageStart>(const CString& fileName)> findJobForm;
        bool stopRequested = false;
        // Pages started, by side and in all.
        int32_t frontPages = 0;
        int32_t backPages = 0;
        int32_t totalPages = 0;
    };
    FormPageRun formPageRun;

    FormPageStarted StartFormPage(const FormPageStart& start);
    int DrawPageBackgrounds(size_t index, const FormPageStart& start);
    // Another form of the job composed as a background; its record, or null.
    const _form_record* ComposeBackgroundForm(const CString& name, bool marks);
    void ComposeNamedBackgroundForm();
    // The form's background settings, unless the job's own background is
    // on and is the same file.
    void TakeFormBackgroundSettings(const FormBackgroundSettings& form);

    // --- Run: library binding, page set-up and output documents

    // The generator of one output run: loads the PDF library module at
    // `libraryPath`, binds its functions by name and makes one instance,
    // which every call passes first. A module that cannot be loaded, or lacks
    // a function, leaves the generator incomplete (and with no instance when
    // nothing loaded); its calls then answer 0.
    CPDFGenerator(const std::filesystem::path& libraryPath, OrvexDoc_struct& doc);
    // Releases the instance and unloads the module of a bound generator.
    ~CPDFGenerator();
    CPDFGenerator(const CPDFGenerator&) = delete;
    CPDFGenerator& operator=(const CPDFGenerator&) = delete;

    bool IsLibraryComplete() const { return !LibraryIncomplete; }
    // The names the module lacks (empty when it could not be loaded at all).
    std::vector<std::string> MissingLibraryFunctions() const;
    int32_t LibraryInstance() const;

    // The run's job and quality code (1 PDF/A mode 2, 4 PDF/A mode 201).
    CVplJob* Job = nullptr;
    int32_t PdfQuality = 0;
    bool LibraryIncomplete = false;

    // Document-level settings of a new output document, before anything is
    // drawn: PDF/A mode, layout, duplex preference, the job's chosen
    // information, page size (points), top-left origin and precision.
    void SetUpOutputDocument(double width, double height);
    // The viewer's duplex preference from the job's duplex mode.
    void SetDuplexViewerPreference();

    // The bound library's functions (a bound generator only). The calls
    // made at once from then on: a writer thread is stopped.
    const platform::PdfFunctions& LibraryFunctions() const;
    // The bound library's calls, which a writer thread may make; null for a
    // generator drawing on calls it was given.
    class WriterThreadCalls* RunWriter() const { return runWriter_; }
    // The run's naming, saving, split log, usage tallies and per-document
    // lists (pdf/run/OutputRunState.h); made on first use.
    class OutputRunState& OutputRun();

    // The page composition the run calls: draws `order` on the current page
    // (a new page for a static capture, whose number it returns) for job
    // form `formIndex` (-1 the current form).
    // A composition in place of ComposePage, when set.
    std::function<int32_t(OCArray<struct s_FormArrayElements>& order, int formIndex)> composePage;
    int32_t ComposeOrder(OCArray<s_FormArrayElements>& order, int formIndex);

    // Begins the next output document after `finishedName` was saved (an
    // empty name adds nothing to the whole-file list): replaces the
    // library's document, sets the new one up for pages of width x height
    // (internal units) and captures the static content of each job form once. The
    // result of removing the finished document (1), or 0 when the new one
    // could not be selected.
    int32_t StartNewOutputDocument(const CString& finishedName, int32_t width, int32_t height, bool resetCells);
    // Empties the lists that belong to one output document.
    void ClearDocumentLists(bool alsoPageList);
    // Adds this document's font and image counts to the usage tallies.
    void TallyUsage();

    // The job forms of the run, in job-form order: the record each form's
    // objects are loaded from (null for a form without objects) and its name.
    struct RunJobForm {
        OrvexDoc_struct* record = nullptr;
        CString name;
    };
    std::vector<RunJobForm> runJobForms;
    // The document the PDF's title names: the job's first form, the one a
    // run of the job's file starts from, whichever form the window shows;
    // the working document when the run has no named form.
    CString TitleDocumentPath() const;
    // Some job form has conditions and the job no stack count: the fastest
    // output then captures no form's static content.
    bool conditionsOnForms = false;
    // The document the forms are loaded into for composition.
    class CDravikDoc* workingDocument = nullptr;
    // The run's output base name, the name of the whole-file list; and the
    // "Also Create Non-Split PDF" switch that fills that list.
    CString BaseName;
    bool AlsoWholeFile = false;
    // Field references of an output name merged with the current record.
    std::function<CString(const CString&)> mergeOutputName;

    // Booklet output: set from the run's options and page sizes (internal
    // units, exact).
    struct BookletRun {
        bool on = false;
        int32_t sheetWidth = 0;
        int32_t sheetHeight = 0;
        int32_t pageWidth = 0;
        int32_t pageHeight = 0;
        bool cancelled = false;  // the last imposition was cancelled
    };
    BookletRun booklet;
    struct BookletStart {
        int32_t source = 0;
        int32_t booklet = 0;
        bool cancelled = false;
    };
    // Pads the selected document to a multiple of 4 pages and imposes its
    // pages two-up in saddle-stitch order in a new document, which is left
    // selected. Cancel in `progress` (may be null) shows 15327.
    BookletStart ImposeBooklet(class RunProgress* progress);
    // Finishes one output file: the booklet when it is on, then encryption
    // and saving under `path`. The save result (1 saved), 0 when the user
    // cancelled the booklet.
    int32_t FinishOutputFile(const CString& path, class RunProgress* progress);

    // The fifth-colour layer: per job form, the record of its tinted-colour
    // objects (null when it has none), the form being composed, and the
    // optional content group of the current output document (0 until made)
    // with its content stream. `separationName` names the group and
    // `separationSuppress` draws the layer into the normal content.
    std::vector<OrvexDoc_struct*> TintedFormDocuments;
    int CurrentFormIndex = -1;
    OrvexDoc_struct* CurrentTintedDocument = nullptr;
    int32_t LayerGroup = 0;
    int32_t LayerContentStream = 0;
    bool resetOverprintAfterLayer = false;
    // Which load of a form the working document holds (3: the layer pass).
    int32_t formLoadMode = 0;
    // The layer's objects in drawing order.
    std::shared_ptr<OCArray<s_FormArrayElements>> layerOrder;
    // Where a captured page goes when placed on the whole sheet (dots,
    // degrees).
    struct SheetPlacement {
        int32_t x = 0;
        int32_t y = 0;
        int32_t angle = 0;
    };
    SheetPlacement sheetPlacement;
    // Draws the current form's tinted-colour objects on the current page,
    // hidden under the layer's group; the composition's result, 0 without
    // a layer record. `fresh` or a `count` above 1 rebuild the layer order.
    int32_t DrawLayerRecord(bool fresh, int32_t count);
    // Draws a captured page of w x h points at the cell (or, with `sheet`,
    // at the sheet placement), turned by the form's rotation or, with
    // `halfTurn`, by 180 degrees. The library's result; -1 for capture 0 or
    // an angle other than 0, 90, 180 and 270.
    int32_t PlaceCapturedPage(int32_t capturedId, bool sheet, bool halfTurn, double width, double height);
    // Draws the captured static content of job form `formIndex` at the
    // cell, a page of the form's size in dots, and counts what it uses on
    // this page. The library's result; 0 when the form has no capture.
    // Nothing is kept between pages.
    struct CapturedFormContentOptions {
        int32_t widthDots = 0;
        int32_t heightDots = 0;
    };
    int32_t DrawCapturedFormContent(int32_t formIndex, const CapturedFormContentOptions& options);

    // The composed job forms, one element per job form (null where a form
    // has none): static content, the whole form, background images; the
    // tinted records are the layer's above.
    std::vector<OrvexDoc_struct*> StaticFormDocuments;
    std::vector<OrvexDoc_struct*> FormDocuments;
    std::vector<OrvexDoc_struct*> BackgroundFormDocuments;
    // Gives every per-form record back to the frame's pool.
    void ReleaseFormRecords();
    // The frame's data-file holders (null: the run keeps none) and whether
    // a restart closes the idle ones.
    struct RunDataHolders* dataHolders = nullptr;
    bool releaseIdleHolders = false;
    // Composes the job's forms into the per-form records (true when done).
    std::function<bool(class RunProgress* progress)> composeJobForms;
    // Drops the library document and all built for it, makes a new one of
    // width x height dots and composes the job's forms again; false when the
    // new document is not selected or the pool has no record to give.
    bool RestartOutputDocument(class RunProgress* progress, const std::vector<std::shared_ptr<class CFile>>& keep,
                               int32_t width, int32_t height);

    // PDF pages as data: the job's settings the load reads and the counts it
    // changes; what it leaves is one captured page per record in record
    // order (-1 an empty back), the first page's size and the size pages
    // are drawn at (points).
    struct PdfDataSettings {
        RECT crop{};                 // dots; empty: no crop
        // Without a crop rectangle: a page larger than the form is cut to
        // the form's size about its centre.
        bool cropToForm = false;
        int32_t orientation = 0;     // codes 0 and 2 keep width and height
        int32_t duplexMode = 0;      // 1 and 2 duplex output
        bool blankBacks = false;     // an empty back after each page in duplex
        int32_t repeat = 1;          // the job's data repeat (mode 1 sets it to 1)
        int32_t repeatMode = 0;      // 1 repeats the whole list
        int32_t jobStackCount = 0;   // the job's stack count
        int32_t stackCount = 0;      // the run's
        bool imposed = false;
        bool customPlacement = false;
        bool fitToPage = false;
        int32_t across = 0;          // positions across and down, and whether
        int32_t down = 0;            // stacks run across
        bool stackAcross = false;
        int32_t recordCount = 0;     // the run's record count (set when read)
        bool cancelled = false;
    };
    PdfDataSettings pdfData;
    std::vector<int32_t> CapturedDataPages;
    double DataPageWidth = 0;
    double DataPageHeight = 0;
    double DataTrimWidth = 0;
    double DataTrimHeight = 0;
    // Loads the PDF `fileName` (relative names in the data folder), merges
    // at most `highest` of its pages into the output document, trims and
    // captures each, and lists them in record order (reversed with
    // `reverse`). A file that does not load changes nothing.
    void LoadPdfDataPages(const CString& fileName, int32_t highest, bool reverse);

    // Banner pages: the job's banner settings and what they ask of the run
    // (null: no banners), and the pages and records they took.
    struct BannerRun {
        const struct BannerSettings* settings = nullptr;
        class BannerRunSteps* steps = nullptr;
        int32_t pagesDone = 0;
        int32_t recordsDone = 0;
    };
    BannerRun banner;
    // The run's composed form whose design-file name part is that of
    // `fileName` (case ignored), the last one entered first; null for none.
    const _form_record* FindRunFormByName(const CString& fileName) const;
    // The slip sheet in front of the banner forms: the job's slip-sheet
    // form, or `candidate` where the job names none and lets a banner form
    // serve. True when the candidate was used.
    bool ComposeBannerSlipSheet(const CString& candidate, int32_t width, int32_t height, bool* pageAdded,
                                bool imposition);
    // The banner pages before the first output page; the last step's result.
    int ComposeBannerPages(int32_t width, int32_t height, bool* pageAdded, bool imposition);
    void ComposeBannerForm(const CString& name, bool* pageAdded, bool imposition);

    // The whole run over one job (set-up, record and page loop, finishing).
    // False only when the run could not begin (no pooled record, or the
    // user cancelled the saving of modified pages).
    bool CreatePDFDocument(const CString& outputName, class Workspace& frame, CVplJob& job, CDravikDoc& doc,
                           class CView* view);

    // --- Run: pages of existing PDF files placed by job forms and actions
    // Source files loaded in this run: sorted lower-cased file-name parts
    // and the library document of each, removed when the output document
    // ends.
    CStringArray ExistingPdfNames;
    std::vector<int32_t> ExistingPdfDocuments;
    int32_t PlacedPdfCount = 0;
    // Mode 4: the captured pages of the file and the one to hand out next
    // (1 to the count, cycling).
    int32_t capturedPdfPage = 0;
    int32_t CapturedPdfPageCount = 0;
    std::vector<int32_t> CapturedPdfPages;
    // The source those pages were captured from; the sets of the other
    // files captured in this output document wait, each with its turn.
    struct CapturedPdfSet {
        std::vector<int32_t> pages;
        int32_t next = 0;
        int32_t count = 0;
    };
    int32_t capturedPdfSource = 0;
    std::map<int32_t, CapturedPdfSet> parkedCapturedPdfSets;
    bool PlacementFailed = false;
    bool StopRun = false;
    // What placing a file needs of the run.
    struct ExistingPdfRun {
        // The current form's pages per form cycle (mode 3); none without a
        // current form.
        std::optional<int32_t> pagesPerFormCycle;
        // Composes the current form over the copied page just selected
        // (given the file's place in the source cache), steps the counters
        // and advances the record.
        std::function<void(int sourceIndex)> composeFormOverPage;
        // Mode 4 on a Z-sort stack the run works out: the counts again with
        // the file's page count as the limit.
        std::function<void(int32_t pageCount)> recomputeStack;
        bool continuePastMissingFiles = false;
        // The status line: the form's file name and the data repeat.
        CString formFileName;
        int32_t dataRepeat = 1;
        int32_t repeatIndex = 0;  // 0-based
        // Set when the user cancelled in the progress window.
        bool cancelled = false;
        // The output's first page holds a page of the run: it is not the
        // blank starting page that a copy or a merge replaces.
        bool startingPageUsed = false;
    };
    ExistingPdfRun existingPdfRun;
    // Places the pages of `fileName` by `mode`: 3 copies them one by one
    // with the form composed over them, 4 copies and captures them once for
    // the imposition, any other merges the whole file (1 also drops the
    // output's blank first page). A cancelled copy closes the progress
    // window. True when the file was placed.
    bool PlaceExistingPdf(const CString& fileName, int32_t mode, std::unique_ptr<class RunProgress>* progress);
    // Removes every cached source document from the library.
    void ReleaseExistingPdfSources();

    // --- A sheet drawn on a worker (GeneratorWorkerCopy.cpp)
    // What drawing a sheet does with the members above:
    // - run options and tables, set before the first page and only read
    //   while drawing (the options, `job`, `textRun`, the forms, documents
    //   and sets, the banner, booklet and placement settings): shared with
    //   the copy as they stand;
    // - first-met caches, numbered or answered by the library in the order
    //   things are met (`fontKeys`/`fontIds`, `unicodeSubsets`,
    //   `underlineStyles`, `imageCache`, `imageResolutions`,
    //   `capturedPages`, `capturedForms`, `labelFonts`, `adjustedImageNames`,
    //   `reportedSubstitutions`, `resolvedFaces`, the backgrounds, layers
    //   and source documents loaded): the copy holds them as they stand,
    //   and one that grows on it, or is made again, is met new;
    // - counts and lists that later sheets or the run's end read
    //   (`fontUseCounts`, `fontsAdded`, `drawnObjects`, the image, captured
    //   page and label font uses, outline ids and levels, the composition's
    //   pass counter and external texts): the sheet's additions are handed
    //   back by TakeSheetEffects;
    // - per-sheet state (the drawing-state cache, clip, ink, flow offsets,
    //   the last symbols, the text font, the up's shift...): the copy starts
    //   from this one's and the run's generator takes the copy's at the end.
    // The library, its writer, the run's state and the run's composer stay
    // with this generator; the run's own callbacks are not called from a
    // copy (calling one is met new). A member added to the generator is
    // sorted into one of these in GeneratorWorkerCopy.cpp, or a copy draws
    // without it.

    // A generator drawing onto `calls` as this one stands now. The run sets
    // its up values (`run`, `drawnUp`, the sink and record) as it does its
    // own. A copy made before the sheets ahead of its own are taken starts
    // from an older drawing state: its sheet must begin with a page start,
    // which sets that state afresh.
    std::unique_ptr<CPDFGenerator> WorkerCopy(PdfCalls& calls) const;
    // The same onto a tape: a call it keeps for the library alone is met new.
    std::unique_ptr<CPDFGenerator> WorkerCopy(class PdfCallTape& tape) const;
    // The copy's drawing met something its copy did not hold, or needed the
    // library's own answer: its sheet is composed again on the run's
    // generator and its effects are thrown away. Always false on a
    // generator that is no copy.
    bool MetNew() const;
    // Takes what `worker`'s sheet changed, as if this generator had drawn
    // it: counts and uses are added (by key, so the sheets taken since the
    // copy was made count as well), the per-sheet state is taken as the
    // worker left it. False, nothing taken, for a worker that met new or a
    // generator that is no copy.
    bool TakeSheetEffects(const CPDFGenerator& worker);
    // What drawing met would change what the run shares: on a copy, its
    // sheet is composed again on the run's generator.
    void NoteMetNew()
    {
        if (workerStart_)
            metNew_ = true;
    }
    // Makes `copy`, a worker copy of this generator, stand as this one
    // stands now, as a new copy would, keeping the room it has.
    void RefreshWorkerCopy(CPDFGenerator& copy) const;

private:
    DrawingMessageKeeper messageKeeper_{drawingErrors, drawnUp};
    // The font a text whose first run names none takes: the document's
    // when a list is begun, then the last one a drawn text set.
    int32_t fontSlot_ = 0;
    // Room for a text's pieces, kept from one text to the next.
    CString pieceRoom_;
    // Room for the steps of a text's measured lines, the same way.
    std::vector<TextStep> stepRoom_;
    // The run's error count as the drawing's sink has it.
    int RunErrorCount() const;

    // The merger over `recordFields`, made again when the run hands another.
    std::optional<RecordBarcodeFieldValues> recordBarcodeValues_;
    std::map<CString, bool> barcodeFontsInstalled_;
    RecordFields* recordBarcodeValuesOf_ = nullptr;
    // The indexes the last font lookups found, tried first by the next.
    std::array<size_t, 4> recentCachedFonts_{};
    size_t nextRecentCachedFont_ = 0;
    // The marks' colour as last looked up by its name, for the next up.
    std::optional<std::pair<CString, uint32_t>> markColourFound_;

    // Existing PDF pages
    std::optional<int32_t> LoadExistingPdfSource(const CString& path, int& cacheIndex);
    bool CopyPagesUnderForm(int32_t source, int32_t pageCount, int cacheIndex, int32_t pagesBefore,
                            std::unique_ptr<class RunProgress>* progress);
    bool CaptureExistingPages(int32_t source, int32_t pageCount, int32_t pagesBefore);
    void SwitchCapturedPdfSet(int32_t source);
    bool MergeExistingPdf(int32_t source, int32_t mode, int32_t pagesBefore, const CString& path);
    void ShowCopyProgress(RunProgress& progress);
    void ReportPlacementFailure(uint32_t id, const CString& path);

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
    // The action row the record's conditions choose for a shape; false when
    // no row applies.
    bool FindShapeActionRow(OCArray<cfe_condition>& conditions, const cfe_condition*& row) const;
    // Page dots of a resolved position (internal units) at the origin.
    DotPoint PageDots(int32_t x, int32_t y, DotPoint origin) const;
    std::vector<DotPoint> RepeatPageDots(const FormRepeats& repeats, int32_t x, int32_t y, DotPoint origin) const;
    void SetMarkLineState();
    void DrawMarkLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void DrawPageModeMarks(DotPoint origin, bool spread, int32_t spreadLeft, int32_t spreadTop, bool feedOption,
                           bool backPage);
    void DrawSheetModeMarks(bool feedOption, bool backPage);
    // The label's face as a Type 1 or TrueType font; 0 when neither.
    int32_t AddLabelTextFont(const CString& face);
    // The text with the record's field values merged in (at most 1024
    // characters); unchanged without record fields.
    CString MergeRecordText(const CString& text, bool validate) const;


    // Text, data boxes and fonts
    struct ResolvedPdfFont {
        const font_record* record = nullptr;
        CString face;             // without any suffix
        CString styleSuffix;
        double size = 12;
        bool type1 = false;
        bool standard = false;
        int standardId = 0;
        bool styled = false;
        bool installed = false;
        bool bold = false;
        bool italic = false;
        Type1FontFiles type1Files;
    };
    // A font number's face as resolved for a text piece, with what it was
    // resolved from: the next piece in that font skips the name lookups
    // unless one of these has changed.
    struct ResolvedFaceEntry {
        bool made = false;
        int fontMode = 0;
        const font_record* record = nullptr;
        uint32_t flags = 0;
        uint16_t style = 0;
        uint16_t pointSize = 0;
        const font_family_table* family = nullptr;
        bool named = false;  // the number's name was found
        CString name;
        CString outputName;
        ResolvedPdfFont font;
        CStringArray type1Messages;
        // Resolved by this worker copy since it was last brought up to date:
        // its sheets change no font, so the next piece takes it as it is.
        bool sameWhileComposing = false;
    };
    // By font number; cleared with the run's fonts.
    std::vector<ResolvedFaceEntry> resolvedFaces;
    // The number's name as asked for each piece, kept for its room.
    FontNameOfNumber resolvedFaceName;
    // `name`: the number's name, or null when it has none.
    void ResolveFaceNameOnce(const TextPieceRequest& request, const CString* name, ResolvedPdfFont& font,
                             CStringArray& type1Messages);
    // The piece's font as resolved and kept for its number, valid until the
    // next resolution; null when the piece is not drawn.
    const ResolvedPdfFont* ResolveFaceName(const TextPieceRequest& request);
    // The kept face, its Type 1 search's messages told again.
    const ResolvedPdfFont* ResolvedFaceOf(const ResolvedFaceEntry& entry);
    int32_t FindOrAddPdfFont(const CString& piece, const ResolvedPdfFont& font);
    // A worker's copy keeps where the cache holds each face's plain
    // pieces, while the cache has as many fonts as it had then.
    struct PlainFontIndex {
        const ResolvedPdfFont* font = nullptr;
        size_t keys = 0;
        int index = -1;
    };
    std::array<PlainFontIndex, 4> plainFontIndexes_{};
    size_t nextPlainFontIndex_ = 0;
    int FindCachedPlainFont(const ResolvedPdfFont& font);
    int32_t SubstitutePdfFont(const ResolvedPdfFont& font, const CString& distinct, bool hasNonAscii);
    void ApplyPieceUnderline(int style);
    void ApplyPieceTextColor(uint32_t value, bool cmyk, int32_t tint, int32_t second);
    void DrawPieceText(const TextPieceRequest& request, const font_record& record, const CString& piece,
                       int32_t x, int32_t y, int32_t width, int32_t ascent);
    struct TextBoxLayout;
    void DrawTextInPasses(CFormText& text, TextBoxLayout& box);
    void DrawHorizontalTextLines(CFormText& text, TextBoxLayout& box);
    void DrawHorizontalLineRuns(CFormText& text, TextBoxLayout& box, text_cursor& cursor,
                                const TextLineMeasure& line, const MeasuredTextLines::Line* measured);
    void DrawStackedTextLines(CFormText& text, TextBoxLayout& box);
    void DrawDotLeader(CFormText& text, TextBoxLayout& box, int32_t fromDots, int32_t toDots);
    // Draws the collected piece at the piece position and moves on.
    void FlushLayoutPiece(CFormText& text, TextBoxLayout& box, int align = 0, int32_t alignWidth = 0);
    void TakePlainSteps(const TextStep* from, const TextStep* to, TextBoxLayout& box, bool reversed, bool fixedPitch,
                        int32_t pitch);
    void FollowCharacterUnderline(CFormText& text, TextBoxLayout& box, const text_cursor& cursor);
    void TakeTextStretch(CFormText& text, const TextStep& stretch, const std::u16string& characters,
                         TextBoxLayout& box, text_cursor& cursor, bool reversed, bool fixedPitch, int32_t pitch);
    // Barcodes in place of text: the symbol's quarter turn on the page; a
    // QR Code, MaxiCode or Aztec symbol for the whole object; a PDF417,
    // module or Intelligent Mail symbol for a piece (-1); a piece in a
    // barcode face as a library barcode (its width, nothing when drawn as
    // text in its installed face, -1 when it could not be made).
    int BarcodeQuarterTurn(const CFormText& object) const;
    void DrawSymbolBarcode(CFormText& object, int32_t x, int32_t y, bool dataBox, int slot);
    int32_t DrawPieceBarcode(const TextPieceRequest& request, const CString& piece);
    std::optional<int32_t> DrawWaspBarcode(const TextPieceRequest& request, const CString& face, int sizeHundredths,
                                           CString& piece);
    bool IsBarcodeFontInstalled(const CString& face);
    // The human-readable line under a barcode drawn as bars from x, y
    // (points), turned with the bars by quarter turns clockwise.
    void DrawBarcodeCaption(const TextPieceRequest& request, const WaspBarcode& barcode, double x, double y,
                            int quarterTurns);

    // Images, backgrounds and barcodes
    int PlaceRasterImage(const ImagePlacementRequest& request, const ImagePlacementFields& image,
                         const CString& name, int rotation);
    int AddRasterImage(const ImagePlacementFields& image, const CString& name, const CString& cacheName,
                       image_cache& record);
    int DrawRasterImage(const ImagePlacementRequest& request, const ImagePlacementFields& image, size_t cacheIndex,
                        int rotation);
    int PlacePdfPage(const ImagePlacementRequest& request, const ImagePlacementFields& image, const CString& name,
                     int rotation);
    std::optional<CapturedPageCache::Entry> CapturePdfPage(const ImagePlacementFields& image, const CString& path,
                                                           const CString& name, int angle, uint16_t page);
    int32_t ImageResolutionOf(const ImagePlacementFields& image, int32_t imageId);
    void ReportRunMessage(const CString& text);
    // Neither where the document finds images nor in the images folder.
    bool PlacedImageMissing(const CString& name) const;
    struct EncodedSymbol;
    bool DrawEncodedSymbol(EncodedSymbol& symbol, const CFormText& object, double x, double y);
    uint32_t SymbolColourKey(int slot) const;

    // Page composition
    void TakeRecordOutlineTitle(const RecordBookmark& bookmark);
    int DrawCompositionElement(const s_FormArrayElements& element, DotPoint origin, int pageIndex, bool isStatic);
    // Page dots of a text or image at its own position (internal units).
    DotPoint ObjectPageDots(int32_t x, int32_t y, DotPoint origin) const;

    BackgroundPageLook PageLookFor(const FormPageStart& start, DotPoint& origin, DotSize size) const;
    void DrawJobBackground(DotPoint origin, bool marks);
    void DrawFormImageLayer(size_t index, const BackgroundPageLook& page, DotPoint origin);
    void DrawPageMarks(const FormPageStart& start, DotPoint origin);
    int ComposeFormPageList(const _form_record* form);
    // A plain or rule-based image object placed by the request.
    int PlaceFormImage(CFormImage& image, ImagePlacementRequest request);

    // Run
    std::unique_ptr<platform::PdfLibrary> library_;
    std::unique_ptr<PdfCalls> libraryCalls_;
    class WriterThreadCalls* runWriter_ = nullptr;  // libraryCalls_ of a bound generator
    struct OutputRunDeleter {
        void operator()(OutputRunState* state) const;
    };
    std::unique_ptr<OutputRunState, OutputRunDeleter> outputRun_;
    // A copy reads the run's state (its captured static pages) and keeps
    // none of its own.
    OutputRunState* runState_ = nullptr;

    ShiftedPdfCalls shifted_;
    PdfCalls& pdf_;
    OrvexDoc_struct* doc_;
    // The merged runs of the up being drawn (DrawUp); null outside an up.
    const MergedRecord* upMerged_ = nullptr;

    // A copy drawing one sheet away from the run: what it stood at when
    // copied (null on a generator that is no copy), the tape it draws on,
    // and whether its drawing met something new.
    struct WorkerStart;
    CPDFGenerator(PdfCalls& calls, const CPDFGenerator& from);
    void StandAsCopyOf(const CPDFGenerator& from);
    void TakePerSheetState(const CPDFGenerator& from);
    void TakeWorkerStart(CPDFGenerator& copy) const;
    std::shared_ptr<WorkerStart> workerStart_;
    const class PdfCallTape* workerTape_ = nullptr;
    bool metNew_ = false;
    // A worker's copy: the document's fonts stay as they are while it
    // composes its sheets (the walk changes none meanwhile).
    bool composingCopy_ = false;
    bool OnWorker() const { return workerStart_ != nullptr; }
};

// The characters a microtext line draws: the text `repeatCount` times, or
// with the fill bit as many whole copies and then leading characters as fit
// in the line at `cell` units (half dots) each; at most 1023 characters.
std::string MicrotextRepetition(std::string_view text, uint16_t repeatCount, int32_t lengthDots, int cell);

// Rounds half away from zero.
int RoundToInt(double value);
// Luminance of an RGB value, 0..1.
double RgbGrayLevel(uint32_t rgb);
