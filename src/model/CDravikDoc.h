#pragma once

// The document of one form: the framework document whose data members are
// the document record, with the form's object lists (one a kind), its page
// setup and grids, and the drawing state its objects draw with.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "model/PageSetupBlock.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DataBoxTexts.h"
#include "model/OmrTrackMarkLayout.h"
#include "model/DesignPlacement.h"
#include "model/FormObjectList.h"
#include "model/OrvexDoc_struct.h"
#include "model/RecordValues.h"
#include "model/WorkingCopies.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/CDocument.h"

class CDC;
class Workspace;
class CImageSuper;
class CView;

// Index of each kind's loaded record version (set by the design-file reader).
enum LoadedVersionSlot : int {
    VersionLine = 0,
    VersionBox,
    VersionCircle,
    VersionPath,
    VersionText,
    VersionLogo,
    VersionImage,
    VersionOmr,
    VersionDataBox,
    VersionGraph,
    kLoadedVersionSlots,
};

class CDravikDoc : public CDocument, public OrvexDoc_struct {
    DECLARE_DYNCREATE(CDravikDoc)

public:
    CDravikDoc();
    ~CDravikDoc() override;
    CDravikDoc(const CDravikDoc&) = delete;
    CDravikDoc& operator=(const CDravikDoc&) = delete;

    // --- Lifecycle
    bool OnNewDocument();
    // A form of a job keeps its modified state in the job's record.
    bool IsModified() const;
    void SetModifiedFlag(bool modified = true);
    // Sets the document to its defaults; mode 1 also resets the data-file settings.
    void InitDefaults(Workspace* frame, int mode);
    // The first view, else the frame's view-less window; null without either.
    CView* GetFirstView() const;
    void SetFirstView(CView* view) { firstView_ = view; }
    // Page width and height of the page values in whole dots.
    void SyncPageSizeDots(CView* view, Workspace* frame);
    // After a load: the page size resolved (ordered by the orientation
    // unless `keepOrder`) and the load time set (files/PrepareAfterLoad.cpp).
    void PrepareAfterLoad(Workspace* frame, bool keepOrder);
    bool IsNoDataMode() const;
    bool HasDataBoxNamed(const CString& name) const;
    CFormText* FindNamedTextObject(const CString& name) const;
    bool HasDataBoundDataBox() const;
    // Black and white, once per document, when the colour table is empty.
    void AddDefaultColors();
    // Two bits of the page orientation: the document's font mode.
    uint32_t GetFontModeFlags() const { return PageSetup.Orientation(); }

    // --- Design file (src/files)
    // Opens a design file into this document; false after a reported failure.
    bool OnOpenDocument(const CString& path);
    // Writes the form as a design file; false after a reported failure.
    bool OnSaveDocument(const CString& path);
    // Reads a design file into this document (view optional); "DTD" only.
    bool ReadDesignFile(const CString& path, const CString& extension);
    // The whole design file in the archive's direction.
    void Serialize(CArchive& archive) override;
    // Removes the document's error listing when one was written.
    void DeleteErrorFile();
    // The document closes: a project's changed pages are offered for saving
    // and the frame lets go of the form. False when it stays open.
    bool OnCloseDocument();

    // --- Data file (forwarded to the data engine with the main frame's state)
    OpenDataFileResult OpenDataFile(bool discardDefinitions, bool force);
    void CloseDataFile();
    // The form no longer has a data file.
    void RemoveDataFile();
    // The record's values, read afresh with `force`; none without a main frame.
    RecordValues ReadDataRecord(int record, bool force = false);
    int FindDataFieldIndexA(std::string_view name) const { return DataState.fields.FindDataFieldIndexA(name); }
    int FindDataFieldIndex(std::u16string_view name) const { return DataState.fields.FindDataFieldIndex(name); }
    void AddSystemVariables(bool checkFirst) { DataState.fields.AddSystemVariables(checkFirst); }
    // After the design file was read: opens the data, binds data boxes and
    // data-driven images to the rows and loads the first record. The
    // result of the last opening (1 when a missing file was replaced).
    int RebindDataAfterLoad(Workspace& frame);
    // The current record's values and records (data/CDravikDocRecord.cpp).
    CString GetFieldValue(int index);
    CString GetFieldValueByName(std::u16string_view name);
    int LoadCurrentDataRecord(bool evaluateVariables, bool force);
    int GetDataRecordCount();
    // After a record change: the images that follow the record and the
    // page of a PDF used as data are renewed; RefreshDataDisplay then
    // renews the conditional looks and data boxes when the form has a view
    // (their result, 0 without one).
    int RefreshPageForRecord();
    int RefreshDataDisplay();
    // The object that shows the pages of a PDF used as data; `cache` gets an
    // empty holder when it has none.
    CFormImage* CreateDataPageImage(const CString& pdfName, std::unique_ptr<CImageSuper>& cache);

    // --- Objects
    CFormLine* AddNewLine(int flag);
    CFormBox* AddNewBox(int flag);
    CFormCircle* AddNewCircle(int flag);
    CFormPath* AddNewPath(int flag);
    CFormText* AddNewText(int flag);
    CFormLogo* AddNewLogo(int flag);
    CFormImage* AddNewImage(int flag);
    CFormDataBox* AddNewDataBox(int flag);
    CFormDDGraph* AddNewDDGraph(int flag);  // never marks the document modified
    CFormOMR* AddNewOmrField(int flag);
    // A new object of a kind without steps of its own, at its list's tail.
    template <typename T>
    T* AddNewOf(int flag)
    {
        return AddNewObject<T>(flag, true, u"object");
    }
    CFormGroup* GetFormGroup();

    void RemoveLine(CFormLine* line, int flag);
    void RemoveBox(CFormBox* box, int flag);
    void RemoveCircle(CFormCircle* circle);
    void RemovePath(CFormPath* path);
    void RemoveText(CFormText* text, int flag);
    void RemoveLogo(CFormLogo* logo);
    void RemoveImage(CFormImage* image);
    void RemoveDataBox(CFormDataBox* dataBox);

    // --- Pictures: files of new images and logos, holder copies.
    // The object, or null when its file failed and it was removed.
    CFormImage* AttachImageFile(CFormImage* image, const CString& path, int kind, int conversion, bool redraw);
    CFormLogo* AttachLogoFile(CFormLogo* logo, const CString& name, const CString& path, uint32_t logoKind,
                              int conversion, bool redraw);
    // Non-zero when the out handle received a copy of the source's holder;
    // otherwise the out kind and holder are cleared.
    int CloneImageHolder(int32_t& outKind, std::unique_ptr<CImageSuper>& outHolder, int32_t sourceKind,
                         const CImageSuper* sourceHolder);

    void DetachLineFromOmrFields(const CFormLine* line);
    void DetachBoxFromOmrFields(const CFormBox* box);
    void DetachTextFromOmrFields(const CFormText* text);
    // Ties lines, boxes and texts to the field by their OMR tags after loading.
    void BindOmrAttachments(CFormOMR& field);

    void DeleteAllObjects(bool withUndo);
    // Hands every listed object and working copy to the caller, in list order.
    struct DetachedObjects {
        std::vector<std::unique_ptr<CObject>> objects;
    };
    DetachedObjects DetachAllObjects();
    void FreeUndoSlot(int n);
    // Frees the redo record and every redo step under it.
    void FreeRedoSlot();
    // Pushes a filled redo record under the next one (an Undo after an Undo).
    void PushRedoDown();
    // Frees the redo record and brings the step under it up (after a Redo).
    void PopRedoUp();
    // Deletes the copies the view made while dragging, and empties their list.
    void FreeSelectionCopies();
    // Highest index of the selection entry that holds the object, or -1.
    int FindInSelection(const CObject* object) const;
    // Fills the attachment block of an object of `kind`; false for kinds without one.
    bool RecordAttachment(int kind, CObject* object, const attachment_block& link, int32_t referenceX,
                          int32_t referenceY);

    // --- Set-up services (CDravikDocSetup.cpp)
    // Loads the resource set with the device and OMR fonts and derives the
    // default page from its printer. `unused` is ignored.
    void LoadResourceSet(Workspace* frame, int unused, bool keepName);
    // The four OMR mark fonts, with their font files when the printer takes them.
    void InitOmrFonts();
    // The current grid to its defaults, entered as grid 0 and selected.
    void InitDefaultGrid(Workspace* frame, bool withFrameDefaults);
    // The ribbon's lists of images, forms and data files from the folders.
    void FillRibbonFileLists(Workspace& frame);
    void FillRibbonDataList(Workspace& frame);
    // Zeroes the three name tables of the font bookkeeping.
    void ClearFontTableNames();
    // --- Line-position tables of the OMR tracks (CDravikDocLinePositions.cpp)
    // Clears them; unless the preferences ask for sparse line marking, marks
    // every line of the page's rate (5, 6 or 8) and returns true.
    bool ResetLinePositionTables();
    // With sparse line marking and an edge set-up that marks a line: only the
    // first or the last line of the page's rate; else a reset. Then every OMR
    // field that marks its track marks it, and the view is repainted.
    void RebuildLinePositionTables(CView* view);
    // Version 1, the time now, the application's date pair and today's.
    void StampCreationTime();
    // Empties the editor state; unless `keep`, lets its objects go.
    void ResetEditorState(bool keep);
    // The data-file settings words to their defaults.
    void ResetDataFileState();
    // Detaches the data file and resets the data-file settings and tables.
    void ResetDataSettings();
    // --- Copies of whole forms (objects and tables by value)
    void CopyFromDocument(CDravikDoc& source);
    // Without takeData the document keeps its data-file state.
    void CopyFromRecord(OrvexDoc_struct& record, bool takeData, unsigned flags);

    // --- Grids
    // Makes grid n current; returns the previous number. With bit 0x8000 or a
    // negative n only the number is recorded; n beyond the count changes nothing.
    int SelectCurrentGrid(int n);
    void StoreCurrentGridAsFirst();
    // The grid the user last chose by its description (at most 31 characters).
    CString CurrentGridDescription;

    // --- Shared drawing (the current drawing point is the document's)
    void DrawStyledLine(CDC& dc, POINT end, int style, int16_t width);
    void DrawStyledRectangle(CDC& dc, POINT topLeft, POINT bottomRight, int style, int16_t width);
    void DrawQuarterArc(CDC& dc, int style, POINT start, POINT end, int cornerType, int16_t width, double radius);
    void DrawStyledArc(CDC& dc, int style, POINT start, POINT end, POINT centre, int16_t width, double sweep,
                       double radius, POINT reference);
    // The 12 corner points go to `corners` (three per corner).
    void DrawRoundedRectOutline(CDC& dc, POINT* corners, POINT topLeft, POINT bottomRight, int cornerMask,
                                int16_t radius, int style, int16_t width, bool asPath);
    void RotateRectForDesign(const DesignPlacement* placement, POINT& a, POINT& b, bool order) const;
    void RotatePointForDesign(const DesignPlacement* placement, POINT& point) const;
    bool IsFifthColor(int slot) const;
    bool IsSixthColor(int slot) const;

    // The object lists and the data-box texts are the record's
    // (OrvexDoc_struct), so that a stand-alone copy of the form holds them too.
    // The data file's settings, open file, record index and field rows.
    DataFileState DataState{DataSettings};
    WorkingCopies Working;
    std::unique_ptr<CFormGroup> Group;
    // The group selection: its members are GroupMembers[0], the drag copies
    // of its lines, boxes and circles GroupMembers[1]; the rectangle around
    // the members in display dots, and the last group number given out.
    RECT GroupRect{};
    int16_t LastGroupNumber = 0;
    // The current page of a PDF used as data, shown behind the form.
    std::unique_ptr<CFormImage> DataPageImage;
    // While a branch of a conditional data box is edited in place, the box
    // holds the branch's runs and this its design, which a save writes.
    struct InPlaceBranchEdit {
        CFormDataBox* box = nullptr;
        OCArray<text_data_record> designRuns;
    };
    std::optional<InPlaceBranchEdit> BranchEdit;

    uint16_t NextOmrOrdinal = 1;
    uint8_t HasOmrFields = 0;
    uint8_t OmrGridSetUp = 0;          // the OMR grid has been set up
    // The OMR tracks along the page's edges (not stored).
    OmrTrackMarkLayout OmrTracks;
    uint8_t FileErrorShown = 0;        // a file error was shown while attaching a file
    uint8_t SecondLoadingFlag = 0;
    uint16_t LoadedVersions[kLoadedVersionSlots] = {};

    // Built from the preferences.
    uint32_t PreferenceWord = 0;
    // Bit 8: message 8093 was shown; bit 13: cell sizes resolve exactly.
    uint32_t DocumentOptions = 0;
    static constexpr uint32_t kGridLimitShown = 1u << 8;
    static constexpr uint32_t kExactCells = 1u << 13;
    static constexpr uint32_t kGridsNumbered = 1u << 26;   // in DocumentFlags
    static constexpr uint32_t kDefaultColorsAdded = 0x80000;  // in DocumentFlags

    int32_t NoDataRecordCount = 0;
    int32_t TemplateType = 0;
    int32_t TemplateNumber = 0;        // VoruVod and Triumph templates, else 0
    uint32_t FeedCode = 0;             // 1 or 2 for a cutter template, 0 none
    // The cutter template number and cutter type of the job (or the
    // document's own without one) (imposition/DocumentCutterNumbers.cpp).
    int32_t GetTemplateNumber(const CVplJob* job);
    int32_t GetCutterType(const CVplJob* job);
    // Set when the page changed under a cutter template that is neither
    // ManuSet (1-100) nor FlexMode (101-150); saving offers the template.
    bool TemplateModified = false;
    void MarkTemplateModified(const CVplJob* job);
    // The paper and orientation of the page set-up (files/PageSetupBlock.h).
    PageSetupBlock PageSetupSettings;
    int16_t PaperHeightDots = 0;
    int32_t GridOriginDotsX = 0;       // current grid origin, whole dots
    int32_t GridOriginDotsY = 0;
    // One entry per font number: the font it is assigned to (0 none).
    std::array<int32_t, 385> FontAssignments{};

    // Drawing state.
    POINT DrawingPoint{};
    int32_t FillBkMode = 1;            // transparent
    int32_t FillRop = 9;               // mask pen
    // The design page used for design rotation, whole dots.
    SIZE DesignPageSize{};
    // Printer-font families replaced by installed fonts when missing fonts
    // were resolved, and the fonts replacing them, pair by pair.
    CStringArray ReplacedFontFamilies;
    CStringArray ReplacementFonts;

private:
    CView* firstView_ = nullptr;
    bool modified_ = false;

    // The object with the document's numbers; null, after telling so, when
    // memory ran out.
    template <typename T>
    T* AddNewObject(int flag, bool mayMark, const char16_t* label)
    {
        try {
            T* added = ListOf<T>().AddTail(std::make_unique<T>(this, &NextObjectNumber, &NextStackingNumber));
            if (flag && mayMark)
                SetModifiedFlag(true);
            return added;
        } catch (const std::bad_alloc&) {
            ReportObjectOutOfMemory(label);
            return nullptr;
        }
    }
    void ReportObjectOutOfMemory(const char16_t* label);
    void EnableOmrFields();
    void AfterRemoval(int fontKind, bool colours);
    // Before an object leaves its list: the group selection and the view
    // drop what they point at.
    void BeforeRemoval(const CObject& object);
    // The same for every object, before all of them go at once.
    void BeforeRemovingAll();
    void CopyIntoDocument(OrvexDoc_struct& source, bool takeData, unsigned flags);

public:
    // The page set-up kept across a load (files/PageSettingsCopy.h): the
    // block, the output language, the document-kind code and the page
    // option word's orientation-fixed bit.
    struct SavedPageSettings {
        PageSetupBlock block;
        uint8_t outputLanguage = 0;
        uint16_t documentKind = 22;
        bool orientationFixed = false;
    };
    SavedPageSettings SavedPageSetup;
};
