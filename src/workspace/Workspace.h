#pragma once

// The program's state below its windows: the user settings and the store
// they are read from, the pool and table of open document records, the
// data-run state, the default document record, the font and name lists, the
// job the program works on and the answers that last for a run. The main
// frame owns the program's workspace and registers it; tests make their own.
// The engine reaches it through GetWorkspace() and asks the windows for
// anything through Windows().
//
// Members whose types belong to the subsystems that use the workspace are
// held apart and reached through references of the same name, so that this
// header names none of those subsystems.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "units/value_unit.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "workspace/DataRunState.h"
#include "workspace/ShownRecord.h"
#include "workspace/FrameSettings.h"
#include "workspace/OrvexDocument.h"
#include "workspace/Preferences.h"
#include "workspace/RunErrorSink.h"
#include "workspace/WindowRequests.h"
#include "workspace/scaled_font_spec_record.h"

class CDravikDoc;
class CVplJob;
class JobWindowState;
struct ConditionFrameState;
struct DataFrameState;
struct DeviceFontList;
struct FrameFontTables;
struct OrvexDoc_struct;
struct PageRefreshState;
struct PostScript_map_record;
struct RecordWalkState;
class RunVariables;
struct SystemFontNames;

namespace platform {
class PrintSpoolerPort;
class ProfileStore;
}

class Workspace {
    // Constructed first: the references below are bound to it.
    struct Parts;
    std::unique_ptr<Parts> parts_;

public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // --- The windows' side: the frame's requests, or the headless ones.
    WindowRequests& Windows() { return *windows_; }
    // Null goes back to the headless requests.
    void SetWindows(WindowRequests* windows);

    // --- User settings and the store they are read from (null without one).
    Preferences_record m_Preferences;
    platform::ProfileStore* m_SettingsStore = nullptr;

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
    // The entry of the page `name` is registered under the file name of
    // `path`, and its record takes that path (its key stays); its record,
    // null when no entry has that name.
    OrvexDoc_struct* RenameOpenRecord(std::u16string_view name, std::u16string_view path);
    void ReleaseAllOpenRecords();
    void AddDocumentRecord(CDravikDoc*& document);
    void RegisterFormDocument(CDravikDoc* document, std::u16string_view path);
    void AddOpenDocument(CDravikDoc* document);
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
    // How many records the pool has constructed since the workspace was made.
    size_t ConstructedRecordCount() const { return m_ConstructedRecords; }
    // ".dtd" is added to the names forms are registered under.
    bool m_AddDtdToFormNames = false;
    // Handed to the record RegisterFormDocument creates, then cleared.
    int32_t m_PendingModified = 0;

    // --- The default document record: the document shown when no form is open.
    std::unique_ptr<CDravikDoc> m_DefaultDoc;

    // --- Data-run state
    void ResetRunState();
    void ResetDataPosition();
    void ClearRecordState();
    void ClearWhereIveBeen();
    DataRunState m_DataRun;
    // The record the windows show (workspace/ShownRecord.h).
    ShownRecord m_ShownRecord;
    // The data engine's part: the Unicode working copy, the values of the
    // current record, the registry of open and closed data files.
    DataFrameState& m_DataState;
    // The run's variables, the words conditions read and set, and what the
    // record walk keeps between commands (data/DocumentRecord.h).
    RunVariables& m_RunVariables;
    ConditionFrameState& m_ConditionState;
    RecordWalkState& m_RecordWalk;
    // The page refresh after a record change (data/PageRefresh.h).
    PageRefreshState& m_PageRefresh;
    // The data source in force for a form (selectors of data/DataFileRegistry.h).
    CString GetDataFileName(const CDravikDoc& document, bool fileNameOnly, int selector) const;

    // --- Output run state (read by the numbered messages).
    bool OutputRunActive = false;
    // The PDF library module found by the first run, kept for the next.
    CString PDFLibraryPath;
    uint8_t RunFailed = 0;
    // Hands an error of the output run to the run's reporter; without one,
    // counts it and keeps its lines once.
    void ReportRunError(const CString& text);
    int RunErrorCount() const { return runErrorCount_; }
    // Every error handed over so far, to the reporter or counted here.
    uint64_t RunErrorsHandedOver() const { return runErrorsHandedOver_; }
    const CStringArray& RunErrors() const { return runErrors_; }
    // The run's reporter, installed for the length of a run (null none).
    void SetRunErrorSink(RunErrorSink* sink) { runErrorSink_ = sink; }
    RunErrorSink* GetRunErrorSink() const { return runErrorSink_; }
    // The run log and its count, as the reporter and the run keep them.
    CStringArray& RunErrorLog() { return runErrors_; }
    void SetRunErrorCount(int count) { runErrorCount_ = count; }
    // Handed the run log as each run ends, before the log goes to the error
    // file and is emptied: a batch without a screen prints it.
    std::function<void(const CStringArray& lines)> RunLogListener;
    // The files the last output run wrote (its parts, the whole file), each
    // once in the order written: a batch reports them.
    CStringArray RunFilesWritten;
    void NoteRunFileWritten(const CString& path);
    // Output page being composed (from 1); messages without page and
    // record while the job is prepared; the stop question on every error.
    uint32_t RunPageNumber = 1;
    bool RunNoPrefix = false;
    bool RunAskOnError = false;

    // --- Create PDF settings of the frame: the page or record range (kind 0
    // all, 1 selected pages, 2 selected records), template information left
    // out, and the data files: the project's own, the PDF used as data and
    // the one the run reads.
    int32_t PageRangeKind = 0;
    uint32_t RecordRangeStart = 1;
    uint32_t RecordRangeEnd = 999999;
    bool SuppressTemplateInfo = false;
    CString ProjectDataFileName;
    CString PdfDataFileName;
    CString RunDataFileName;
    // The Create PDF command's proposal: its folder carries over from one
    // command to the next, as does the file dialog's filter entry.
    CString LastPDFPath;
    int PdfFilterIndex = 1;
    bool CreatingPDF = false;
    bool BatchCreation = false;

    // --- Answers that last beyond one box.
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
    // Page raster cache files written or found, each once.
    CStringArray PageCacheFiles;
    // Barcodes: field names reported undefined, and an Intelligent Mail
    // failure shown (later ones stay silent while it is set).
    CStringArray UndefinedFieldNames;
    uint8_t IntelligentMailErrorShown = 0;
    // File copies, for the whole run: names reported missing (not asked for
    // again), "don't ask again" to locating, Yes to All to creating folders.
    CStringArray m_MissingFiles;
    uint8_t m_NoLocateQuestions = 0;
    uint8_t m_CreateAllFolders = 0;

    // Non-zero widens the coordinate tolerance of the bounds checks.
    int32_t PositionTolerance = 0;
    bool JobOpen = false;
    // Numbered PNG images are also looked for in the global images folder.
    bool FindNumberedPngInGlobalImages = false;

    // --- Folders
    CString ThisComputerName;  // the computer's name, "PC-name" when unknown
    CString UserFolder;        // "User Folder"; ends with a separator
    CString StartupFolder;     // ends with a separator
    CString ProgramFileFolder; // ends with a separator
    CString RememberedJobPath;
    // Where the user folder came from (the archive commands read them).
    bool m_UserFolderIsPublic = false;
    CString m_PublicProgramFolder;

    // --- Settings held for the program (CMainFrame::LoadSettings)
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
    // The bullet menus' last symbol style (0-6) and numbering style (7-10).
    int32_t m_LastSymbolStyle = 0;
    int32_t m_LastNumberStyle = 7;
    // What the Exchange Font dialog proposes the next time (not saved).
    CString m_ReplaceFontsSize = u"12";
    CString m_ReplaceFontsStyle = u"Regular";
    CString m_ReplaceFontsFace = u"Helvetica";
    // Import Text: the last text file (folder and name) and what its file
    // dialog proposes the next time (not saved).
    CString m_LastTextFile;
    CString m_ImportTextExtension = u"rtf";
    CString m_ImportTextPattern = u"*.rtf";
    int32_t m_ImportTextFilterIndex = 1;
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
    CString m_DataFontName = u"Courier New";
    CString m_DataFontName2 = u"Arial";
    int32_t m_DataFontName2Fixed = 0;
    int32_t m_DataFontSize = 100;          // tenths of a point
    int32_t m_DataFontBold = 0;
    int32_t m_HasColdFolder = 0;
    // The PDF viewer: version codes (0 none) and install folders (empty none).
    int32_t m_AcrobatVersion = 0;
    CString m_AcrobatFolder;
    int32_t m_ReaderVersion = 0;
    CString m_ReaderFolder;

    // --- The field and font last chosen, and the flags that stop list
    // rebuilding while dialogs run.
    CString m_CurrentFieldName;        // at most 132 characters
    int m_CurrentFieldSubscript = -1;  // the line of a data area chosen with it, or -1
    // The data-file dialog's last filter and patterns, and the last count of
    // records made without data (0 none), kept for the program's run.
    int m_DataFilterIndex = 0;
    CString m_DataFilePattern = u"*.*";
    CString m_PdfDataPattern = u"*.pdf";
    int32_t m_NoDataRecords = 0;
    CString m_CurrentFontName;
    int32_t m_CurrentFontSize = 1200;  // hundredths of a point
    bool m_CurrentBold = false;
    bool m_CurrentItalic = false;
    // The ribbon's text effects, for new texts and the font commands.
    bool m_CurrentUnderline = false;
    bool m_CurrentReverse = false;     // reverse background
    bool m_CurrentMirror = false;
    bool m_CurrentSubscript = false;
    bool m_CurrentSuperscript = false;
    bool m_FreezeLists = false;
    // Set while a form is written (activating a view then skips its refresh),
    // and when the design was opened read-only.
    bool m_Busy = false;
    bool m_ReadOnlyDesign = false;
    bool m_ShowAllFields = false;
    int32_t m_DataEncoding = 0;
    bool m_ShowDataEncoding = false;
    bool m_Closing = false;

    // --- The names of the document's graphic names, in list order; left
    // alone during an output run.
    CStringArray m_DocNameList;
    bool m_DocNameListBuilt = false;

    // --- The font code's lists: scalable printer faces (sorted by name), the
    // program's PostScript font map, the system font names and the device fonts.
    OCArray<scaled_font_spec_record> m_ScaledFonts;
    OCArray<PostScript_map_record>& m_PostScriptMap;
    bool m_PostScriptTableChanged = false;
    bool m_AliasLimitReported = false;  // 5058 is shown once per run
    CString m_LastOrientedFontName;     // the last name given another orientation
    // Index of the name, else ~insertion position (-1 for an empty table).
    int FindScaledFontSpec(std::u16string_view name) const;
    // With hint 0 an entry already present keeps its place; otherwise the
    // entry goes in at its sorted place, starting from ~hint.
    int InsertScaledFontSpec(const scaled_font_spec_record& entry, int hint);
    std::vector<SystemFontNames>& m_SystemFontNames;
    DeviceFontList& m_DeviceFonts;
    // The font catalogue, the installed font files, the TrueType table and
    // the PDF font map (fonts/FrameFontTables.h).
    FrameFontTables& m_FontTables;
    // The date pair new documents are stamped with (year, day of the year).
    // Stays 0: new documents are stamped with no date.
    int32_t m_StampDate[2] = {};

    // --- The job and project the program works on
    // The job window: the open job's tree of forms, where it stands in it,
    // its flags and snapshots; job mode while it holds a job.
    JobWindowState& m_JobWindow;
    bool m_ProjectOpen = false;
    CString m_ProjectName;
    // The job: handed to the next document that needs one (the flag clears
    // then). The workspace owns every job it made; documents point at them.
    CVplJob* m_VplJob = nullptr;
    bool m_OwnsVplJob = false;
    std::vector<std::shared_ptr<CVplJob>> m_AllJobs;
    bool m_JobModified = false;
    bool m_LoadingJob = false;
    // The design document the job's walk works with.
    CDravikDoc* m_CurrentDocument = nullptr;
    bool m_PageFollowsRecord = false;
    bool m_ActivePageOption = false;
    int32_t m_JobPageCounter = 0;
    int16_t m_RecordKey16 = 0;
    int32_t m_RecordKey = 0;
    // The page size of the form whose data the program shows (internal units).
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
    // The missing-resources pass: checked once per load, declined by the user.
    bool m_MissingResourcesChecked = false;
    bool m_MissingResourcesDeclined = false;
    bool m_SubstitutionApplied = false;
    // The job's form names, its first form first; U+FFFE marks a blank entry.
    CStringArray m_JobFormNames;
    // The printer queues raw copies go to; CUPS when none is set.
    std::unique_ptr<platform::PrintSpoolerPort> m_PrintSpooler;
    // The queue a resource set's PRINTER ... DEVICE selected; empty: none.
    CString m_PrinterQueue;
    // Two state words of the frame: while both are non-zero the views draw
    // no selection feedback and refuse editing.
    uint32_t m_FeedbackStateWords[2] = {0, 0};
    // Files imported for missing images: (missing name, imported path). A
    // design read resolves those names through it; closing a form empties it.
    std::vector<std::pair<CString, CString>> m_ImportedImageNames;

    // --- Set once at start-up: the formula language's reference time, and
    // the display names of the PostScript font table the default resource
    // set does not know (each once).
    int64_t m_FormulaReferenceTime = 0;
    CStringArray m_MissingFontNames;

private:
    WindowRequests headless_;
    WindowRequests* windows_ = &headless_;
    int runErrorCount_ = 0;
    uint64_t runErrorsHandedOver_ = 0;
    CStringArray runErrors_;
    RunErrorSink* runErrorSink_ = nullptr;

    // Document records: spare ones (used last-in first-out), every record the
    // pool constructed (the owner), the table of open documents and the list
    // of open documents.
    std::vector<OrvexDoc_struct*> m_OrvexDocPool;
    std::vector<std::unique_ptr<OrvexDoc_struct>> m_AllOrvexDocs;
    OCArray<OrvexDocument> m_OpenRecords;
    std::vector<CDravikDoc*> m_OpenDocuments;
    int32_t m_NextRecordKey = 0;
    size_t m_ConstructedRecords = 0;

public:
    // --- Whether the current font's family lacks a bold or an italic face
    // (set when the current font changes): applying a font then keeps such a
    // style of the object's own font only when the family has it.
    bool m_FamilyLacksBold = false;
    bool m_FamilyLacksItalic = false;
};

// The registered workspace, or null when none is.
Workspace* GetWorkspace();
// The main frame registers the program's workspace; tests register their own.
void SetWorkspace(Workspace* workspace);
