// What a job's settings add to the records of an output run and to the
// pages in front of them: the data repeat, PDF pages used as data, and the
// banner pages.

#include <functional>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/BannerPages.h"
#include "pdf/run/JobFormComposition.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/RecordAdvance.h"
#include "pdf/run/RecordLoopTests.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// What the banner pages ask of the run, answered by the driver.
class BannerStepsOfRun final : public BannerRunSteps {
public:
    std::function<bool(const CString&)> isJobForm;
    std::function<int(const _form_record&)> beginFormPage;
    std::function<bool(int)> jobFormHasRecord;
    std::function<void(int)> composeJobForm;
    std::function<void()> restoreFirstFormOrder;
    std::function<void()> stepRecord;
    std::function<void(int32_t)> goToRecord;

    bool IsJobForm(const CString& name) override { return isJobForm(name); }
    // Each banner form takes its own record.
    bool JobAdvancesDataOnNextPage() override { return true; }
    int BeginFormPage(const _form_record& form, bool) override { return beginFormPage(form); }
    bool JobFormHasRecord(int index) override { return jobFormHasRecord(index); }
    void ComposeJobForm(int index) override { composeJobForm(index); }
    void RestoreFirstFormOrder() override { restoreFirstFormOrder(); }
    int StepRecordWithJobActions(bool advance, int) override
    {
        if (advance)
            stepRecord();
        return 1;
    }
    void GoToRecord(int32_t record) override { goToRecord(record); }
};

BannerSettings BannerSettingsOfJob(const CVplJob& job)
{
    const JobBanner& b = job.sheet.banner;
    BannerSettings settings;
    settings.forms = b.lines;
    settings.printBannerData = b.PrintBannerData();
    settings.dataRecords = b.count;
    settings.slipSheet = b.SlipSheet();
    settings.slipSheetForm = b.SlipSheetForm();
    settings.bannerAsSlipSheet[0] = b.BannerServesAsSlipSheet(0);
    settings.bannerAsSlipSheet[1] = b.BannerServesAsSlipSheet(1);
    return settings;
}

bool HasBannerPages(const BannerSettings& settings)
{
    return !settings.forms.empty() || settings.slipSheet || settings.dataRecords >= 0;
}

// The forms the banner pages may compose: the banner forms and the slip sheet.
CStringArray BannerFormNames(const BannerSettings& settings)
{
    CStringArray names;
    for (const CString& name : settings.forms)
        if (!name.empty() && !IsNoneText(name, false))
            names.push_back(name);
    if (settings.slipSheet && !settings.slipSheetForm.empty() && !IsNoneText(settings.slipSheetForm, false))
        names.push_back(settings.slipSheetForm);
    return names;
}

CPDFGenerator::PdfDataSettings DataPagesSettingsOfJob(const CVplJob& job, int32_t stackCount, bool imposed)
{
    CPDFGenerator::PdfDataSettings data;
    data.crop = job.imageCropRect;
    data.cropToForm = job.sheet.data.imageCrop;
    data.orientation = static_cast<int32_t>(job.pageSetup.Orientation());
    data.duplexMode = job.duplex;
    data.blankBacks = job.DataPagesHaveBlankBacks();
    data.repeat = job.DataRepeat();
    data.repeatMode = job.DataRepeatWholeList() ? 1 : 0;
    data.jobStackCount = job.stackSetting;
    data.stackCount = stackCount;
    data.imposed = imposed;
    data.customPlacement = job.sheet.multiUp.positionList;
    data.fitToPage = job.imageFitToPage;
    data.across = job.columns;
    data.down = job.rows;
    data.stackAcross = job.sheet.multiUp.placement[0];
    return data;
}

}  // namespace

// Reverse data order: the run reads the records last to first. Pages used as
// data reverse their own list when they are loaded; a run without data has
// no order to turn.
void OutputRunDriver::TakeReverseOrder()
{
    if (!options_.ReverseDataOrder || options_.NoData || job_.imageData)
        return;
    DataFileState& data = doc_.DataState;
    if (!savedRecordOrder_)
        savedRecordOrder_ = SavedRecordOrder{data.recordStarts, data.recordFlags, data.recordCount};
    ReverseRecordOrder(frame_.m_DataState, data);
}

void OutputRunDriver::TakeDataRepeat()
{
    dataRepeat_ = 1;
    repeatTimes_ = 0;
    dataPagesFile_ = job_.imageData ? job_.imageSourceName : CString();
    const int32_t count = job_.DataRepeat();
    // PDF pages as data repeat in their own list of pages.
    if (count < 2 || !dataPagesFile_.empty())
        return;
    JobDataRepeat repeat;
    repeat.count = count;
    repeat.wholeList = job_.DataRepeatWholeList();
    repeat.stackSetting = job_.stackSetting;
    repeat.noDataSetting = options_.NoData;
    const int32_t times = DataRepeatTimes(repeat, 1, false);
    if (times == 0) {
        // Copies of each record, one after the other in the cells.
        if (!repeat.wholeList)
            dataRepeat_ = count;
        return;
    }
    DataFileState& data = doc_.DataState;
    if (!savedRecordOrder_)
        savedRecordOrder_ = SavedRecordOrder{data.recordStarts, data.recordFlags, data.recordCount};
    JobFormRunTotals totals;
    ApplyDataRepeat(data, times, repeat.wholeList, totals);
    recordCount_ = totals.recordCount;
    repeatTimes_ = times;
    repeatWholeList_ = repeat.wholeList;
}

void OutputRunDriver::RestoreRecordOrder()
{
    if (!savedRecordOrder_)
        return;
    DataFileState& data = doc_.DataState;
    data.recordStarts = std::move(savedRecordOrder_->starts);
    data.recordFlags = std::move(savedRecordOrder_->flags);
    data.recordCount = savedRecordOrder_->count;
    savedRecordOrder_.reset();
}

void OutputRunDriver::LoadDataPages(bool takeRecordCount)
{
    if (dataPagesFile_.empty())
        return;
    // Each load starts from the job's settings: what a load changes (a
    // whole-list repeat spent, a doubled stack) is not taken twice.
    generator_.pdfData = DataPagesSettingsOfJob(job_, stackCount_, imposed_);
    const int32_t highest = range_.kind == 2 ? range_.end : kNoRangeEnd;
    generator_.LoadPdfDataPages(dataPagesFile_, highest, options_.ReverseDataOrder);
    if (generator_.pdfData.cancelled) {
        stopRun_ = true;
        discardOutput_ = true;
        return;
    }
    if (takeRecordCount && !generator_.CapturedDataPages.empty())
        recordCount_ = generator_.pdfData.recordCount;
}

void OutputRunDriver::DrawDataPage(int32_t record, int32_t placeX, int32_t placeY)
{
    const std::vector<int32_t>& pages = generator_.CapturedDataPages;
    if (dataPagesFile_.empty() || record < 0 || static_cast<size_t>(record) >= pages.size())
        return;
    const int32_t captured = pages[static_cast<size_t>(record)];
    // -1: the empty back of a page.
    if (captured <= 0)
        return;
    // The page lies behind the up, moved with it.
    PlaceUpOrigin(placeX, placeY);
    generator_.Pdf().DPLDrawCapturedPage(captured, Length::FromDots(generator_.run.compositionOriginX).Points(),
                                         Length::FromDots(generator_.run.compositionOriginY).Points(),
                                         generator_.DataTrimWidth, generator_.DataTrimHeight);
}

bool OutputRunDriver::LoadBannerForms()
{
    bannerSettings_ = BannerSettingsOfJob(job_);
    if (!HasBannerPages(bannerSettings_))
        return true;
    // A run of the document alone: it is the run's first form.
    if (jobForms_.empty())
        jobForms_.push_back({CString(FileNamePart(doc_.DocumentPath)), doc_.DocumentPath, nullptr, snapshot_});
    for (const CString& name : BannerFormNames(bannerSettings_)) {
        if (FindComposedJobForm(jobForms_, name) < 0 && !LoadComposedJobForm(job_, name, *snapshot_, jobForms_))
            return false;
        // The banner pages find their forms among the run's forms by name.
        const ComposedJobForm& form = jobForms_[static_cast<size_t>(FindComposedJobForm(jobForms_, name))];
        auto record = std::make_unique<_form_record>();
        record->name = form.name;
        CPDFGenerator::CapturedForm entry;
        entry.key.fileName = form.path.empty() ? form.name : form.path;
        entry.form = record.get();
        generator_.capturedForms.push_back(entry);
        bannerRecords_.push_back(std::move(record));
    }

    auto steps = std::make_unique<BannerStepsOfRun>();
    steps->isJobForm = [this](const CString& name) { return FindComposedJobForm(jobForms_, name) >= 0; };
    steps->beginFormPage = [this](const _form_record& form) {
        const int index = FindComposedJobForm(jobForms_, form.name);
        if (index < 0)
            return -1;
        if (!freshPage_) {
            // The banner page before this one is done.
            generator_.AddPageOfExactSize(sheetWidthExact_, sheetHeightExact_);
            ++outputPageNumber_;
            ++pageNumber_;
        }
        freshPage_ = false;
        partHasPages_ = true;
        generator_.existingPdfRun.startingPageUsed = true;
        SetRunPage(static_cast<uint32_t>(outputPageNumber_));
        LoadJobFormForPages(index);
        return index;
    };
    steps->jobFormHasRecord = [this](int index) {
        return index >= 0 && static_cast<size_t>(index) < jobForms_.size() &&
               jobForms_[static_cast<size_t>(index)].record != nullptr;
    };
    steps->composeJobForm = [this](int) { ComposeUp(CellRecord(), 0, 0); };
    steps->restoreFirstFormOrder = [this] { LoadJobFormForPages(0); };
    steps->stepRecord = [this] {
        if (CellHasRecord())
            ++placed_;
        advance_->AdvanceRecordForCell();
        currentRecord_ = CellRecord();
        if (record_)
            record_->Fields().currentRecord = currentRecord_;
    };
    steps->goToRecord = [this, step = steps.get()](int32_t record) {
        while (advance_->Record() < record && CellHasRecord())
            step->stepRecord();
    };
    bannerSteps_ = std::move(steps);
    generator_.banner.settings = &bannerSettings_;
    generator_.banner.steps = bannerSteps_.get();
    return true;
}

void OutputRunDriver::ComposeBannerPages()
{
    if (!bannerSteps_ || partSequence_ > 0)
        return;
    const int firstForm = currentJobForm_;
    const bool pagesBefore = !freshPage_;
    bool pageAdded = false;
    generator_.ComposeBannerPages(sheetWidth_, sheetHeight_, &pageAdded, imposed_);
    LoadJobFormForPages(firstForm);
    // The last banner page is done; the records' sheets follow it.
    if (!freshPage_ && !pagesBefore) {
        ++outputPageNumber_;
        ++pageNumber_;
    }
}
