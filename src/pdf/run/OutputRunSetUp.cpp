// Set-up of an output run: the snapshot of the document, the run's options,
// range, stack and sheet, and the first output document.

#include <algorithm>
#include <ctime>
#include <utility>

#include "model/ConditionNotationParser.h"
#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/DataFileOpening.h"
#include "model/FileExceptionMessages.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CFileException.h"
#include "data/DataBoxMerge.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/MergedDataBoxLayout.h"
#include "data/UpFields.h"
#include "data/UpRecord.h"
#include "data/IndexToEndOfData.h"
#include "files/ModifiedPagesSave.h"
#include "files/JobChangedForms.h"
#include "fonts/FrameFontTables.h"
#include "fonts/InstalledType1Fonts.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "core/MilliDotsToDots.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/BookletOutput.h"
#include "model/ShownRuns.h"
#include "pdf/run/DocumentWorkingCopy.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/JobActions.h"
#include "pdf/run/OutputFolders.h"
#include "pdf/run/OutputOrderBuilds.h"
#include "pdf/run/OutputRunActiveScope.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/UpBoxLayout.h"
#include "pdf/run/OutputRunState.h"
#include "pdf/run/RecordAdvance.h"
#include "pdf/run/RunErrorReporter.h"
#include "pdf/run/RunSheetLayout.h"
#include "pdf/run/RunStop.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kPaperUndefined = 18075;
constexpr uint32_t kRunFileNotFound = 61199;
constexpr uint32_t kRunDataFileEmpty = 18034;
constexpr uint32_t kNothingCreated = 15326;
constexpr uint32_t kSetUpProgramTitle = 57344;
constexpr uint32_t kShowBackgroundPlaneQuestion = 15517;
// Preference bits the run's text settings take: option word 2 bits 8
// ("Enable TrueType Kerning") and 20 ("Use Alt QRCode Encoder"), word 3
// bit 11 ("Font Based Barcodes").
constexpr uint32_t kRunSetUpKerningBit = 1u << 8;
constexpr uint32_t kRunSetUpAltQRCodeBit = 1u << 20;
constexpr uint32_t kRunSetUpFontBarcodesBit = 1u << 11;

// What the run finds before it composes belongs to no page or record;
// a stop at the report leaves the run's errors as they were.
class RunErrorsOfNoRecord {
public:
    explicit RunErrorsOfNoRecord(Workspace& frame) : frame_(frame), saved_(frame.RunNoPrefix)
    {
        frame.RunNoPrefix = true;
    }
    ~RunErrorsOfNoRecord() { frame_.RunNoPrefix = saved_; }
    RunErrorsOfNoRecord(const RunErrorsOfNoRecord&) = delete;
    RunErrorsOfNoRecord& operator=(const RunErrorsOfNoRecord&) = delete;

private:
    Workspace& frame_;
    const bool saved_;
};

}  // namespace

int32_t LeadingDecimalCount(std::u16string_view text)
{
    int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

OutputRunRange RunRangeFromSettings(int32_t kind, uint32_t typedStart, uint32_t typedEnd)
{
    OutputRunRange range;
    range.kind = kind;
    if (kind == 0)
        return range;
    const int64_t start = std::max<int64_t>(1, typedStart);
    range.start = static_cast<int32_t>(std::min<int64_t>(start - 1, kNoRangeEnd));
    range.startSkips = range.start >= 1;
    range.end = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(typedEnd, start), kNoRangeEnd));
    return range;
}

OutputRunNames SplitRunOutputName(const CString& outputName, const CString& documentOutputFolder)
{
    OutputRunNames names;
    const PathParts parts = SplitPath(outputName);
    names.folder = parts.folder;
    const bool inOutputFolder =
        !parts.folder.empty() && platform::CompareNoCase(parts.folder, documentOutputFolder) == 0;
    names.stored = inOutputFolder ? parts.name : outputName;
    const size_t dot = parts.name.rfind(u'.');
    names.baseName = dot == CString::npos ? parts.name : parts.name.substr(0, dot);
    names.hasFields = outputName.find(u"$$") != CString::npos;
    return names;
}

OutputRunDriver::OutputRunDriver(CPDFGenerator& generator, Workspace& frame, CVplJob& job, CDravikDoc& doc,
                                 CView* view)
    : generator_(generator), frame_(frame), job_(job), doc_(doc), view_(view)
{
}

OutputRunDriver::~OutputRunDriver()
{
    if (reporter_ && generator_.drawingErrors == reporter_.get())
        generator_.drawingErrors = nullptr;
}

bool OutputRunDriver::Run(const CString& outputName)
{
    if (!TakeSnapshot())
        return false;
    if (!AskToSaveModifiedForms())
        return false;
    state_ = &generator_.OutputRun();
    SetRunPage(1);
    frame_.RunErrorLog().clear();
    frame_.SetRunErrorCount(0);
    frame_.RunFilesWritten.clear();
    const OutputRunActiveScope active(frame_);
    frame_.m_DataState.runDataEnded = false;
    reporter_ = std::make_unique<RunErrorReporter>(frame_);
    generator_.drawingErrors = reporter_.get();
    generator_.drawnUp = {frame_.RunPageNumber, frame_.m_DataRun.currentRecord};
    // Read again for every run: the user may have edited either file.
    OutputFontTables fonts = PrepareOutputFontTables(frame_, doc_);
    generator_.textRun.trueTypeTable = std::move(fonts.trueTypeTable);
    generator_.textRun.pdfFontMap = std::move(fonts.pdfFontMap);
    generator_.textRun.findInstalledType1Font = [this](int number, Type1FontFiles& files, CStringArray&) {
        const std::optional<InstalledType1Files> found = FindInstalledType1Font(doc_, frame_.m_PostScriptMap, number);
        if (!found)
            return false;
        files.outlinePath = found->outlinePath;
        files.metricsPath = found->metricsPath;
        return true;
    };
    outputName_ = outputName;
    names_ = SplitRunOutputName(outputName, GetOutputFolder(doc_));
    generator_.BaseName = names_.baseName;
    TakeOptions();
    // The outer jump point: a stop during set-up or finishing leads straight
    // to the clean-up.
    try {
        if (!ComposeJobForms()) {
            // A form of the job is missing or damaged: nothing is made.
        } else if (!OutputFolderReady() || !RunDataReadable()) {
            // Found before any composing: no time goes into pages that
            // could not be saved or would print the data wrongly.
        } else if (imposed_ && !PaperDefined()) {
            ReportRunError(platform::LoadString(kPaperUndefined));
        } else if ((range_.end >= 0 && range_.end <= range_.start) || (!options_.NoData && recordCount_ == 0)) {
            // An empty range, or data that gives no record: nothing to make.
            ReportMissingRunData();
            StartFirstDocument();
            ShowOkBox(platform::LoadString(kNothingCreated), platform::LoadString(kSetUpProgramTitle),
                      platform::MessageIcon::Information);
        } else {
            StartFirstDocument();
            RecordLoop();
            if (!discardOutput_)
                Finish();
        }
    } catch (const RunStop&) {
    }
    CleanUp();
    return true;
}

// Unattended, a failed save is given up, not retried: a folder that takes
// no file ends the run before it composes. A person is asked at the save,
// and may retry or choose another file.
bool OutputRunDriver::OutputFolderReady()
{
    if (platform::PersonAnswers())
        return true;
    const RunErrorsOfNoRecord noRecord(frame_);
    return OutputFolderTakesFiles(outputName_, [this](const CString& text) { ReportRunError(text); });
}

// A Unicode data file without its working copy would be read byte by byte:
// every field a jumble of its bytes.
bool OutputRunDriver::RunDataReadable()
{
    const CString& refusal = frame_.m_DataState.workingCopyRefusal;
    if (options_.NoData || job_.imageData || refusal.empty())
        return true;
    const RunErrorsOfNoRecord noRecord(frame_);
    ReportRunError(refusal);
    return false;
}

bool OutputRunDriver::TakeSnapshot()
{
    snapshot_ = frame_.AllocateOrvexDoc();
    if (snapshot_ == nullptr)
        return false;
    CopyDocumentRecord(*snapshot_, doc_);
    windowShown_ = TakeShownInOrder(doc_);
    docModified_ = doc_.IsModified();
    savedRecord_ = frame_.m_DataRun.currentRecord;
    return true;
}

// Changed forms are offered for saving before the run reads them from disk;
// closing the question ends the run with the document as it was. A changed
// job is saved as the job the user has open: under the PDF's name it would
// be a copy that the next open of the job never sees.
bool OutputRunDriver::AskToSaveModifiedForms()
{
    const CString jobName = JobChangedInOpenForms(doc_, frame_) ? job_.name : CString();
    bool saved = false;
    if (!SaveModifiedPages(doc_, frame_, jobName, false, saved, 0)) {
        RestoreSnapshot();
        doc_.SetModifiedFlag(docModified_);
        return false;
    }
    docModified_ = doc_.IsModified();
    // The run ends by restoring its snapshot: a job the question wrote stays
    // unmarked there, and one the user discarded stays marked for the close.
    snapshot_->JobChanged = doc_.JobChanged;
    return true;
}

void OutputRunDriver::TakeOptions()
{
    RunDataFile data;
    data.documentDataFile = doc_.DataSettings.dataFileName;
    data.documentRecordCount = doc_.DataState.recordCount;
    data.noDataDefault = generator_.noDataDefault;
    FillPdfRunOptions(options_, job_, frame_, data, doc_);
    const CString folder = names_.folder.empty() ? GetOutputFolder(doc_) : names_.folder;
    state_->ApplyOptions(options_, folder, names_.baseName);
    AskToShowBackgroundPlane();
    generator_.Job = &job_;
    generator_.PdfQuality = options_.PDFQuality;
    generator_.countResourceUses = options_.CreateUsageReport;
    generator_.AlsoWholeFile = options_.AlsoCreateNonSplitPDF && options_.SplitMode != kSplitNever;
    generator_.separationName = job_.options.fifthColour;
    if (generator_.separationName.empty())
        generator_.separationName = CString(frame_.m_Preferences.Pdf5thColorName);
    if (generator_.separationName.empty())
        generator_.separationName = u"Clear";
    generator_.separationSuppress = options_.Suppress5th6thColor;
    const auto& words = frame_.m_Preferences.OptionWords;
    generator_.textRun.kerningEnabled = (words[2] & kRunSetUpKerningBit) != 0;
    generator_.textRun.altQRCodeEncoder = (words[2] & kRunSetUpAltQRCodeBit) != 0;
    generator_.textRun.fontBasedBarcodes = (words[3] & kRunSetUpFontBarcodesBit) != 0;
    generator_.textRun.defaultFontName = frame_.m_PdfDefaultFont;
    generator_.textRun.defaultCodePage = static_cast<uint32_t>(frame_.m_PdfDefaultCodePage);
    frame_.RunAskOnError = options_.StopIfErrorOccurs;
    generator_.existingPdfRun.continuePastMissingFiles = job_.options.goMissing;
    if (options_.CompletionAction == kActionConditionally)
        ParseCompletionConditions(&doc_, options_.CompletionCondition, completionConditions_);
    splitCondition_.reset();
    if (options_.SplitMode == kSplitCondition) {
        // An invalid condition splits nothing.
        bool plus = false;
        if (!ParseVarConditions(&doc_, options_.SplitCondition, splitCondition_, plus) || !splitCondition_ ||
            splitCondition_->GetSize() == 0)
            splitCondition_.reset();
    }

    if (data.changed && !options_.NoData)
        ReopenRunData(options_.DataFileName);
    // Opening the data indexed only its first step of records; the run
    // counts them all.
    if (!options_.NoData)
        IndexToEndOfData(frame_.m_DataState, doc_.DataState);
    recordCount_ = options_.NoData ? std::max(1, LeadingDecimalCount(options_.NoDataRecordCount))
                                   : std::max(0, doc_.DataState.recordCount);
    range_ = RunRangeFromSettings(frame_.PageRangeKind, frame_.RecordRangeStart, frame_.RecordRangeEnd);
    if (options_.NoData && range_.end != kNoRangeEnd && range_.end > recordCount_) {
        recordCount_ = range_.end;
        range_.end = kNoRangeEnd;
    }
    TakeReverseOrder();
    TakeDataRepeat();
    stackCount_ = job_.stackSetting < 0 ? -job_.stackSetting : job_.stackSetting;
    stackReversed_ = job_.stackSetting < 0;
    if (stackCount_ >= 2 && dataRepeat_ >= 2)
        stackCount_ = 1;
    imposed_ = job_.multiUp;
}

// Background images drawn in the view's hidden background plane would be
// missing from the PDF: the user may show the plane for the run and after.
void OutputRunDriver::AskToShowBackgroundPlane()
{
    if (!generator_.viewPlanes || (*generator_.viewPlanes & kObjectSetBackgroundPlane) != 0)
        return;
    if (AskYesNo(platform::LoadString(kShowBackgroundPlaneQuestion), CString(), platform::MessageIcon::Question))
        *generator_.viewPlanes |= kObjectSetBackgroundPlane;
}

// Another data file chosen for the run is read in place of the document's;
// a PDF becomes the pages used as data instead. The document and the job
// get their own back when the run ends: the user saves them as they were.
void OutputRunDriver::ReopenRunData(const CString& name)
{
    if (!savedPageSource_)
        savedPageSource_ = JobPageSource{job_.imageData, job_.imageSourceName};
    const auto extension = FindFileExtension(name);
    if (extension && platform::CompareNoCase(extension->extension, u"pdf") == 0) {
        job_.imageSourceName = name;
        job_.imageData = true;
        return;
    }
    job_.imageData = false;
    if (!reopenedDataFile_)
        reopenedDataFile_ = doc_.DataSettings.dataFileName;
    doc_.DataSettings.dataFileName = name;
    doc_.RebindDataAfterLoad(frame_);
}

void OutputRunDriver::RestoreDocumentData()
{
    if (savedPageSource_) {
        job_.imageData = savedPageSource_->imageData;
        job_.imageSourceName = savedPageSource_->imageSourceName;
        savedPageSource_.reset();
    }
    if (!reopenedDataFile_)
        return;
    doc_.DataSettings.dataFileName = *reopenedDataFile_;
    reopenedDataFile_.reset();
    doc_.RebindDataAfterLoad(frame_);
}

bool OutputRunDriver::PaperDefined() const
{
    constexpr uint32_t kPaperBits = MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven;
    return (job_.pageSetup.flags & kPaperBits) != 0;
}

int32_t OutputRunDriver::JobSheetSide(const value_unit& paper, uint16_t dots) const
{
    const int32_t exact = ResolveValueUnit(doc_, paper);
    return exact > 0 && MilliDotsToDots(exact) == dots ? exact : Length::FromDots(dots).MilliDots();
}

void OutputRunDriver::TakeOutputSizes()
{
    CPDFGenerator::GetPageSizeDots(doc_, nullptr, formWidth_, formHeight_);
    CPDFGenerator::GetPageSizeExact(doc_, nullptr, formWidthExact_, formHeightExact_);
    sheetWidthExact_ = formWidthExact_;
    sheetHeightExact_ = formHeightExact_;
    if (imposed_) {
        const MultiUpSettings_record& sheet = job_.pageSetup;
        if (sheet.pageWidthDots != 0 && sheet.pageHeightDots != 0) {
            sheetWidthExact_ = JobSheetSide(sheet.pageWidth, sheet.pageWidthDots);
            sheetHeightExact_ = JobSheetSide(sheet.pageHeight, sheet.pageHeightDots);
        } else if (job_.paperWidth > 0 && job_.paperHeight > 0) {
            sheetWidthExact_ = job_.paperWidth;
            sheetHeightExact_ = job_.paperHeight;
        }
    }
    sheetWidth_ = MilliDotsToDots(sheetWidthExact_);
    sheetHeight_ = MilliDotsToDots(sheetHeightExact_);
}

void OutputRunDriver::StartFirstDocument()
{
    TakeOutputSizes();
    CellSheetLayout layout;
    layout.columns = std::max<int16_t>(1, job_.columns);
    layout.rows = std::max<int16_t>(1, job_.rows);
    layout.duplexMode = job_.duplex;
    layout.zSortStack = stackCount_ >= 2;
    layout.sheetWidth = sheetWidthExact_;
    layout.sheetHeight = sheetHeightExact_;
    layout.pageWidth = formWidthExact_;
    layout.pageHeight = formHeightExact_;
    if (imposed_) {
        TakeJobCellOrder(job_, layout);
        TakeJobSheetMargins(job_, layout);
    }
    TakeJobSheetValues(job_, generator_.job);
    cells_ = std::make_unique<ImpositionCells>(layout);
    upsPerSheet_ = imposed_ ? cells_->UpsPerSheet() : 1;
    cells_->PlaceCell(false, false);

    generator_.workingDocument = &doc_;
    generator_.runJobForms.clear();
    if (jobForms_.empty())
        generator_.runJobForms = {{snapshot_, doc_.DocumentPath}};
    for (const ComposedJobForm& form : jobForms_)
        generator_.runJobForms.push_back({form.record, form.path});
    generator_.mergeOutputName = [this](const CString& name) { return MergeName(name); };
    generator_.run.multiUpOutput = imposed_;
    generator_.run.upsPerSheet = upsPerSheet_;
    generator_.StartNewOutputDocument(CString(), sheetWidthExact_, sheetHeightExact_, true);
    generator_.existingPdfRun.startingPageUsed = false;
    // PDF pages as data go into the output document and give the records.
    LoadDataPages(true);

    RecordAdvanceSettings advance;
    advance.upsPerSheet = upsPerSheet_;
    advance.stackCount = imposed_ && stackCount_ >= 2 ? stackCount_ : 0;
    advance.copies = dataRepeat_;
    advance.recordCount = range_.kind == 2 ? std::min(recordCount_, range_.end) - range_.start : recordCount_;
    advance.twoSided = job_.IsDuplex();
    if (imposed_ && stackReversed_ && !layout.custom) {
        lineStackSettings_ = std::make_unique<RecordAdvanceSettings>(advance);
        lineStackDown_ = layout.columnFirst;
        TakeLineStacking(layout.columnFirst, advance);
    }
    // A duplex job of forms composes whole sides: each front's records are
    // walked through the job's forms, their backs behind them. PDF pages as
    // data bring their backs as records of their own.
    duplexSides_ = imposed_ && job_.IsDuplex() && jobFormRun_ && !job_.imageData;
    advance_ = std::make_unique<RecordAdvance>(advance);
    currentRecord_ = CellRecord();
    const BookletSheet bookletSheet = BookletSheetOf(job_, sheetWidthExact_, sheetHeightExact_);
    if (duplexSides_)
        PlaceDuplexSides();
    generator_.booklet = {options_.BookletImposition, bookletSheet.width, bookletSheet.height, formWidthExact_,
                          formHeightExact_, false};
    startTime_ = static_cast<int64_t>(std::time(nullptr));
    startClock_ = std::chrono::steady_clock::now();
    partStartTime_ = startTime_;
    LoadFormForPages();
}

// Data that could not be found says so in the run log: the run makes no PDF
// without it, and a batch tells why.
void OutputRunDriver::ReportMissingRunData()
{
    if (options_.NoData || recordCount_ != 0 || !doc_.DataState.openedPath.empty())
        return;
    const CString name = frame_.GetDataFileName(doc_, false, SelectDataSource);
    if (name.empty())
        return;
    // No record was read: the message names no page or record, and a file
    // that is there names why it gave none.
    const bool noPrefix = frame_.RunNoPrefix;
    frame_.RunNoPrefix = true;
    const LocatedFile located = LocateDataSource(frame_.m_DataState, doc_.DataState);
    if (located.Missing()) {
        ReportRunError(platform::FormatRuntime(platform::LoadString(kRunFileNotFound), name));
    } else {
        CFile file;
        CFileException error;
        if (!file.Open(located.path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error))
            ShowFileExceptionMessage(&doc_, error, located.path);
        else if (file.GetLength() == 0)
            ReportRunError(platform::FormatRuntime(platform::LoadString(kRunDataFileEmpty), located.path));
    }
    frame_.RunNoPrefix = noPrefix;
}

// The Line method: the lines of a stack are worked out from the records, and
// the job keeps them negated until the run ends.
void OutputRunDriver::TakeLineStacking(bool stackDown, RecordAdvanceSettings& advance, int32_t limit)
{
    StackCountInputs in;
    in.across = std::max<int16_t>(1, job_.columns);
    in.down = std::max<int16_t>(1, job_.rows);
    in.stackDown = stackDown;
    in.imposed = imposed_;
    in.rangeKind = range_.kind;
    in.rangeStart = range_.start;
    in.rangeEnd = range_.end;
    in.records = recordCount_;
    in.limit = limit;
    in.duplex = job_.IsDuplex();
    in.pageConditions = HasFormConditions(job_);
    in.pagesAsRecords = job_.imageData;
    // Every form counts towards the data pages' forms: the job names no
    // cutter-template forms.
    in.twoSidedSource = job_.imageData && job_.IsDuplex() && jobForms_.size() < 3;
    const std::optional<LineStacking> stacking = LineStackingOf(in);
    if (!stacking)
        return;
    if (!savedStackSetting_)
        savedStackSetting_ = job_.stackSetting;
    job_.stackSetting = static_cast<int16_t>(std::max<int32_t>(stacking->jobStackSetting, INT16_MIN));
    advance.lineOrder = true;
    advance.lineLength = stacking->lineLength;
    advance.stackCount = stacking->sheets;
}

void OutputRunDriver::RetakeLineStacking(int32_t pageCount)
{
    // Once an up is placed the records already walked keep their order.
    if (!lineStackSettings_ || placed_ != 0 || pageCount < 1)
        return;
    RecordAdvanceSettings advance = *lineStackSettings_;
    TakeLineStacking(lineStackDown_, advance, pageCount);
    // Stacks of one sheet leave the records in the sheets' own order.
    if (advance.stackCount < 2) {
        advance.lineOrder = false;
        advance.stackCount = 0;
    }
    advance_ = std::make_unique<RecordAdvance>(advance);
    currentRecord_ = CellRecord();
}

// A box the record's load has just merged holds what merging it again
// would give, unless its layout rewrapped its runs (columns), or a formula,
// a condition or line data could come out otherwise on a second evaluation.
bool OutputRunDriver::LoadMergeStands(const CFormDataBox& box) const
{
    if (box.formulaBox || box.conditionalText || box.columnWidthOn || PlacesFieldsByColumn(doc_.DataState))
        return false;
    const std::vector<CFormDataBox*>& loaded = record_->Walk().DataBoxes();
    return std::find(loaded.begin(), loaded.end(), &box) != loaded.end();
}

namespace {

// Merging either box gives the same runs for the same record.
bool OutputRunSameMerge(const CFormDataBox& box, const CFormDataBox& source)
{
    if (box.formulaBox != source.formulaBox || box.conditionalText != source.conditionalText ||
        box.columnWidthOn != source.columnWidthOn || box.lineFitting != source.lineFitting ||
        box.conditionalEmptyLines != source.conditionalEmptyLines || box.rightToLeft != source.rightToLeft)
        return false;
    const OCArray<text_data_record>& design = box.runs;
    const OCArray<text_data_record>& sourceDesign = source.runs;
    if (design.GetSize() != sourceDesign.GetSize())
        return false;
    for (int i = 0; i < design.GetSize(); ++i)
        if (!(design[i] == sourceDesign[i]))
            return false;
    return true;
}

}  // namespace

// An up's copy of a box the record's load has just merged takes the load's
// runs where merging the copy would give the same: the same template and
// settings, and a load that reported nothing (the copy's merge would report
// it again).
bool OutputRunDriver::TakeLoadMerge(CFormDataBox& box, MergedRecord& merged) const
{
    if (LoadMergeStands(box))
        return true;
    const CFormDataBox* source = sets_ ? sets_->SourceOf(box) : nullptr;
    if (source == nullptr || !loadReportedNothing_ || !LoadMergeStands(*source))
        return false;
    if (!OutputRunSameMerge(box, *source))
        return false;
    merged.Show(box, ShownRuns(merged, *source));
    // The copy was last laid out for some other record: it is drawn at the
    // sizes the load's layout gave its source for this one, whatever the
    // walk lays out later.
    const MergedBoxSize* laidOut = record_->Merged().SizeOf(*source);
    merged.KeepSize(box, laidOut != nullptr ? *laidOut : MergedBoxSize::Of(*source));
    return true;
}

std::vector<UpBoxTarget> OutputRunDriver::UpBoxTargets(const OCArray<s_FormArrayElements>& order) const
{
    // As TakeLoadMerge chooses for an up the walk has just loaded.
    const std::vector<CFormDataBox*>& loaded = record_->Walk().DataBoxes();
    std::vector<UpBoxTarget> targets;
    for (int i = 0; i < order.GetSize(); ++i) {
        auto* box = AsDataBox(order[i].object);
        if (box == nullptr)
            continue;
        UpBoxTarget target{box, nullptr};
        if (LoadMergeStands(*box)) {
            target.loadSource = box;
        } else if (const CFormDataBox* source = sets_ ? sets_->SourceOf(*box) : nullptr;
                   source != nullptr && LoadMergeStands(*source) && OutputRunSameMerge(*box, *source)) {
            target.loadSource = *std::find(loaded.begin(), loaded.end(), source);
        }
        targets.push_back(target);
    }
    return targets;
}

void OutputRunDriver::MergeUp(OCArray<s_FormArrayElements>& order, MergedRecord& merged)
{
    const bool loadMerged = std::exchange(upMergedByLoad_, false);
    for (int i = 0; i < order.GetSize(); ++i)
        if (auto* box = AsDataBox(order[i].object))
            if (!loadMerged || !TakeLoadMerge(*box, merged)) {
                MergeDataIntoDataBox(record_->Fields(), record_->Conditions(), merged, *box, false);
                // The record's words wrap in the box's column, as a record load lays them out.
                LayOutMergedDataBox(doc_, merged, *box);
            }
}

void OutputRunDriver::LoadFormForPages()
{
    if (jobActions_ && record_) {
        // A new part of a job's run: the walk through the job goes on with
        // the form it shows.
        LoadJobFormForPages(currentJobForm_);
        return;
    }
    generator_.upFields = nullptr;
    upFields_.reset();
    record_.reset();
    LoadJobFormForPages(currentJobForm_);
    record_ = std::make_unique<DocumentRecord>(doc_, frame_, RecordHolder::Walk);
    ReadFormData();
    generator_.recordFields = &record_->Fields();
    generator_.elementConditions = &record_->Conditions();
    // Ups are drawn over a copy of the walk's data state, never the walk's.
    upFields_ = std::make_unique<UpFields>(record_->Fields(), frame_.m_ConditionState);
    upTaker_ = std::make_unique<UpRecordTaker>();
    generator_.upFields = upFields_.get();
    lastRecordRead_ = -1;
    // The records are composed over the copied pages of a PDF, cycle by
    // cycle, as OutputRunPdfBackground.cpp sets the cycle: a form's own
    // background, or a job action's file when the form gives ":n".
    generator_.existingPdfRun.recomputeStack = [this](int32_t pageCount) { RetakeLineStacking(pageCount); };
    generator_.existingPdfRun.formFileName = CString(FileNamePart(doc_.DocumentPath));
    generator_.existingPdfRun.dataRepeat = dataRepeat_;
    generator_.existingPdfRun.composeFormOverPage = [this](int) {
        // Pages past the last record are copied as they are.
        if (!RecordsRemain())
            return;
        ComposeUp(CellRecord(), 0, 0);
        record_->Walk().StepVariableCounters();
        ++placed_;
        advance_->AdvanceRecordForCell();
        currentRecord_ = CellRecord();
    };
    PrepareJobActions();
}
