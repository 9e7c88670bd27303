// Finishing of an output run: parts saved at splits and at the end, with
// the retry question; the results; the whole-file merge; the viewer; and
// the clean-up that every end of the run reaches.

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "data/DocumentRecord.h"
#include "data/UpFields.h"
#include "data/UpRecord.h"
#include "data/MergeDataFields.h"
#include "data/CVplJob.h"
#include "job/JobChangeMark.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputFolders.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/OutputRunState.h"
#include "pdf/run/RunErrorReporter.h"
#include "pdf/run/RunMessages.h"
#include "platform/files/Path.h"
#include "platform/pdflib/PdfFunctions.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"

namespace {

// Takes the library's result code as its argument; the part save and the whole-file merge ask the
// same question with it.
constexpr uint32_t kSaveFailedRetry = 15325;
constexpr uint32_t kPartNotCreated = 15320;
constexpr uint32_t kFinishProgramTitle = 57344;
constexpr uint32_t kLogFileUpdated = 17062;
constexpr size_t kOutputNameCapacity = 261;
// In this mode no PDF is saved, yet SavePart still counts and logs each part, so the part numbers
// and the split log go on as usual.
constexpr int32_t kNoPdfAttachMode = 2;

SplitLogPart SplitLogPartOf(const CString& path, uint32_t pages, int32_t record, uint32_t sequence)
{
    SplitLogPart part;
    part.outputPath = path;
    part.pageCount = pages;
    part.currentRecord = record;
    part.sequence = sequence;
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        part.writtenAt = *local;
    return part;
}

}  // namespace

void OutputRunDriver::ReportRunError(const CString& text) { frame_.ReportRunError(text); }

// Fields are filled from the record the reader holds at the moment of the call, so the same
// pattern can give another name later in the run. A name without "$$" comes back unchanged, as
// does any name once record_ is gone.
CString OutputRunDriver::MergeName(const CString& name)
{
    if (name.find(u"$$") == CString::npos || !record_)
        return name;
    return MergeDataFieldsIntoText(record_->Fields(), name, kOutputNameCapacity, true, nullptr);
}

// Asks the run state for the next name, so it is called once for each part. With fields, the
// folder is made after merging, because the record's data can change the path.
CString OutputRunDriver::PartName()
{
    if (!names_.hasFields)
        return state_->NextSplitName(outputName_);
    const CString merged = MergeName(outputName_);
    EnsureOutputFolder(merged, [this](const CString& text) { ReportRunError(text); });
    return state_->NextDataDrivenName(merged);
}

// Only a result of 1 counts as saved. The name is passed by reference: when the user picks another
// one, the caller logs and reports that one.
bool OutputRunDriver::SaveWithRetry(CString& name)
{
    for (int attempt = 1;; ++attempt) {
        const int32_t result = generator_.FinishOutputFile(name, progress_.get());
        if (result == 1)
            return true;
        // A cancelled booklet ends the run: nothing more is written.
        if (generator_.booklet.cancelled) {
            // Finish still shows the results when stopRequested_ is set, and they then report the
            // run as cancelled.
            stopRequested_ = true;
            discardOutput_ = true;
            return false;
        }
        // Unattended, the default answer would retry for ever: the part is
        // given up at once.
        if (!platform::PersonAnswers())
            return false;
        // The first failure of a name goes straight to the Yes/No question; from the second on,
        // another name is asked for first. A new name sets attempt to 0, which the loop raises to
        // 1, so it gets a plain first try of its own. Dismissing the name dialog falls through to
        // the question.
        if (attempt >= 2) {
            if (std::optional<CString> chosen = frame_.Windows().AskOutputFileName(name)) {
                name = *chosen;
                attempt = 0;
                continue;
            }
        }
        const int answer = AskWithButtons(platform::FormatRuntime(platform::LoadString(kSaveFailedRetry), result),
                                          CString(), platform::MessageIcon::Question,
                                          {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO);
        if (answer != IDYES)
            return false;
    }
}

// Closes the current part and opens an empty document for the next one. The new document is
// started even when the part was empty or could not be saved, so the pages of one part do not run
// on into the next.
void OutputRunDriver::SavePart()
{
    if (partHasPages_)
        generator_.MarkFinishedPage();
    // Counted while this part's document is still the current one; the log entry below needs the
    // number after the save.
    const int32_t pages = state_->Library().DPLPageCount(state_->Instance());
    CString name = PartName();
    bool saved = false;
    if (partHasPages_ && options_.EmailAttachMode != kNoPdfAttachMode) {
        saved = SaveWithRetry(name);
        // A part given up is left out of the run, never carried into the
        // next part's file.
        if (!saved)
            ReportRunError(platform::FormatRuntime(platform::LoadString(kPartNotCreated), name));
    }
    // A part that failed to save does not raise partSequence_ and is not logged, so the count
    // stands for finished parts.
    if (saved || options_.EmailAttachMode == kNoPdfAttachMode) {
        ++partSequence_;
        if (firstPartName_.empty())
            firstPartName_ = name;
        state_->LogPart(SplitLogPartOf(name, static_cast<uint32_t>(std::max(0, pages)), currentRecord_,
                                       static_cast<uint32_t>(state_->outputDocumentCount)));
        if (options_.SplitMode == kSplitDataRecord)
            partStartRecord_ = currentRecord_;
    }
    // An empty name tells the generator that no file came of this part.
    generator_.StartNewOutputDocument(saved ? name : CString(), sheetWidthExact_, sheetHeightExact_, false);
    generator_.existingPdfRun.startingPageUsed = false;
    // Captured pages belong to the document they were captured in.
    LoadDataPages(false);
    LoadFormForPages();
    // The new document starts with a blank page: the next sheet draws on it instead of adding one.
    // partHasPages_ stays false until then, so an unused document is not saved as a part.
    freshPage_ = true;
    partHasPages_ = false;
    splitDoneInLastPass_ = true;
    outputPageNumber_ = 1;
    SetRunPage(1);
    partStartTime_ = static_cast<int64_t>(std::time(nullptr));
}

// Once the run has split, the last part is named like the ones before it; otherwise the output
// name itself is used.
CString OutputRunDriver::FinalName()
{
    if (partSequence_ > 0)
        return PartName();
    CString name = MergeName(outputName_);
    if (names_.hasFields)
        EnsureOutputFolder(name, [this](const CString& text) { ReportRunError(text); });
    const PathParts parts = SplitPath(name);
    const size_t dot = parts.name.rfind(u'.');
    // The stem is what stands before the last dot: "a.b.pdf" gives "a.b", while ".pdf" has its dot
    // at 0 and gives an empty stem, so the state supplies a name.
    if ((dot == CString::npos ? parts.name : parts.name.substr(0, dot)).empty())
        name = state_->UndefinedName(name, false);
    return name;
}

void OutputRunDriver::Finish()
{
    // The progress window goes first, so the last save runs with a null progress and its questions
    // stand alone.
    progress_.reset();
    CString name = FinalName();
    bool saved = false;
    // The last part is saved by its pages, whatever the split rules did
    // before: a part with pages is never dropped without a word.
    if (partHasPages_ && options_.EmailAttachMode != kNoPdfAttachMode) {
        generator_.MarkFinishedPage();
        const int32_t pages = state_->Library().DPLPageCount(state_->Instance());
        saved = SaveWithRetry(name);
        if (saved) {
            // Raised only if the run had split before: two earlier parts and this one make 3,
            // while an unsplit run stays at 0. That 0 also keeps the whole-file merge below from
            // running for a single file.
            if (partSequence_ > 0)
                ++partSequence_;
            state_->LogPart(SplitLogPartOf(name, static_cast<uint32_t>(std::max(0, pages)), currentRecord_,
                                           static_cast<uint32_t>(state_->outputDocumentCount)));
        } else {
            ReportRunError(platform::FormatRuntime(platform::LoadString(kPartNotCreated), name));
        }
    }
    if (firstPartName_.empty() && saved)
        firstPartName_ = name;
    // A run that saved nothing and was not stopped shows no result box; its errors are listed by
    // CleanUp.
    if (saved || partSequence_ > 0 || stopRequested_)
        ShowResults(name);
    if (generator_.AlsoWholeFile && partSequence_ >= 1)
        WriteWholeFile(saved ? name : CString());
    bool stopViewer = false;
    // Needs the last part to be saved, but opens the first part when there are several.
    if (options_.ViewPDFAfterCreation && saved)
        state_->ViewResult(firstPartName_.empty() ? name : firstPartName_, stopViewer);
    platform::MessageBeep(platform::BeepKind::Information);
}

void OutputRunDriver::WriteWholeFile(const CString& lastPart)
{
    const platform::PdfFunctions& library = state_->Library();
    const int32_t instance = state_->Instance();
    const CString& list = generator_.BaseName;
    // Only the last part is added here; the list under BaseName is taken to hold the earlier ones
    // already.
    if (!lastPart.empty())
        library.DPLAddToFileList(instance, list.c_str(), lastPart.c_str());
    const CString whole = MergeName(outputName_);
    EnsureOutputFolder(whole, [this](const CString& text) { ReportRunError(text); });
    if (library.DPLFileListCount(instance, list.c_str()) < 2) {
        // One part is the whole file.
        std::error_code error;
        // The error_code form reports a failed copy without throwing, so the list is still cleared
        // below. An existing file of that name is replaced.
        std::filesystem::copy_file(platform::ToOsPath(firstPartName_), platform::ToOsPath(whole),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            ReportRunError(platform::FormatRuntime(platform::LoadString(kPartNotCreated), whole));
        else
            frame_.NoteRunFileWritten(whole);
    } else {
        for (;;) {
            const int32_t result = library.DPLMergeFileListFast(instance, list.c_str(), whole.c_str());
            if (result == 1) {
                frame_.NoteRunFileWritten(whole);
                break;
            }
            // Unattended, the answer is No at once, which ends the loop. Unlike a part, the whole
            // file is retried under the same name.
            const int answer = !platform::PersonAnswers() ? IDNO : AskWithButtons(
                platform::FormatRuntime(platform::LoadString(kSaveFailedRetry), result), CString(),
                platform::MessageIcon::Question, {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO);
            if (answer != IDYES) {
                ReportRunError(platform::FormatRuntime(platform::LoadString(kPartNotCreated), whole));
                break;
            }
        }
    }
    // Reached after success and failure alike, so these parts do not turn up in a later merge
    // under the same list name.
    library.DPLClearFileList(instance, list.c_str());
}

void OutputRunDriver::ShowResults(const CString& fileName)
{
    RunResultFacts facts;
    facts.fileName = CString(FileNamePart(fileName));
    facts.filesWritten = partSequence_ > 0 ? static_cast<uint32_t>(partSequence_) : 0;
    facts.timing.start = startTime_;
    facts.now = static_cast<int64_t>(std::time(nullptr));
    facts.cancelled = stopRequested_;
    facts.pagesWritten = state_->saving.pagesTotal;
    // Measured on the steady clock, so a change of the system time during the run does not distort
    // the duration.
    facts.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startClock_).count();
    CString text;
    const bool single = BuildRunResultMessage(facts, text);
    // Errors reach the listener before the result box opens; CleanUp then lists only those that
    // came later.
    ShowErrorsSoFar();
    const CString program = platform::LoadString(kFinishProgramTitle);
    const CString title = single ? program : platform::Format(u"%s - %s", program, facts.fileName);
    ShowOkBox(text, title, platform::MessageIcon::Information);
}

// errorsShown_ is the number of log entries already handed on. With 3 shown and 5 in the log,
// entries 3 and 4 are passed and the count becomes 5; a further call without new errors does
// nothing.
void OutputRunDriver::ShowErrorsSoFar()
{
    const CStringArray& log = frame_.RunErrorLog();
    if (log.size() <= errorsShown_)
        return;
    const CStringArray unseen(log.begin() + static_cast<std::ptrdiff_t>(errorsShown_), log.end());
    errorsShown_ = log.size();
    if (frame_.RunLogListener)
        frame_.RunLogListener(unseen);
}

// The document as it was before the run, and its snapshot given back.
void OutputRunDriver::RestoreSnapshot()
{
    if (!snapshot_)
        return;
    doc_.CopyFromRecord(*snapshot_, false, 0);
    ShowInOrder(doc_, windowShown_);
    windowShown_ = {};
    // A snapshot the frame still has open as a document is left to it; otherwise it is released
    // here. The pointer is cleared either way, so a second call returns at once.
    if (!frame_.IsOrvexDocOpen(snapshot_))
        frame_.ReleaseOrvexDoc(snapshot_);
    snapshot_ = nullptr;
}

// The order matters: the generator's borrowed pointers are cleared before the run's objects are
// released, and the job actions go before record_, because they were built on its walk.
void OutputRunDriver::CleanUp()
{
    progress_.reset();
    generator_.recordFields = nullptr;
    generator_.elementConditions = nullptr;
    generator_.upFields = nullptr;
    jobActions_.reset();
    upFields_.reset();
    upTaker_.reset();
    record_.reset();
    sets_.reset();
    pageOrder_.RemoveAll();
    // Gives the job window and the job's own sets back, so the options stored further down meet
    // the job without the pages added for the run.
    EndJobFormRun();
    RestoreSnapshot();
    RestoreDocumentData();
    RestoreRecordOrder();
    if (savedStackSetting_) {
        job_.stackSetting = *savedStackSetting_;
        savedStackSetting_.reset();
    }
    // Set after the document has been restored, so the restoring itself does not leave it marked
    // as changed. MarkJobChanged comes later, and its mark is not undone here.
    doc_.SetModifiedFlag(docModified_);
    frame_.m_DataRun.currentRecord = savedRecord_;
    generator_.runJobForms.clear();
    generator_.ReleaseFormRecords();
    generator_.workingDocument = nullptr;
    generator_.ClearDocumentLists(true);
    // A job made for this run alone has no file to save.
    if (StorePdfRunOptions(options_, job_, frame_, doc_) && frame_.m_VplJob == &job_)
        MarkJobChanged(doc_);
    if (state_->splitLog && state_->splitLog->Written())
        ShowOkBox(platform::FormatRuntime(platform::LoadString(kLogFileUpdated), names_.folder), CString(),
                  platform::MessageIcon::Information);
    // Cleared before the reporter is released, in the same order as the pointers above.
    generator_.drawingErrors = nullptr;
    reporter_.reset();
    if (!frame_.RunErrorLog().empty()) {
        // Errors after the result box (a whole file not merged) are listed
        // on their own.
        ShowErrorsSoFar();
        // The file gets the full log, including errors already listed on screen.
        WriteRunErrorFile(frame_.RunErrorLog(), RunErrorFilePath());
    }
    frame_.RunAskOnError = false;
}
