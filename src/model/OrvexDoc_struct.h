#pragma once

// The whole state of one form: settings, page setup, resource set, tables,
// data-file state, undo ring and object lists. The document class holds the
// same members (it derives from this record); the main frame keeps
// stand-alone records for the forms of a job that have no window.
//
// Three regions in order: the plain region (fixed values, fixed text, fixed
// tables), the data-file region, and the member region (objects with their
// own construction). Copies of whole forms take the first two as blocks.
// The record lives on the heap only; it is large.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/InkCatalogState.h"
#include "model/doc_color_table.h"
#include "model/var_condition.h"
#include "model/SourceLineHistory.h"
#include "units/value_unit.h"
#include "model/DocumentDataSettings.h"
#include "model/DesignHeaderItems.h"
#include "model/EditMode.h"
#include "model/FormObjectKind.h"
#include "model/s_MissingResources.h"
#include "model/CreationStamp.h"
#include "model/EditorStateBlock.h"
#include "model/DocumentFonts.h"
#include "model/doc_font_table.h"
#include "model/MultiUpSettings_record.h"
#include "model/DataBoxTexts.h"
#include "model/FormObjectList.h"
#include "model/FormObjectLists.h"
#include "model/MergedRecord.h"
#include "model/GeometryTables.h"
#include "model/OwnedRecord.h"
#include "model/delimited_record.h"
#include "model/grid_specification.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"
#include "model/ResourceNameLists.h"
#include "model/ResourceSetPageWords.h"
#include "model/RetiredResourceSet.h"
#include "model/font_definition.h"
#include "model/resource_font_record.h"

class CStdioFileEx;
class CFormBox;
class CFormCircle;
class CFormDDGraph;
class CFormDataBox;
class CFormImage;
class CFormLine;
class CFormLogo;
class CFormOMR;
class CFormPath;
class CFormText;
struct DictionaryBucket;
struct PDE_record;
class CVplJob;

// Flags of the document's state word. Bits 8, 10, 16, 22 and 26 belong to the
// loader, the saver, printing and placement; the listing flags sit above them.
inline constexpr uint32_t kDocOvertype = 0x1;              // toggled by Insert, shown by the OVR pane
inline constexpr uint32_t kDocListingMode = 1u << 27;      // messages go to the listing
inline constexpr uint32_t kDocThrowOnFatal = 1u << 28;     // a Fatal in listing mode is thrown
inline constexpr uint32_t kDocCompilingResourceSet = 1u << 29;
inline constexpr uint32_t kDocListingHeaderPending = 1u << 30;
inline constexpr uint32_t kDocCaretLinesOff = 1u << 31;

// Bits of the unit switch word.
inline constexpr uint32_t kDocMillimetreSwitch = 1u << 12;  // unit 1 means millimetres
inline constexpr uint32_t kDocMetricSwitch = 1u << 13;      // the resource set is metric

// Bits of the resource-set option word.
inline constexpr uint32_t kOptMoveOntoPage = 1u << 16;      // an off-page coordinate is moved back
inline constexpr uint32_t kOptPelsAsXDots = 1u << 17;
inline constexpr uint32_t kOptNoBoundsChecks = 1u << 27;
inline constexpr uint32_t kOptNoCoordinateChecks = 1u << 28;

// Bit of the page-limit word: page and paper sizes follow the paper.
inline constexpr uint32_t kPageLimitFollowsPaper = 1u << 8;

// Bits of the folder-options words (first word unless marked).
inline constexpr uint32_t kFolderFormsConfigured = 0x40000;
inline constexpr uint32_t kFolderFontsConfigured = 0x80000;
inline constexpr uint32_t kFolderImagesConfigured = 0x100000;
inline constexpr uint32_t kFolderDataConfigured = 0x200000;
inline constexpr uint32_t kFolderControllerConfigured = 0x2000000;
inline constexpr uint32_t kFolderArchiveConfigured = 0x4000000;
inline constexpr uint32_t kFolderOutputConfigured = 0x20;  // second word

inline constexpr int kPathChars = 261;

// The document colour table (slots, names, tints, palettes and catalogues).
using DocColorTable = doc_color_table;

// The current resource set's settings block.
// Bits of the option words not named here are kept as the load left them.
struct ResourceSetSettings {
    uint32_t options = 0;   // the resource-set option word (kOpt...)
    uint32_t options2 = 0;  // b0 custom printer paper, b1 ledger paper
    uint16_t paperCode = 0; // printer paper code
    uint8_t paperKind = 0;
    int8_t portrait = 0;
    uint8_t printerLanguage = 0;
    uint8_t pad = 0;
    uint16_t customPaperWidth = 0;   // custom printer paper, dots
    uint16_t customPaperHeight = 0;
    uint32_t flags = 0;     // b0 the printer paper is given
    int16_t margins[4] = {};
    char16_t deviceName[64] = {};  // the printer device selected for the set
    // The loader's flag word: b0 follows the printer, b5-8 cleared with a
    // default printer, b13 set on reset.
    uint32_t loadFlags = 0;

    static constexpr uint32_t kCustomPrinterPaper = 0x1;  // options2
    static constexpr uint32_t kLedgerPaper = 0x2;         // options2
    static constexpr uint32_t kPaperGiven = 0x1;          // flags
};

// Switches the resource set's printer type and options give; a load whose
// printer sets none of them keeps the former values.
struct PrinterSwitches {
    uint8_t paper11x17 = 0;
    uint8_t rotated11x17 = 0;
    uint8_t switchA = 0;
    uint8_t switchB = 0;
};

// Object defaults, one block per kind, in the order of the defaults table.
// The table names none of its values: they keep their places, and each
// Reset...Defaults routine writes them by place.
struct LineDefaults { int32_t w0 = 0, w1 = 0; int16_t h2 = 0; int32_t w3 = 0; };
struct BoxDefaults {
    int32_t w0 = 0; int16_t h1 = 0; int32_t w2 = 0, w3 = 0, w4 = 0; int16_t h5 = 0;
    uint8_t b6 = 0; int32_t w7 = 0, w8 = 0; uint8_t zeros[32] = {};
};
struct CircleDefaults {
    int32_t w0 = 0, w1 = 0; int16_t h2 = 0; int32_t w3 = 0, w4 = 0; uint8_t b5 = 0;
    int32_t w6 = 0, w7 = 0; uint8_t zeros[32] = {};
};
struct PathDefaults {
    int32_t w0 = 0; int16_t h1 = 0; int32_t w2 = 0; int16_t h3 = 0; int32_t w4 = 0; int16_t h5 = 0;
    int32_t w6 = 0, w7 = 0; int16_t h8 = 0; int32_t w9 = 0, w10 = 0;
};
struct TextDefaults {
    uint8_t zeros[16] = {}; uint8_t b1 = 0; int16_t h2 = 0; uint8_t b3 = 0;
    int32_t fontMode = 0, w5 = 0, w6 = 0;
    value_unit u7, u8, u9, u10;
    int32_t w11 = 0;
};
struct LogoDefaults { int32_t w0 = 0, w1 = 0, fontMode = 0, w3 = 0, w4 = 0; uint8_t b5 = 0; int16_t h6 = 0; };
struct ImageDefaults { int32_t w0 = 0, fontMode = 0, w2 = 0, w3 = 0; };
struct DataBoxDefaults {
    int16_t h0 = 0; int32_t w1 = 0, w2 = 0; int32_t sevenZeros[7] = {}; uint8_t b10 = 0;
    int32_t w11 = 0, fontMode = 0, w13 = 0, w14 = 0;
    value_unit u15, u16, u17, u18;
    int32_t w19 = 0, w20 = 0, w21 = 0, w22 = 0, w23 = 0;
};
struct GraphDefaults { std::array<int32_t, 26> words{}; };
struct OmrDefaults {
    int32_t w0 = 0; int16_t h1 = 0; int32_t w2 = 0, w3 = 0, w4 = 0; int16_t h5 = 0, h6 = 0, h7 = 0;
    uint8_t b8 = 0; int16_t h9 = 0; uint8_t b10 = 0, b11 = 0; int32_t w12 = 0, w13 = 0, w14 = 0;
    int16_t h15 = 0; int32_t colourSlot1 = 0, colourSlot2 = 0; uint8_t b18 = 0;
};

class CObject;
class CImageSuper;

// Objects saved with an undo snapshot, and members of a group. Never stored,
// so they hold real pointers; the undo slots own their objects, the group
// lists only name them.
struct s_FormArrayElements {
    CObject* object = nullptr;
    int32_t kind = 18;
};
struct s_FormGroupElements {
    CObject* object = nullptr;
    int32_t kind = 18;
    int32_t marker[4] = {};  // left, top, right, bottom without the grid origin
};

// What a snapshot keeps of a group member: its kind and its place in the
// document's list of that kind (-1 when it was not found there).
struct SavedGroupMember {
    int32_t kind = 18;
    int16_t ordinal = -1;
};

// A logo, graph or OMR field saved with a snapshot; owned by the snapshot.
struct SnapshotKeptObject {
    int32_t kind = 18;
    std::unique_ptr<CObject> object;
};

// One undo snapshot (filled and replayed by the design view). Its objects
// are the matching UndoObjects entry (RedoObjects for the redo record);
// its tables are made when the snapshot takes them: a document has 65
// entries and most are never used.
struct SnapshotEntry {
    CObject* selectedObject = nullptr;  // the selection's clone among the objects, or null
    int32_t selectedKind = KindNone;
    int32_t toolMode = KindNone;
    EditMode editMode = EditMode::Selection;
    int32_t currentDiagonal = 0;
    int32_t currentQuadrants = 15;
    int32_t currentCorners = 0;
    uint8_t inUse = 0;            // a filled ring slot
    uint8_t modified = 0;
    uint8_t defaultColours = 0;
    uint32_t timeStamp = 0;       // milliseconds of the view's undo clock
    OwnedRecord<DocColorTable> colours;
    OwnedRecord<MultiUpSettings_record> multiUp;
    OwnedRecord<doc_font_table> fonts;
    // The names of the table's fonts by number: a record the table names
    // may be freed by a later compaction, and is loaded again by its name.
    std::vector<std::pair<int16_t, CString>> fontNames;
    RECT groupRect{};
    OCArray<SavedGroupMember> groupMembers;
    OCArray<grid_specification> grids;
    int16_t currentGrid = 0;
    std::vector<SnapshotKeptObject> keptObjects;
    // The pictures of the saved images and logos, by entry of the object
    // array (images) or of keptObjects (logos); snapshots share a picture
    // while its bitmap stays the same.
    std::vector<std::shared_ptr<const CImageSuper>> pictures;
    std::vector<std::shared_ptr<const CImageSuper>> keptPictures;
};

struct OrvexDocPlainRegion {
    // --- Header words
    uint32_t StateFlags = 0;        // kDoc... flags
    uint32_t DocumentFlags = 0;     // b0x80000 the default colours were added once
    uint8_t InOutputRun = 0;        // set by the output run on the document it outputs
    CVplJob* Job = nullptr;         // the job the form belongs to, not owned
    int32_t CurrentFontSlot = 0;
    int32_t CurrentFontKind = 0;

    // --- Error listing state
    int16_t HighestSeverity = 0;
    int16_t ErrorCount = 0;
    int16_t MessageNumber = 0;
    uint8_t MessageBoxOpen = 0;
    uint8_t ListingFailureActive = 0;
    uint8_t PlacementNoticesMuted = 0;
    uint8_t ErrorsListed = 0;
    uint8_t FileErrorStop = 0;
    int16_t SourceLineNumber = 0;
    uint16_t SourceColumn = 0;                     // 14 bits
    SourceLineHistory* SourceLines = nullptr;      // the compiler's history, not owned
    char FormName[kPathChars] = {};                // 8-bit
    uint8_t TextCodePageSwitch = 0;

    // --- Name dictionary, resource chains, geometry heads
    // The name dictionary's buckets by the hash of the name modulo 509; the
    // resource chains and geometry tables are kept by their own subsystems.
    std::array<DictionaryBucket*, 509> DictionaryBuckets{};

    // --- Counters and small settings
    uint16_t NextObjectNumber = 0;
    uint16_t NextStackingNumber = 0;
    int16_t NextDrawingOrder = 0;    // one more than the highest drawing order in use
    uint16_t FrameCounter = 0;       // the number in the next default frame name
    int16_t FloppyDriveCount = 0;
    int16_t Thousand = 0;            // 1000 after the reset
    int32_t FormKey = 0;
    uint8_t PlatformNT = 0;

    // --- Texts
    char16_t SampleText[400] = {};
    char16_t ResourceSetName[kPathChars] = {};
    char16_t TemporaryFileName[kPathChars] = {};

    // --- Page values
    int32_t PageWidth = 0;           // internal units
    int32_t PageHeight = 0;
    int32_t XOriginOffset = 0;       // internal units
    int32_t YOriginOffset = 0;
    int32_t GridOriginX = 0;         // current grid, internal units
    int32_t GridOriginY = 0;
    int32_t GridCellWidth = 0;       // current grid, internal units
    int32_t GridCellHeight = 0;
    uint32_t PageLimitWord = 0;      // kPageLimitFollowsPaper
    uint8_t Max75Inch = 0;           // use 75 inches as the page maximum
    uint8_t NegativePitch = 0;
    uint16_t FontsDeclared = 0;
    // b0 a page definition was applied; b1 it carries an origin; b2 page
    // definitions may not change the orientation; b4-5 set on applying;
    // b10-11 the definition's b0-1.
    uint32_t PageDefinitionWord = 0;
    const PDE_record* PageDefinition = nullptr;  // in force; the PDE list owns it
    value_unit PageDefinitionSizes[4];           // width, height, origin x, y

    // --- Units
    int32_t PrinterResolutionIndex = 0;  // 0-6; 7 or more counts as 1
    int32_t PageResolutionIndex = 0;
    int32_t ResolutionPairIndex = 0;     // 1-11 a pair, 12 no conversion
    uint32_t UnitSwitches = 0;           // kDocMillimetreSwitch, kDocMetricSwitch
    int32_t UnitContext = 0;
    uint32_t ContextDefaultUnits[4] = {};
    uint8_t PrinterClass = 0;

    // --- Resource-set settings
    ResourceSetSettings Settings;
    ResourceSetPageWords PageWords;
    PrinterSwitches PrinterSwitch;
    // The user folder when a load found none set.
    char16_t DefaultResourceFolder[kPathChars] = {};
    // b6 the printer's unprintable border applies to placement checks.
    uint32_t LayoutOptions = 0;
    // Low half: the placement option word (b14 not moved back, b18 no
    // catalogue check, b19 no actual-page checks, b30 no placement checks).
    uint64_t Options64 = 0x102008;

    // --- Named values
    NamedValue NamedValues[kNamedValueCount] = {};

    // --- Current font definition and its bookkeeping: the widths of its
    // characters and three parallel name tables (two 8-bit cells an entry).
    font_definition FontDefinition;
    uint16_t FontWidths[256] = {};
    uint8_t FontNameCellsA[70][2] = {};
    uint8_t FontNameCellsB[84][2] = {};
    uint8_t FontNameCellsC[112][2] = {};
    uint8_t FontBookkeeping[8] = {};
    // Message 14000 (a glyph too large to render) was given.
    bool GlyphBufferReported = false;

    // --- Page set-up and grids
    MultiUpSettings_record PageSetup;
    grid_specification CurrentGrid;
    grid_specification GridTable[kMaxFormGrids] = {};
    int16_t GridCount = 0;
    int16_t CurrentGridNumber = 0;

    // --- Kind measurement defaults: three by kind, then the value in force
    value_unit KindMeasurements[4];

    // --- Colour table
    DocColorTable Colours;
    DocumentColourSettings ColourSettings;

    // --- Font tables
    doc_font_table FontTable;

    // --- Measurement settings that follow the orientation
    value_unit ColumnWidthSetting;   // default column width
    value_unit SecondWidthSetting;
    uint8_t KeepUnits = 0;           // b0: keep the two settings across orientation changes

    // --- Resource-set block
    // Kept as one block: no code reads inside it.
    uint8_t ResourceSetBlock[2400] = {};

    // --- Object defaults
    LineDefaults LineDefault;
    BoxDefaults BoxDefault;
    CircleDefaults CircleDefault;
    PathDefaults PathDefault;
    TextDefaults TextDefault;
    LogoDefaults LogoDefault;
    ImageDefaults ImageDefault;
    DataBoxDefaults DataBoxDefault;
    GraphDefaults GraphDefault;
    OmrDefaults OmrDefault;

    // --- OMR font records (L, P, J, I) and the byte that tells their font
    // files were found
    resource_font_record OmrFonts[4];
    uint8_t OmrFontsAvailable = 0;
    // Set once the device fonts were entered in this document's font tables.
    uint8_t DeviceFontsEntered = 0;
    // When the resource set was last loaded: time and local date (year, day of year).
    int64_t ResourceSetLoadTime = 0;
    int32_t ResourceSetLoadDate[2] = {};
    // The printer's page: paper code, width and height (internal units).
    int32_t PrinterPageWords[3] = {};
    // When the document was made (StampCreationTime).
    CreationStamp Created;

    // --- Folders
    uint32_t FolderOptions = 0;
    uint32_t FolderOptions2 = 0;
    uint8_t KeepConfiguredFolders = 0;
    char16_t UserFolderList[kPathChars] = {};      // kind 0
    char16_t FormsFolder[kPathChars] = {};         // kind 1
    char16_t FontsFolder[kPathChars] = {};         // kind 2
    char16_t ImagesFolder[kPathChars] = {};        // kind 3
    char16_t DataFolder[kPathChars] = {};          // kind 4
    char16_t OutputFolder[kPathChars] = {};        // kind 5
    char16_t SearchList6[kPathChars] = {};
    char16_t SearchList7[kPathChars] = {};
    char16_t SearchList8[kPathChars] = {};
    char16_t ArchiveFolder[kPathChars] = {};       // kind 10
    char16_t ControllerFolder[kPathChars] = {};    // kind 14
    char16_t SearchList15[kPathChars] = {};
    char16_t LastFoundFolder[260] = {};
};

// The live state of the attached data file.
// The field names themselves live in CDravikDoc::DataState; FieldTable is the
// record's zeroed block, kept for its size.
struct OrvexDocDataFileRegion {
    void* DataFile = nullptr;  // the open data-file object; shared by copies, never owned
    int32_t DataFileKind = 0;
    int32_t RecordBreak = 0;       // the settings' defaults: ResetDataFileState
    int16_t RecordBreakStep = 0;
    int16_t LineLength = 0;
    int32_t Limits[2] = {};
    uint32_t DataOptions = 0;
    int32_t DataFlags1 = 0;
    int32_t DataFlags2 = 0;
    uint8_t Borrowed = 0;
    uint32_t DefinitionLock = 0;
    uint8_t PdfAsData = 0;
    uint8_t Utf8FieldNames = 0;
    uint8_t FieldTable[16396] = {};
};

struct OrvexDoc_struct : OrvexDocPlainRegion, OrvexDocDataFileRegion {
    OrvexDoc_struct();
    ~OrvexDoc_struct();
    OrvexDoc_struct(const OrvexDoc_struct&) = delete;
    OrvexDoc_struct& operator=(const OrvexDoc_struct&) = delete;

    // --- Member region (items of the member table)
    // Members of other subsystems' types (data definition, job, object
    // lists, ...) are kept by the document class and the workspace.
    CString Strings[17];                   // item 2
    CStringArray StringArrays[11];         // item 3
    CStringArray KeptArrays[2];            // item 6
    OCArray<uint32_t> RecordOffsets;       // item 8
    OCArray<uint8_t> RecordFlags;          // item 9
    CStringArray HeaderArrays[2];          // item 11
    CString HeaderStrings[5];
    int32_t RunOptions[4] = {0, 1, 0, 0};  // item 12
    int16_t RunOption5 = 0;
    int32_t FrameSize[2] = {};             // item 13
    int32_t EmptyRect[4] = {};
    int32_t Spare4[4] = {};                // item 15
    CStringArray ResourceLists[6];         // item 17
    OCArray<value_unit> EditorValues;      // item 20 (editor state)
    EditorStateBlock EditorState;
    SnapshotEntry Snapshots[64];           // item 22
    SnapshotEntry Redo;                    // item 23
    int16_t UndoLevel = 0;                 // the ring slot the next snapshot fills
    int32_t ViewWords[10] = {};            // item 24
    CString Title;                         // item 25
    OCArray<s_FormArrayElements> UndoObjects[64];  // item 28
    OCArray<s_FormArrayElements> RedoObjects;      // item 29
    // The redo steps under the redo record, oldest first: each Undo pushes
    // the record down, each Redo takes the newest back up.
    struct RedoStep {
        SnapshotEntry record;
        OCArray<s_FormArrayElements> objects;
    };
    std::vector<RedoStep> DeeperRedo;
    OCArray<s_FormGroupElements> GroupMembers[2];  // item 30
    CStringArray RuleImageLists[2];        // item 37
    CStringArray ChangingFields[2];        // item 39

    // Font records, default fonts and the printer's font settings.
    DocumentFonts Fonts;
    // The resource set's page definitions; the definition in force
    // (PageDefinition) points at one of them. Shared read-only by copies.
    std::vector<std::shared_ptr<const PDE_record>> PdeRecords;
    // Resource sets replaced by a reload, kept while fonts may name them.
    std::vector<RetiredResourceSet> RetiredResourceSets;
    // The resource set's graphic names (their dictionary entries point here).
    ResourceNameLists ResourceNames;

    // The data-file definition (item 19) with the data file's names, its
    // encoding and the format switches; the variable-condition trees (item 38).
    DocumentDataSettings DataSettings;
    std::vector<VarConditionTree> VarConditionTrees;

    // The document's file path; empty for an unnamed form.
    CString DocumentPath;
    // Header items only the design file carries, and the load flags: word 0
    // b3 background load, b16 header only; word 1 b9 font list, b11 header
    // only, b12 loading.
    DesignHeaderItems DesignItems;
    uint32_t LoadFlags[2] = {};
    // The folder the design file was taken from (compared with the global
    // Forms folder), and the output-language code (10: a rejected file).
    CString SourceFolder;
    uint8_t OutputLanguage = 0;
    // File names already reported as missing (reported once each).
    CStringArray ReportedFileNames;
    // File copies: Yes to All to overwriting (asked once per document), and
    // option bit 0x200 keeps the first block of a headed printer file whole.
    uint8_t OverwriteAll = 0;
    uint32_t CopyOptions = 0;
    static constexpr uint32_t kKeepHeadedBlock = 0x200;
    // Template-background plane flags of objects are read only while a
    // template background is named.
    CString TemplateBackgroundName;
    // The ink catalogue open for the document's spot inks.
    InkCatalogState InkCatalog;
    // Ruled lines, rounded boxes and circles of the page, for the frame search.
    GeometryTables Geometry;
    // --- The objects, a list for each kind, in list order; each list owns
    // its objects.
    FormObjectLists ObjectLists;
    template <typename T>
    FormObjectList<T>& ListOf()
    {
        return ObjectLists.Of<T>();
    }
    template <typename T>
    const FormObjectList<T>& ListOf() const
    {
        return ObjectLists.Of<T>();
    }
    // Runs of the text nodes of the data boxes' condition trees.
    DataBoxTextTable DataBoxTexts;
    // The delimited-data records (item 36).
    std::vector<delimited_record> DelimitedRecords;
    // OMR character cells: the default rates, the grids already made for
    // rates 5, 6 and 8 (-1 none), the origins chosen for rates 5, 8 and any
    // other (each used once) and an optional computed-origin override.
    int32_t OmrCharsPerInch = 6;
    int32_t OmrLinesPerInch = 6;
    int16_t OmrCellGrids[3] = {-1, -1, -1};
    value_unit OmrOrigins[3];
    uint8_t OmrOriginUsed[3] = {};
    value_unit OmrOriginOverride;
    uint8_t HasOmrOriginOverride = 0;
    // Set by the design view: printing (between its begin and end steps) and
    // its zoom factor (1.0 at 100 %), which the object drawing consults.
    uint8_t Printing = 0;
    float ViewZoom = 1.0f;
    // While set, boxes without a fill are filled white (cleared by the defaults).
    uint8_t WhiteBoxes = 0;
    // The open error listing. Kept out of the plain region so that no copy
    // of the record shares the open file.
    std::unique_ptr<CStdioFileEx> ErrorListingFile;
    // Depth of armed listing return points (a failed listing write unwinds
    // to the innermost one).
    int ListingReturnArmed = 0;
    // Depth of FatalRefusalScopes: while a file is read into the record, a
    // message that would end the program refuses the file.
    int FatalRefusalDepth = 0;

    // Project bookkeeping: the job changed since its file was written; the
    // modified-pages save passes over this record; the second file name the
    // job reader fills (every save empties it); a compiled form is current.
    uint8_t JobChanged = 0;
    uint8_t SkipWhenSaving = 0;
    CString SecondFileName;
    uint8_t CompiledMarker = 0;
    // Resources a load could not find, and the substitution list ("[name]"
    // excludes a resource from the form).
    OCArray<s_MissingResources> MissingResources;
    CStringArray ResourceSubstitutions;
    // A file imported for a missing image under another name; the name of
    // the logo being built from an imported image.
    uint8_t ResourceNamesChanged = 0;
    char16_t BuildingLogoName[261] = {};

    // --- Tail
    int32_t Modified = 0;     // stand-alone record: the document's modified state
    int32_t PageWidthDots = 0;
    int32_t PageHeightDots = 0;

    // --- Data engine
    // A name the design keeps changed while it loaded (a table file located
    // under another name): opening the document marks it modified.
    uint8_t ChangedOnLoad = 0;

    bool InListingMode() const
    {
        return (StateFlags & (kDocListingMode | kDocThrowOnFatal)) != 0 || InOutputRun != 0;
    }
    bool MillimetreSwitch() const { return (UnitSwitches & kDocMillimetreSwitch) != 0; }

    // Object defaults of one kind (the design model's reset steps).
    void ResetLineDefaults();
    void ResetBoxDefaults();
    void ResetCircleDefaults();
    void ResetPathDefaults();
    void ResetTextDefaults();
    void ResetLogoDefaults();
    void ResetImageDefaults();
    void ResetDataBoxDefaults();
    void ResetGraphDefaults();
    void ResetOmrDefaults();
    void ResetObjectDefaults();

    // Sets the portrait bit and bit 26; re-applies the two measurement
    // settings that follow the orientation unless the units are kept.
    void SetOrientation(int portrait);
    // Kind measurement defaults, second resource table and page set-up reset.
    void ResetMeasurementTables();
    // Clears the page setup, current grid, named values and colour table,
    // keeping a custom sheet, and classifies the paper again.
    void ResetPageSetup();
    // Exchanges the kind measurement defaults with the current grid's y and
    // x origin when a text-like object of `unitKind` (5, 6 or another) is
    // made or changes kind: a default still at its reset value takes the
    // grid's origin, and the value in force the other origin.
    void ApplyKindDefaults(int unitKind);
    // The whole reset to defaults is CDravikDoc::InitDefaults: it loads the
    // resource set and derives the page.

    // The shared destroyed cell: 0 while the record lives.
    const int32_t* DestroyedCell() const { return destroyedCell_.get(); }

    // What the data boxes show for the record the window shows: the window's
    // record commands merge into it and the view draws from it, from one walk
    // to the next. An output run merges into records of its own.
    MergedRecord& WindowMerged() { return windowMerged_; }
    const MergedRecord& WindowMerged() const { return windowMerged_; }

private:
    std::shared_ptr<int32_t> destroyedCell_;
    MergedRecord windowMerged_;
};
