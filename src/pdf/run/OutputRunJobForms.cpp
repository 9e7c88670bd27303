// The job's forms in an output run: each loaded once before the first page,
// then, record by record, the form the job shows is the one composed.

#include <algorithm>
#include <memory>

#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "files/JobRunForms.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputOrderBuilds.h"
#include "data/DocumentRecord.h"
#include "pdf/run/OutputRunDriver.h"
#include "platform/strings/StringTable.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kProcessingJobPages = 15323;

}  // namespace

bool OutputRunDriver::ComposeJobForms()
{
    jobForms_.clear();
    currentJobForm_ = 0;
    jobFormRun_ = false;
    // A form run without a job of its own has no form list: the run's
    // document is its one form.
    if (JobFormList(job_).empty()) {
        if (!LoadBannerForms())
            return false;
        PrepareJobFormData();
        return true;
    }
    // The pages the preparation adds serve this run alone: the job gets its
    // own sets back afterwards.
    savedJobSets_ = job_.jobSets;
    const JobRunPages pages = PrepareJobForRun(job_, frame_);
    {
        std::unique_ptr<RunProgress> progress =
            frame_.Windows().OpenRunProgress(platform::LoadString(kProcessingJobPages), std::max(1, pages.formCount));
        if (!LoadComposedJobForms(job_, doc_, *snapshot_, jobForms_, progress.get()))
            return false;
    }
    generator_.conditionsOnForms = job_.stackSetting == 0 && HasFormConditions(job_);
    // One form without conditions is composed as the run's document alone.
    jobFormRun_ = jobForms_.size() > 1 || HasFormConditions(job_);
    // The banner forms join the run's forms but not the job's walk.
    if (!LoadBannerForms())
        return false;
    PrepareJobFormData();
    if (!jobFormRun_)
        return true;
    // The job window's state walks the job's forms for the run and is put
    // back afterwards.
    JobWindowState& window = frame_.m_JobWindow;
    savedWindowJob_ = window.job;
    savedFormLoaded_ = std::move(window.formLoaded);
    savedWindowPlace_[0] = window.currentJobSet;
    savedWindowPlace_[1] = window.nextJobFormPosition;
    savedWindowPlace_[2] = window.jobFormPosition;
    window.job = &job_;
    window.formLoaded = [this](_form_record& form) { ShowJobForm(form); };
    return true;
}

void OutputRunDriver::ShowJobForm(const _form_record& form)
{
    const int index = FindComposedJobForm(jobForms_, form.name);
    if (index < 0 || index == currentJobForm_)
        return;
    LoadJobFormForPages(index);
}

void OutputRunDriver::LoadJobFormForPages(int index)
{
    currentJobForm_ = index;
    const bool ownForm = index >= 0 && index < static_cast<int>(jobForms_.size());
    OrvexDoc_struct* source = ownForm ? jobForms_[static_cast<size_t>(index)].record : snapshot_;
    FormObjectSetOptions setOptions;
    setOptions.viewPlanes = generator_.viewPlanes;
    // No half turn of the copies: an upside-down form is composed upright on
    // a page of its own, which is placed turned as a whole (turning its
    // texts here as well would set them upright again at their first place).
    if (source != nullptr) {
        BuildOutputOrder(doc_, *source, kFormPageLoad, pageOrder_);
        // The walk may stand in this document: its boxes are new.
        if (record_)
            record_->ObjectsReplaced(doc_);
        setOptions.formName = ownForm ? jobForms_[static_cast<size_t>(index)].path : doc_.DocumentPath;
    } else {
        // A blank page: nothing of the last form is composed on it.
        pageOrder_.RemoveAll();
    }
    bool hasTinted = false;
    sets_ = BuildFormObjectSets(doc_, setOptions, hasTinted);
    generator_.formElements = sets_.get();
    // Without imposition each page takes the size of its form.
    if (jobFormRun_ && !imposed_ && source != nullptr) {
        CPDFGenerator::GetPageSizeDots(doc_, nullptr, formWidth_, formHeight_);
        CPDFGenerator::GetPageSizeExact(doc_, nullptr, formWidthExact_, formHeightExact_);
        sheetWidth_ = formWidth_;
        sheetHeight_ = formHeight_;
        sheetWidthExact_ = formWidthExact_;
        sheetHeightExact_ = formHeightExact_;
    }
    ReadFormData();
}

void OutputRunDriver::EndJobFormRun()
{
    if (jobFormRun_) {
        JobWindowState& window = frame_.m_JobWindow;
        window.job = savedWindowJob_;
        window.formLoaded = std::move(savedFormLoaded_);
        window.currentJobSet = savedWindowPlace_[0];
        window.nextJobFormPosition = savedWindowPlace_[1];
        window.jobFormPosition = savedWindowPlace_[2];
        jobFormRun_ = false;
    }
    if (savedJobSets_) {
        job_.jobSets = std::move(*savedJobSets_);
        savedJobSets_.reset();
    }
    generator_.conditionsOnForms = false;
    generator_.banner = {};
    generator_.capturedForms.clear();
    bannerSteps_.reset();
    bannerRecords_.clear();
    jobForms_.clear();
    currentJobForm_ = 0;
}
