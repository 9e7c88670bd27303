#pragma once

// One output run over one design document: set-up (options, snapshot,
// range, imposition, the first output document), the record and page loop
// (records through the imposition cells, each up composed, pages added,
// splits saved, progress and Cancel), and finishing (the last part saved,
// results shown, the viewer started) with the clean-up that puts the
// document and the frame back as they were.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/CVplJob.h"
#include "model/DocumentCopies.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/run/BannerPages.h"
#include "pdf/run/CPDFCreationParameters.h"
#include "pdf/run/FormObjectSets.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/JobCompletion.h"
#include "pdf/run/JobFormComposition.h"
#include "pdf/run/PlannedUp.h"
#include "pdf/run/RecordLoopTests.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// The leading decimal number of a count the options hold as text; 0 when
// there is none.
int32_t LeadingDecimalCount(std::u16string_view text);

class CDravikDoc;
class CFormDataBox;
class CPDFGenerator;
class CView;
class CVplJob;
class DocumentRecord;
class MergedRecord;
class UpFields;
class UpRecordTaker;
class UpBoxLayout;
struct UpBoxTarget;
class ImpositionCells;
class OutputRunState;
class RecordAdvance;
class SheetComposers;
class UpFields;
class WriterThreadCalls;
struct DataFileState;
struct RecordAdvanceSettings;
class RunJobActions;
class RunErrorReporter;
class RunProgress;
class Workspace;
struct _form_record;
struct var_condition;

// The record range of a run: kind 0 all records, 1 selected output pages,
// 2 selected records; the start counted from 0, the end exclusive for
// records and inclusive for pages.
struct OutputRunRange {
    int32_t kind = 0;
    int32_t start = 0;
    int32_t end = kNoRangeEnd;
    bool startSkips = false;
};

// The range the frame's settings give: a start below 1 counts as 1, an end
// before the start as the start.
OutputRunRange RunRangeFromSettings(int32_t kind, uint32_t typedStart, uint32_t typedEnd);

// The output name split for the run: without its folder when that is the
// document's output folder; empty base names come from the file name.
struct OutputRunNames {
    CString stored;     // what the frame keeps as the output file name
    CString folder;     // ends with a separator; empty for a bare name
    CString baseName;   // file name without folder and extension
    bool hasFields = false;  // "$$" references: named per part
};
OutputRunNames SplitRunOutputName(const CString& outputName, const CString& documentOutputFolder);

class OutputRunDriver {
public:
    OutputRunDriver(CPDFGenerator& generator, Workspace& frame, CVplJob& job, CDravikDoc& doc, CView* view);
    ~OutputRunDriver();
    OutputRunDriver(const OutputRunDriver&) = delete;
    OutputRunDriver& operator=(const OutputRunDriver&) = delete;

    // The whole run; false only when it could not begin.
    bool Run(const CString& outputName);

private:
    // Set-up
    bool TakeSnapshot();
    void RestoreSnapshot();
    bool AskToSaveModifiedForms();
    void ReopenRunData(const CString& name);
    void AskToShowBackgroundPlane();
    void RestoreDocumentData();
    void TakeOptions();
    bool PaperDefined() const;
    void TakeOutputSizes();
    // The sheet's exact size from the job's record: its paper when that
    // agrees with its dots, else the dots.
    int32_t JobSheetSide(const value_unit& paper, uint16_t dots) const;
    void StartFirstDocument();
    void LoadFormForPages();
    bool LoadMergeStands(const CFormDataBox& box) const;
    bool TakeLoadMerge(CFormDataBox& box, MergedRecord& merged) const;
    // The data boxes of the up's list merged with the record into `merged`,
    // the up's own runs.
    void MergeUp(OCArray<s_FormArrayElements>& order, MergedRecord& merged);
    void ReportMissingRunData();
    // `limit`: the records that make the stack's lines, 0 for all.
    void TakeLineStacking(bool stackDown, RecordAdvanceSettings& advance, int32_t limit = 0);
    // A background's captured pages, before the first up: the lines of the
    // stack are worked out again with its page count as the limit.
    void RetakeLineStacking(int32_t pageCount);
    void AddBlankBack();
    void PrepareJobActions();

    // Data repeat, PDF pages as data and banner pages (OutputRunDataPages.cpp)
    // The job's data repeat: copies of each record in the loop, or, for a
    // whole-list repeat or a worked-out stack, the record order rebuilt.
    void TakeDataRepeat();
    void RestoreRecordOrder();
    void TakeReverseOrder();
    // The job's PDF pages, captured into the current output document; the
    // first load gives the run its records.
    void LoadDataPages(bool takeRecordCount);
    // At the up's exact place (internal units).
    void DrawDataPage(int32_t record, int32_t placeX, int32_t placeY);
    // The banner forms and the slip sheet, loaded with the job's forms.
    bool LoadBannerForms();
    void ComposeBannerPages();

    // What would make the whole run fail, found before it composes: an
    // output folder that takes no file, a data file that cannot be read.
    bool OutputFolderReady();
    bool RunDataReadable();

    // The job's forms (OutputRunJobForms.cpp)
    bool ComposeJobForms();
    // The form the job shows now becomes the one its pages are composed of.
    void ShowJobForm(const _form_record& form);
    void LoadJobFormForPages(int index);
    void EndJobFormRun();
    // Each form with a document of its own reads its data through its own
    // field list: the job's records, or the file the form names when the
    // job leaves it its own (OutputRunFormData.cpp).
    void PrepareJobFormData();
    // The record reader follows the form being composed.
    void ReadFormData();

    // The record and page loop
    void RecordLoop();
    // The records read ahead of the walk on a thread of their own, from
    // the loop's first record; the data state they are read for, or none.
    DataFileState* StartRecordReadAhead();
    bool RecordsRemain() const;
    int32_t CellRecord() const;
    bool CellHasRecord() const;
    void ProduceSheet();
    // The up at its exact place (internal units): composed from its origin
    // in whole dots, moved by the rest. `sheetMarks`: the up's stamp, sheet
    // label and crop marks go on the sheet with it (not when it is composed
    // on a page to be captured). `composed` runs once the up's objects are
    // drawn, still from the up's record.
    void ComposeUp(int32_t record, int32_t placeX, int32_t placeY, bool sheetMarks = true,
                   const std::function<void()>& composed = {});
    // The record of the up to be composed read, unless it is read already.
    void ReadUpRecord(int32_t record);
    // Whether the cell's up waits to be drawn with the rest of its sheet.
    bool UpDrawnWithSheet(bool turned);
    void PlanSheetUp(int32_t record, int32_t placeX, int32_t placeY);
    // The sheet's new page, added with its ups.
    void AddSheetPage();
    // The sheet's waiting page and ups drawn, in the order they were placed,
    // after every sheet handed to the workers: what is drawn next follows.
    void DrawSheetPlan();
    // The sheet's plan composed on the workers, when there are any.
    void EndSheetPlan();
    void StartSheetComposers(WriterThreadCalls* writer);
    // The ups' drawers merge and lay out their data boxes where the walk
    // may leave them (`DrawerMayMergeBoxes`); the walk then only reads.
    void StartDrawerMerge();
    // The walk merges again, its boxes as the last up drawn left them.
    void EndDrawerMerge();
    // The up's boxes start from what the record's load merged, the up's
    // list merged into them unless `merges` is false (past the run's limit).
    void MergeUpFromWalk(PlannedUp& planned, bool merges);
    // The up is drawn over the form's captured static content.
    bool UpStaticCaptured() const;
    // The data boxes of an up's list and the walk's boxes whose load merge
    // each shows.
    std::vector<UpBoxTarget> UpBoxTargets(const OCArray<s_FormArrayElements>& order) const;
    // After a sheet: its successors are planned, on workers where they can
    // be, unless drawing changed what the walk reads.
    void UpdateSheetPlanning(WriterThreadCalls* writer);
    // What drawing the up changed that the walk sees, made on the walk.
    void TakeUpBack(PlannedUp& up);
    // The same for a sheet's ups, in their order.
    void TakeSheetBack(SheetPlan& plan);
    // The sizes the up's drawer laid the boxes out at, for the next up
    // drawn on this thread.
    void CarryBoxLayout(const PlannedUp& up);
    void TakeUpEffects(PlannedUp& up);
    // The form being composed has a PDF of its own behind its ups; asked
    // for every up, looked up again only when the form or its name changes.
    bool FormHasPdfBackground();
    // The document's file-name part, found again only when its path changes.
    const CString& DocumentFileName();
    // The walk's part of composing an up: its place and run values, its data
    // boxes merged, its record taken; drawing it needs nothing more.
    void PlanUp(PlannedUp& planned, int32_t record, int32_t placeX, int32_t placeY, bool sheetMarks);
    // The ups of a sheet drawn and taken back, kept to be taken again.
    void KeepSpareUps(SheetPlan& plan);
    // The sheet planned so far, its ups those planned; the walk begins the
    // next plan.
    SheetPlan TakeSheetPlan();
    // What is drawn from here on belongs to the up at this exact place.
    void PlaceUpOrigin(int32_t placeX, int32_t placeY);
    // The up composed upright on a page of its own and captured; the sheet
    // page is selected again and `place` given the captured page's number,
    // still within the up's drawing from its record.
    void CaptureUpOnOwnPage(int32_t record, const std::function<void(int32_t captured)>& place);
    // A free position turned by quarter turns: the up turned by `angle`
    // degrees with its corner at the position (internal units).
    void ComposeTurnedUp(int32_t record, int32_t sheetX, int32_t sheetY, int32_t angle);
    // A form turned upside down: composed upright on a page of its own,
    // captured and placed turned by a half turn at the cell (internal units).
    void ComposeHalfTurnedUp(int32_t record, int32_t placeX, int32_t placeY);
    // The run values the page services read for the up being composed: the
    // form's orientation, the grid place, the up's turn and the sheet number.
    void TakeUpRunValues();
    void DrawUpSheetMarks(bool cropMarks);
    void StepCell(bool& sheetComplete);
    // The record's fields loaded for composing or testing it.
    void ReadRecord(int32_t record);
    // The output page the run stands on: the run's errors name it, and the
    // generator's drawing errors too.
    void SetRunPage(uint32_t page);
    bool SplitDue(int32_t recordAtSheetStart);

    // A form whose background is an existing PDF (OutputRunPdfBackground.cpp):
    // the file's pages copied in place of the form's page, the records
    // composed over the first page of each cycle. False when the form has
    // no such background or nothing was copied.
    bool ProducePdfBackgroundPages();
    // The same background behind an up of an imposed sheet: the file's
    // pages in turn, one to an up.
    void DrawPdfBackgroundUp(int32_t placeX, int32_t placeY);
    // The pages per cycle over which the current form is composed on a PDF
    // a job action inserts; none when the form gives no ":n".
    std::optional<int32_t> InsertedPdfCycle();
    // The run's form record with its FORMS entry: the job's current form,
    // or the one form of a job that runs as its document alone.
    const _form_record* CurrentJobFormRecord();

    // Duplex sheets of a job's forms (OutputRunDuplexSides.cpp): the
    // records of a front, each walked through its forms, a record's pages
    // alternating front and back at the same cell.
    void PlaceDuplexSides();
    void ProduceDuplexSides();
    void WalkRecordSides(int cell, int32_t record, int32_t nextRecord);
    // Selects the page of a side of the sheets being made, adding the
    // sides up to it; false when the side lies outside the page range.
    bool SelectSide(int side);
    // The walk's record advance: the record's pages are done and the walk
    // goes on with the next cell's record.
    bool EndRecordSides(bool advance);
    int32_t WalkPageCount() const;
    void AddWalkBlankPage();
    // The parsed split condition is true for the record the next sheet
    // begins with; the record composed last is loaded again afterwards,
    // for the part's name.
    bool SplitConditionHolds();
    void ShowProgress();
    bool AskCancel();

    // Finishing
    void SavePart();
    bool SaveWithRetry(CString& name);
    CString PartName();
    CString FinalName();
    void Finish();
    // The parts once more as one file under the output name.
    void WriteWholeFile(const CString& lastPart);
    void ShowResults(const CString& fileName);
    // The run's errors so far to the window that lists them, before the
    // result box that closes the run.
    void ShowErrorsSoFar();
    void CleanUp();
    CString MergeName(const CString& name);
    void ReportRunError(const CString& text);

    CPDFGenerator& generator_;
    // The run's document as the form being composed when no job form is
    // current (a document that runs as a job of its own).
    std::unique_ptr<_form_record> documentForm_;
    CString fileNamePath_;  // the path `fileName_` was found in
    CString fileName_;
    const _form_record* backgroundForm_ = nullptr;  // what FormHasPdfBackground last looked at
    CString backgroundName_;
    bool hasBackground_ = false;
    Workspace& frame_;
    CVplJob& job_;
    CDravikDoc& doc_;
    CView* view_;
    OutputRunState* state_ = nullptr;
    CPDFCreationParameters options_;
    // The job's completion conditions, when its completion action is one.
    std::unique_ptr<CompletionConditionList> completionConditions_;
    // The split condition, when the run splits by one and it parsed.
    std::unique_ptr<OCArray<var_condition>> splitCondition_;

    std::unique_ptr<RunErrorReporter> reporter_;
    OrvexDoc_struct* snapshot_ = nullptr;
    // What the document's data boxes showed in the window, shown again
    // once the snapshot is given back.
    ShownInOrder windowShown_;
    bool docModified_ = false;
    int32_t savedRecord_ = 0;
    // The errors the window has listed already.
    size_t errorsShown_ = 0;
    // The document's data file while another is read for the run, and the
    // job's page source while the run takes a PDF's pages as its data.
    std::optional<CString> reopenedDataFile_;
    struct JobPageSource {
        bool imageData = false;
        CString imageSourceName;
    };
    std::optional<JobPageSource> savedPageSource_;

    OutputRunNames names_;
    CString outputName_;
    OutputRunRange range_;
    int32_t recordCount_ = 0;
    int32_t dataRepeat_ = 1;
    // The record order's rebuild for a whole-list repeat or a worked-out
    // stack: its times (0 none) and kind, for each form's own data too.
    int32_t repeatTimes_ = 0;
    bool repeatWholeList_ = false;
    int32_t stackCount_ = 0;
    bool stackReversed_ = false;
    // The job's stack setting before the run worked out its lines.
    std::optional<int16_t> savedStackSetting_;
    // The record advance's settings and direction of a worked-out stack.
    std::unique_ptr<RecordAdvanceSettings> lineStackSettings_;
    bool lineStackDown_ = false;
    bool imposed_ = false;
    int upsPerSheet_ = 1;
    int32_t sheetWidth_ = 0;   // dots of the output page
    int32_t sheetHeight_ = 0;
    int32_t formWidth_ = 0;
    int32_t formHeight_ = 0;
    // The same exactly, in internal units: pages take these sizes and the
    // ups are laid out from them.
    int32_t sheetWidthExact_ = 0;
    int32_t sheetHeightExact_ = 0;
    int32_t formWidthExact_ = 0;
    int32_t formHeightExact_ = 0;

    OCArray<s_FormArrayElements> pageOrder_;
    std::unique_ptr<IsolatedFormElements> sets_;
    // The record's load has just merged the walk's data boxes for the up
    // being composed: those the load leaves as merged need no second merge.
    bool upMergedByLoad_ = false;
    // That load reported nothing, so a merge of the same box again would not.
    bool loadReportedNothing_ = false;
    // The keys of the data boxes an up's merge fills without reading what
    // they showed (all but formulas), kept for each up.
    std::vector<uint64_t> remergedKeys_;
    std::unique_ptr<DocumentRecord> record_;
    // What ups are drawn over, made from the walk's fields (gone before them).
    std::unique_ptr<UpFields> upFields_;
    bool planningAllowed_ = false;
    bool sheetPlanning_ = false;
    bool drawingChangesWalk_ = false;
    SheetPlan sheetPlan_;
    // The ups of `sheetPlan_` planned so far; those after them are spares of
    // an earlier sheet, taken again in place.
    std::size_t plannedUps_ = 0;
    // The up lists of sheets drawn, each kept whole to be planned into again.
    std::vector<std::vector<PlannedUp>> spareUpLists_;
    // The workers that compose sheets while the walk places the next ones,
    // each drawing over data state of its own (gone after the workers).
    std::vector<std::unique_ptr<UpFields>> workerFields_;
    // While the drawers merge the ups' data boxes: the run's generator's
    // layout, kept at the last up taken back, and each worker's.
    bool drawerMerges_ = false;
    std::unique_ptr<UpBoxLayout> runBoxLayout_;
    std::vector<std::unique_ptr<UpBoxLayout>> workerBoxLayouts_;
    std::unique_ptr<SheetComposers> composers_;
    std::unique_ptr<UpRecordTaker> upTaker_;
    std::unique_ptr<ImpositionCells> cells_;
    std::unique_ptr<RecordAdvance> advance_;
    std::unique_ptr<RunProgress> progress_;
    // In job mode: the job actions that choose each record's forms.
    std::unique_ptr<RunJobActions> jobActions_;
    // The job's forms, loaded once; the run walks them through the job
    // window's state when there are several (or conditions choose them).
    std::vector<ComposedJobForm> jobForms_;
    int currentJobForm_ = 0;
    bool jobFormRun_ = false;
    // An imposed duplex job of forms: each front's records are walked
    // through the job, their pages on the front and back of one or more
    // sheets.
    bool duplexSides_ = false;
    std::array<std::vector<CellPlace>, 2> sidePlaces_;  // front, back
    struct SidePage {
        int32_t page = 0;          // 0: outside the page range
        int32_t runNumber = 0;
        int32_t outputNumber = 0;
    };
    std::vector<SidePage> sides_;
    int32_t sidesFirstNumber_ = 0;
    int32_t sidesFirstOutput_ = 0;
    int32_t selectedSidePage_ = 0;
    int walkSide_ = 0;
    int walkNextStartSide_ = 0;
    bool walkRecordDone_ = true;
    bool walkingSides_ = false;  // a record's walk is under way
    int32_t walkNextRecord_ = 0;
    CVplJob* savedWindowJob_ = nullptr;
    std::function<void(_form_record&)> savedFormLoaded_;
    int16_t savedWindowPlace_[3] = {};
    // The job's sets before the run added the pages its conditions name.
    std::optional<std::vector<JobSet>> savedJobSets_;

    // The record order before a data repeat rebuilt it, put back at the end.
    struct SavedRecordOrder {
        std::vector<uint64_t> starts;
        std::vector<uint32_t> flags;
        int32_t count = 0;
    };
    std::optional<SavedRecordOrder> savedRecordOrder_;
    // PDF pages as data: the job's file, loaded into each output document
    // from the job's settings.
    CString dataPagesFile_;
    // Banner pages: the job's settings, what they ask of the run, and the
    // records of the banner forms the run composed (they are no part of
    // the job's walk).
    BannerSettings bannerSettings_;
    std::unique_ptr<BannerRunSteps> bannerSteps_;
    std::vector<std::unique_ptr<_form_record>> bannerRecords_;

    // Loop state
    bool freshPage_ = true;
    bool partHasPages_ = false;
    bool splitDoneInLastPass_ = false;
    // The last record placed on the sheet ended its set of forms.
    bool sheetEndedSet_ = false;
    bool stopRequested_ = false;
    bool discardOutput_ = false;
    int32_t placed_ = 0;           // records and copies placed so far
    int32_t outputPageNumber_ = 1; // in the current part
    int32_t pageNumber_ = 1;       // of the run
    int32_t partSequence_ = 0;
    int32_t partStartRecord_ = 0;
    int32_t currentRecord_ = 0;
    int32_t lastRecordRead_ = -1;
    int32_t progressPosition_ = 0;
    int64_t startTime_ = 0;
    std::chrono::steady_clock::time_point startClock_;  // the run's time to the millisecond
    int64_t partStartTime_ = 0;
    CString firstPartName_;
    bool stopRun_ = false;
};
