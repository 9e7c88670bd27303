#pragma once

// The program's one main window: a multi-document frame with a ribbon,
// status bar, MDI tabs, two rulers and the data pane (kept as plain state in
// FramePanes.h for the Qt host). Besides the window it owns the program-wide
// state every subsystem reaches through GetMainFrame(): the user settings,
// the pool and table of document records, the data-run state, and a default
// document record.
//
// Two constructors: CMainFrame(app) is the program's frame (it registers
// itself for GetMainFrame and loads the settings); CMainFrame() builds the
// members only, for code and tests that need a frame without a start-up.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/FramePanes.h"
#include "data/ConditionEvaluation.h"
#include "data/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "core/value_unit.h"
#include "files/OrvexDocument.h"
#include "job/JobWindow.h"
#include "app/scaled_font_spec_record.h"
#include "fonts/PostScript_map_record.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CFrameWnd.h"

class CChildFrame;
class CDravikApp;
class CVplJob;
struct FormWindow;
struct dataTable;
class CDravikDoc;
class CView;
struct OrvexDoc_struct;

namespace platform {
class PrintSpoolerPort;
class ProfileStore;
class RecentFileList;
}

// The five options of the output run packed in "PDF Flags".
struct PdfOptions {
    bool optionA = false;   // bit 0
    bool optionB = false;   // bit 1
    uint8_t levelC = 0;     // bits 2-4
    bool optionD = false;   // bit 5
    bool optionE = false;   // bit 6

    static PdfOptions Unpack(uint32_t flags);
    uint32_t Pack() const;
};

// The crop-mark settings; integers are stored into the narrow fields by truncation.
struct CropMarkSettings {
    uint8_t horizontal = 2;
    uint8_t vertical = 2;
    uint8_t lineThickness = 2;
    uint8_t offsetSwitch = 0;
    uint8_t physical = 1;
    uint8_t custom = 0;
    uint8_t showBackSide = 1;
    uint8_t hideTopMarks = 1;
    uint16_t length = 100;
    uint16_t edgeOffset = 5;
    char16_t colour[16] = u"black";
};

// The frame's data-run position (the data engine fills it while it reads).
// TODO(data): the remaining fields of the data-run block join with the data engine.
struct DataRunState {
    int32_t recordPosition = 0;
    int32_t recordCount = 0;
    int32_t recordsRead = 0;
    CString recordText;
    CStringArray fieldData[4];
    int32_t fieldCounter = 0;
    CString recordTexts[6];
    int32_t recordCounters[2] = {};
    int32_t currentRecord = -1;
    int32_t currentForm = -1;
    uint8_t runFlags[3] = {1, 1, 1};
    int32_t runCounters[4] = {};
    CStringArray fieldValues[2];
};

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    explicit CMainFrame(CDravikApp& app);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // --- Timers of the frame.
    static constexpr UINT_PTR kStatusTimer = 1;      // 380 ms: status clock
    static constexpr UINT_PTR kAutoSaveTimer = 2;    // "AutoSave Minutes"
    static constexpr UINT_PTR kDeferredTimer = 3;    // 1500 ms: deferred work
    static constexpr UINT_PTR kFontSizeTimer = 4;    // one-shot font-size update
    static constexpr UINT_PTR kDataRewindTimer = 6;  // one-shot data rewind
    static constexpr UINT_PTR kProgressTimer = 7;    // the progress dialog's step
    static constexpr UINT kStatusPeriod = 380;
    static constexpr UINT kDeferredPeriod = 1500;

    // --- Window
    // Creates the window and runs OnCreate; false when either fails.
    bool LoadFrame(UINT resourceId);
    // 0, or -1 when the ribbon, the status bar or a pane cannot be made.
    int OnCreate();
    // Saves the settings, stops the timers, releases the default record and
    // the job, then destroys the window.
    void OnClose() override;
    // `type` 0 restored, 2 maximised.
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    // Where the window is made: the saved rectangle when it lies on the screen.
    std::optional<CRect> PreCreateWindow() const;
    void EnableDeferredTimer(bool on);
    bool IsTimerRunning(UINT_PTR id) const;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Commands and updates whose handlers are not built yet (see the map).
    void OnPendingCommand(UINT id);
    void OnPendingUpdate(CCmdUI& cmdUI);
    // Window messages of the map.
    LRESULT OnCreateMessage(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM type, LPARAM size);
    LRESULT OnMoveMessage(WPARAM, LPARAM position);
    LRESULT OnCloseMessage(WPARAM, LPARAM);
    LRESULT OnTimerMessage(WPARAM id, LPARAM);
    LRESULT OnPendingMessage(WPARAM, LPARAM);

    // --- Settings (UserSettings)
    void LoadSettings();
    void SaveSettings();
    void LocateUserFolder();
    void CheckResourceSetLocations();
    // Sets the viewer fields from the "UserDefinedAdobeReader" text.
    void ApplyUserDefinedPdfViewer();

    // --- Accessors and services
    // The active view's document (view set), else the default record.
    CDravikDoc* GetActiveDocAndView(CView** view);
    // Runs the messages waiting for the frame's windows; 0 when none waited.
    int PumpMessages();
    // The viewer program and its name ("" both when none is known, after the
    // error box); returns the name.
    CString GetPdfReaderPath(const CDravikDoc* document, CString& path, CString& name) const;
    void AddOpenDocument(CDravikDoc* document);
    void ResetRunState();
    void ResetDataPosition();
    void ClearRecordState();
    void ClearWhereIveBeen();
    int GetMdiTabCount() const;
    bool ActivateDocumentTab(CDravikDoc** document, int position, bool carryViewState);
    void PrepareTabChange(int count);
    void InsertStandardFonts(RibbonComboBox& box, const CString& wantedName, const CStringArray& systemFonts);
    void FillRibbonFontBox();
    // The ribbon's font box shows the face saved as the current font.
    void RestoreRibbonFontName();
    void OnShowStartupMenu();
    void OnUpdateShowStartupMenu(CCmdUI& cmdUI);
    void OnCustomize();
    void OnUpdateHelp(CCmdUI& cmdUI);
    // Help: the application's help file with its table of contents.
    void WinHelp(uintptr_t data, UINT command);

    // --- Ribbon controls by command id (CMainFrameRibbon.cpp); a missing id
    // or an element of another kind does nothing and gives "", -1, 0 or false.
    uint32_t GetRibbonColorButtonColor(UINT id);
    bool SetRibbonColorButtonColor(UINT id, uint32_t colour);
    CString GetRibbonComboTextAndIndex(UINT id, int& index);
    CString GetRibbonComboText(UINT id);
    // An edit box's text, or a combo box's edit text.
    CString GetRibbonEditText(UINT id);
    // Searched from the last item to the first.
    int FindRibbonComboItem(UINT id, std::u16string_view text, bool ignoreCase);
    // A text not in the list is appended and selected.
    int SelectRibbonComboText(UINT id, std::u16string_view text, bool ignoreCase);
    int SelectRibbonComboItem(UINT id, int index);
    void ResetRibbonCombo(UINT id, bool removeItems);
    void FillRibbonCombo(UINT id, const CStringArray& items);
    bool SetRibbonEditText(UINT id, std::u16string_view text);
    void ClearRibbonEditText(UINT id);
    void ShowConditionalType();
    enum DataPaneKind { DataPaneLineData, DataPaneXml, DataPaneDelimited };
    void SetDataPaneCaption(std::u16string_view name, DataPaneKind kind);
    // The data source of the job (job mode) or the document in the ribbon's
    // file name, delimiter and data pane caption.
    void ShowDataFileInRibbon(const CVplJob* job, const CDravikDoc& document);
    // Field lists: the two Insert Field drop-downs, one button per listed row.
    bool BuildChangingFieldsDropDown(CDravikDoc& document);
    int AddLDataName(CDravikDoc& document, const dataTable& row);
    void RemoveDataName(CDravikDoc& document, int n);
    void ClearDataNames(CDravikDoc& document);
    // What the selected item is, in box 33516; the length of the name kept.
    int ClassifyFieldName(std::u16string_view text, int kind);
    // The two Insert Field buttons: "Choose Field/Variable", then the field
    // chosen is placed (app/CMainFrameSelectField.cpp).
    void OnSelectField();
    void OnUpdateSelectField(CCmdUI& cmdUI);
    // The document's grids in the ribbon's grid list; the selection kept.
    bool FillGridCombo(CDravikDoc& document);
    bool m_GridListBuilt = false;
    // The names of the document's graphic names, in list order
    // (app/CMainFrameNameList.cpp); left alone during an output run.
    void CollectDocNameList(const OrvexDoc_struct& document);
    // Before data navigation and the like: the name and grid lists built
    // when they are not, and the record indicators brought up to date.
    void EnsureFontAndNameLists(CDravikDoc& document, CView* view);
    CStringArray m_DocNameList;
    bool m_DocNameListBuilt = false;
    void OnUpdateRibbonFontCombo(CCmdUI& cmdUI);
    void OnRibbonFontSize();
    void OnRibbonFontName();
    // Below 1 the size box is emptied; else the size becomes the current
    // one and the box shows it (its entry, or its edit text when none).
    void SetRibbonFontSize(int32_t hundredths);

    // --- Create PDF, data fields and record boxes (CMainFrameRecordCommands.cpp)
    void OnCreatePdf();
    void OnUpdateCreatePdf(CCmdUI& cmdUI);
    void OnDataFieldCommand(UINT id);
    void HighlightDataField(const CDravikDoc& document, const dataTable* row);
    void OnRecordPosition();
    void OnUpdateRecordPosition(CCmdUI& cmdUI);
    void OnRecordCount();
    void OnUpdateRecordCount(CCmdUI& cmdUI);
    void UpdateRecordIndicators(CDravikDoc* document, CView* view);

    // The field last chosen (at most 132 characters), the row it marks in
    // the data pane, the ribbon's current font, and the frame's flags that
    // stop list rebuilding while dialogs run.
    CString m_CurrentFieldName;
    int m_CurrentFieldSubscript = -1;  // the line of a data area chosen with it, or -1
    CRect m_HighlightRect;
    CString m_HighlightName;
    int m_DataPaneLineHeight = 16;
    int m_DataPaneWidthInLines = 20;
    CString m_CurrentFontName;
    int32_t m_CurrentFontSize = 1200;  // hundredths of a point
    bool m_CurrentBold = false;
    bool m_CurrentItalic = false;
    bool m_FreezeLists = false;
    // Set while a form is written (activating a view then skips its refresh),
    // and when the design was opened read-only.
    bool m_Busy = false;
    bool m_ReadOnlyDesign = false;
    bool m_ShowAllFields = false;
    int32_t m_DataEncoding = 0;
    bool m_ShowDataEncoding = false;
    bool m_JobModified = false;

    // --- Document-record pool and table of open documents (files/OrvexDocPool.cpp)
    OrvexDoc_struct* AllocateOrvexDoc();
    void ReleaseOrvexDoc(OrvexDoc_struct* record);
    int FindPooledOrvexDoc(const OrvexDoc_struct* record) const;
    bool IsOrvexDocOpen(const OrvexDoc_struct* record) const;
    void DestroyOrvexDocPool();
    OrvexDoc_struct* FindOpenRecordByPath(std::u16string_view name, int* index) const;
    int FindOpenRecordIndex(std::u16string_view name, int key) const;
    int FindOpenRecordKey(std::u16string_view name) const;
    int RegisterRecordPath(OrvexDoc_struct* record, std::u16string_view name);
    int RemoveOpenRecord(std::u16string_view path, int key);
    void ReleaseAllOpenRecords();
    void AddDocumentRecord(CDravikDoc*& document);
    void RegisterFormDocument(CDravikDoc* document, std::u16string_view path);
    // Opens a design file as a form in a new tab (app/FormWindows.cpp); null
    // for a file that is missing or empty, or that could not be read.
    CDravikDoc* OpenFormDocument(std::u16string_view path);
    // Closes the tab of a form opened by OpenFormDocument and lets the
    // document go; false for a document the frame did not open.
    bool CloseFormWindow(const CDravikDoc* document);
    void RemoveOpenDocument(const CDravikDoc* document);
    CDravikDoc* NextOpenDocument(int& position) const;
    // The name a form is registered under: its file-name part, with ".dtd"
    // added when the design-file naming option is on.
    CString ResolveFormFileNameForDisplay(std::u16string_view path) const;
    const OCArray<OrvexDocument>& OpenRecords() const { return m_OpenRecords; }
    // The entry of the open page of that file name, or -1; `modified` tells
    // whether the page (its record, else its open document) has changes.
    int FindOpenFormByName(std::u16string_view name, bool& modified) const;
    size_t AllRecordCount() const { return m_AllOrvexDocs.size(); }
    size_t PooledRecordCount() const { return m_OrvexDocPool.size(); }
    // How many records the pool has constructed since the frame was built.
    size_t ConstructedRecordCount() const { return m_ConstructedRecords; }

    // --- Output run state (read by the numbered messages).
    bool OutputRunActive = false;
    uint8_t RunFailed = 0;

    // Answers that last beyond one box.
    uint8_t DuplicateNameIgnore = 0;
    uint8_t DuplicateNameIgnoreAll = 0;
    uint8_t DuplicateNameKeep = 0;
    uint8_t MissingFileYesToAll = 0;
    uint8_t SharingViolationIgnoreAll = 0;
    uint8_t NumberReportsSuppressed = 0;
    uint8_t ReadOnlyYesToAll = 0;
    // Image loading: names already reported missing, the memory message shown.
    CStringArray MissingImageNames;
    uint8_t ImageMemoryReported = 0;
    uint8_t MissingImagesSuppressed = 0;

    // Non-zero widens the coordinate tolerance of the bounds checks.
    int32_t PositionTolerance = 0;
    bool JobOpen = false;
    // Numbered PNG images are also looked for in the global images folder.
    bool FindNumberedPngInGlobalImages = false;

    CString ThisComputerName;  // the computer's name, "PC-name" when unknown
    CString UserFolder;        // "User Folder"; ends with a separator
    CString StartupFolder;     // ends with a separator
    CString ProgramFileFolder; // ends with a separator
    CString RememberedJobPath;

    // Counts an error of the output run and keeps its lines once.
    // TODO(pdf/run): the interactive stop question (message 15347), the
    // return to the run's start and the page and data position prefix.
    void ReportRunError(const CString& text);
    int RunErrorCount() const { return runErrorCount_; }
    const CStringArray& RunErrors() const { return runErrors_; }

    // --- Settings held by the frame
    CString m_PdfReaderOverride;           // "UserDefinedAdobeReader"
    uint32_t m_DataFieldNameColor = 255;
    uint32_t m_DataColor = 0;
    CString m_UserName;                    // "Windows Users Name", else the logon name
    bool m_UserNameChanged = false;
    int32_t m_AutoCheckAdminRights = 0;
    CString m_ResourceSetName = u"HALVINT";
    PdfOptions m_PdfOptions;
    int32_t m_PrinterMargin = 75000;
    CropMarkSettings m_CropMarks;
    int32_t m_DefaultBleed = 37500;
    int32_t m_BulletActive = 0;
    int32_t m_CsAssistMenu = 0;
    CString m_PdfDefaultFont = u"Arial";
    int32_t m_PdfDefaultCodePage = 1252;
    CString m_BackgroundTextColorOverride;
    int32_t m_DataPaneLeftColumn = 400;
    int32_t m_JobWindowRightColumn = 265;
    int32_t m_TabType = 4;
    value_unit m_DefaultTab;
    OCArray<value_unit> m_TabStops;
    uint32_t m_LeaderFlags = 0;            // bit 2: "Use Leader"
    uint32_t m_LeaderColor = 0;
    CString m_LeaderText = u". ";
    CRect m_FrameRect;
    CString m_DataFontName = u"Courier New";
    CString m_DataFontName2 = u"Arial";
    int32_t m_DataFontName2Fixed = 0;
    int32_t m_DataFontSize = 100;          // tenths of a point
    int32_t m_DataFontBold = 0;
    CString m_DesignFontName;
    int32_t m_DesignFontSize = 1200;
    int32_t m_HasColdFolder = 0;

    // Where the user folder came from (the archive commands read them).
    bool m_UserFolderIsPublic = false;
    CString m_PublicProgramFolder;

    // The PDF viewer: version codes (0 none) and install folders (empty none).
    int32_t m_AcrobatVersion = 0;
    CString m_AcrobatFolder;
    int32_t m_ReaderVersion = 0;
    CString m_ReaderFolder;

    // The screen the frame lies on; the Qt host sets the real one.
    CSize m_ScreenSize{1920, 1080};

    // --- Frame state
    RibbonModel m_Ribbon;
    StatusBarModel m_StatusBar;
    DockingPane m_DataPane;
    DockingPane m_VerticalRuler;
    DockingPane m_HorizontalRuler;
    DataRunState m_DataRun;
    // The data engine's part of the frame: the Unicode working copy, the
    // values of the current record, the registry of open and closed data files.
    DataFrameState m_DataState;
    // The run's variables, the words conditions read and set, and what the
    // record walk keeps between commands (data/DocumentRecord.h).
    RunVariables m_RunVariables;
    ConditionFrameState m_ConditionState;
    RecordWalkState m_RecordWalk;
    // The page refresh after a record change (data/PageRefresh.h).
    PageRefreshState m_PageRefresh;
    // Where the job window stands in the tree of the open job's forms; job
    // mode while it holds a job.
    JobWindow m_JobWindow;
    // The data source in force for a form (selectors of data/DataFileRegistry.h).
    CString GetDataFileName(const CDravikDoc& document, bool fileNameOnly, int selector) const;
    bool m_ProjectOpen = false;
    CString m_ProjectName;
    // The frame's job: handed to the next document that needs one (the flag
    // clears then). The frame owns every job it made; documents point at them.
    CVplJob* m_VplJob = nullptr;
    bool m_OwnsVplJob = false;
    std::vector<std::shared_ptr<CVplJob>> m_AllJobs;
    // The forms opened in tabs, in the order they were opened.
    std::vector<std::shared_ptr<FormWindow>> m_FormWindows;
    // The tabs of a job (app/CMainFrameJobTabs.cpp): the view and document
    // first seen on each of the first 32 tabs, the tab count last seen, the
    // design view and document the frame works with, the guards of a switch
    // and of closing, and where the job's pages and records stand.
    static constexpr int kJobTabSlots = 32;
    std::array<CView*, kJobTabSlots> m_TabViews{};
    std::array<CDravikDoc*, kJobTabSlots> m_TabDocuments{};
    std::vector<CDravikDoc*> m_TabDocumentList;
    int m_TabsSeen = 0;
    CView* m_CurrentDesignView = nullptr;
    CDravikDoc* m_CurrentDocument = nullptr;
    bool m_SwitchGuards[3] = {};
    bool m_Switching[2] = {};
    bool m_ClosingDocuments = false;
    bool m_PageFollowsRecord = false;
    bool m_ActivePageOption = false;
    int32_t m_JobPageCounter = 0;
    int16_t m_RecordKey16 = 0;
    int32_t m_RecordKey = 0;
    // The handler of the MDI tab change; 1 when the first tab was made
    // active again, else 0.
    int OnChangeActiveTab(int index, int tabCount);
    // Closes every form tab but the one of `keep`.
    void CloseOtherDocuments(const CDravikDoc* keep);
    // The page size of the form whose data the frame shows (internal units).
    int32_t m_PageWidth = 0;
    int32_t m_PageHeight = 0;
    // While a project is saved under a new name: that name.
    bool m_NewProjectNameSet = false;
    CString m_NewProjectName;
    // Project saving and closing: the pages are form-source files saved as
    // design files; a change went into every form of the job; closes that
    // only run the framework's close; the modified-pages save happened.
    bool m_FormSourcePages = false;
    bool m_AllFormsChanged = false;
    int32_t m_NestedCloseCount = 0;
    bool m_PagesSaved = false;
    bool m_Minimised = false;  // the window is shown as an icon
    // The missing-resources pass: checked once per load, declined by the user.
    bool m_MissingResourcesChecked = false;
    bool m_MissingResourcesDeclined = false;
    bool m_SubstitutionApplied = false;
    // The job's form names, its first form first; U+FFFE marks a blank entry.
    CStringArray m_JobFormNames;
    // File copies, for the whole run: names reported missing (not asked for
    // again), "don't ask again" to locating, Yes to All to creating folders.
    CStringArray m_MissingFiles;
    uint8_t m_NoLocateQuestions = 0;
    uint8_t m_CreateAllFolders = 0;
    // The printer queues raw copies go to; CUPS when none is set.
    std::unique_ptr<platform::PrintSpoolerPort> m_PrintSpooler;
    bool m_Closing = false;
    bool m_PostScriptTableChanged = false;
    // The font code's lists: scalable printer faces (sorted by name) and the
    // program's PostScript font map.
    OCArray<scaled_font_spec_record> m_ScaledFonts;
    OCArray<PostScript_map_record> m_PostScriptMap;
    bool m_AliasLimitReported = false;  // 5058 is shown once per run
    CString m_LastOrientedFontName;     // the last name given another orientation
    // Index of the name, else ~insertion position (-1 for an empty table).
    int FindScaledFontSpec(std::u16string_view name) const;
    // With hint 0 an entry already present keeps its place; otherwise the
    // entry goes in at its sorted place, starting from ~hint.
    int InsertScaledFontSpec(const scaled_font_spec_record& entry, int hint);
    bool m_WelcomeMenu = false;
    // Counts an open request that waits for the Welcome Menu.
    int32_t m_PendingOpenCount = 0;
    // The MDI tabs in tab order, and the tab-numbering table.
    std::vector<CChildFrame*> m_MdiTabs;
    std::array<uint16_t, 512> m_TabNumbers{};
    bool m_TabNumbersInUse = false;
    bool m_TabChanged = false;
    int m_CurrentTab = -1;
    bool m_LoadingJob = false;
    // The default document record: the document shown when no form is open.
    std::unique_ptr<CDravikDoc> m_DefaultDoc;
    // ".dtd" is added to the names forms are registered under.
    bool m_AddDtdToFormNames = false;
    // Handed to the record RegisterFormDocument creates, then cleared.
    int32_t m_PendingModified = 0;

    CDravikApp* App() const { return app_; }

private:
    void CreateRibbonDataElements();
    void StartTimers();
    void CreateStatusBar();
    void CreatePanes();
    void LoadFrameSettings();
    void LoadTabSettings();
    void SaveTabSettings();
    void LoadFrameRectangle();
    void LoadDataFontSettings();
    void ReportErrorFileDeletion();
    void AllocateDefaultDocument();

    CDravikApp* app_ = nullptr;
    bool timerRunning_[4] = {};
    int runErrorCount_ = 0;
    CStringArray runErrors_;

    // Document records: spare ones (used last-in first-out), every record the
    // pool constructed (the owner), the table of open documents and the list
    // of open documents.
    std::vector<OrvexDoc_struct*> m_OrvexDocPool;
    std::vector<std::unique_ptr<OrvexDoc_struct>> m_AllOrvexDocs;
    OCArray<OrvexDocument> m_OpenRecords;
    std::vector<CDravikDoc*> m_OpenDocuments;
    int32_t m_NextRecordKey = 0;
    size_t m_ConstructedRecords = 0;
};

// The main frame, or null before it exists (and after it is gone).
CMainFrame* GetMainFrame();
// The frame's constructor sets it; tests set their own.
void SetMainFrame(CMainFrame* frame);

// Switches the deferred-work timer off for its life, and on again afterwards
// when it was on before.
class DeferredTimerPause {
public:
    explicit DeferredTimerPause(CMainFrame* frame);
    ~DeferredTimerPause();
    DeferredTimerPause(const DeferredTimerPause&) = delete;
    DeferredTimerPause& operator=(const DeferredTimerPause&) = delete;

private:
    CMainFrame* frame_;
    bool wasRunning_;
};

// The width in pixels assumed for one list-box character on a screen this wide.
int GetListBoxCharWidth(int screenWidth);

// Before a file is rewritten: when it exists, is not empty and "Create
// Backup" is on, it is moved to the base name (else the path without its
// extension) with ".BAK", replacing an older backup. False when a step
// failed; its text is then in `message`.
bool MakeBackupFile(CString* message, std::u16string_view path, std::u16string_view baseName = {});

// The application's "Recent File List Size" (default 8).
int ReadRecentFileListSize(const platform::ProfileStore& store);

// The file names of the Adobe viewers on Windows, and the desktop's opener
// that takes their place here.
inline constexpr std::u16string_view kDesktopOpener = u"xdg-open";
