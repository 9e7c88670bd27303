// A job form whose background is an existing PDF file: the file's pages are
// copied in place of the form's own page and the form's record objects are
// composed over the first page of each cycle of pages that the FORMS entry's
// layout value gives; without one, over the first page of the file. On an
// imposed sheet each up shows the file's next page behind its record.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunDriver.h"
#include "platform/pdflib/PdfFunctions.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Pages per form cycle of an entry: its layout value, 0 (the first copied
// page alone) for ":*" or no value.
int32_t PdfBackgroundCycle(const _form_record& form)
{
    return form.placement.layout ? form.placement.layoutValue : 0;
}

bool HasPdfBackground(const _form_record* form)
{
    return form != nullptr && !IsNoneText(form->secondName, false) && HasExtension3(form->secondName, u"PDF");
}

constexpr int32_t kPdfBackgroundCaptured = 4;
constexpr int32_t kPdfBackgroundCopied = 3;

// The copy's cycle and composer for one placement; the run's own come back
// also when a stop of the run leaves the placement by a jump.
class PdfBackgroundPlacement {
public:
    PdfBackgroundPlacement(CPDFGenerator::ExistingPdfRun& existing, int32_t cycle,
                           std::function<void(int)> compose)
        : existing_(existing), savedCompose_(std::move(existing.composeFormOverPage))
    {
        existing_.pagesPerFormCycle = cycle;
        existing_.composeFormOverPage = std::move(compose);
    }
    ~PdfBackgroundPlacement()
    {
        existing_.composeFormOverPage = std::move(savedCompose_);
        existing_.pagesPerFormCycle.reset();
    }
    PdfBackgroundPlacement(const PdfBackgroundPlacement&) = delete;
    PdfBackgroundPlacement& operator=(const PdfBackgroundPlacement&) = delete;

private:
    CPDFGenerator::ExistingPdfRun& existing_;
    std::function<void(int)> savedCompose_;
};

}  // namespace

const _form_record* OutputRunDriver::CurrentJobFormRecord()
{
    if (jobFormRun_)
        return frame_.m_JobWindow.CurrentFormRecord();
    return OnlyJobForm(job_);
}

bool OutputRunDriver::ProducePdfBackgroundPages()
{
    const _form_record* form = CurrentJobFormRecord();
    if (!HasPdfBackground(form))
        return false;
    CPDFGenerator::ExistingPdfRun& existing = generator_.existingPdfRun;
    const int32_t pagesBefore = generator_.Pdf().DPLPageCount();
    // The record of the sheet is composed first; each later cycle moves on
    // to the next record as a sheet of its own would.
    bool firstCycle = true;
    existing.startingPageUsed = existing.startingPageUsed || !freshPage_;
    const bool blankStart = !existing.startingPageUsed && pagesBefore == 1;
    bool placed = false;
    {
        const PdfBackgroundPlacement placement(existing, PdfBackgroundCycle(*form), [this, &firstCycle](int) {
            if (!firstCycle) {
                bool sheetComplete = false;
                StepCell(sheetComplete);
            }
            firstCycle = false;
            if (CellHasRecord())
                ComposeUp(CellRecord(), 0, 0);
        });
        placed = generator_.PlaceExistingPdf(form->secondName, kPdfBackgroundCopied, &progress_);
    }
    const int32_t pagesAfter = generator_.Pdf().DPLPageCount();
    // A file that gave no page leaves the sheet to the form's own page,
    // unless the run stops for it.
    if (!placed && firstCycle)
        return generator_.StopRun;
    // The blank starting page gave way to the copies.
    const int32_t added = pagesAfter - pagesBefore + (blankStart ? 1 : 0);
    freshPage_ = false;
    partHasPages_ = true;
    existing.startingPageUsed = true;
    outputPageNumber_ += std::max(0, added - 1);
    SetRunPage(static_cast<uint32_t>(outputPageNumber_));
    return true;
}

bool OutputRunDriver::FormHasPdfBackground()
{
    const _form_record* form = CurrentJobFormRecord();
    if (form != backgroundForm_ || (form != nullptr && !SameChars(form->secondName, backgroundName_))) {
        backgroundForm_ = form;
        backgroundName_ = form != nullptr ? form->secondName : CString();
        hasBackground_ = HasPdfBackground(form);
    }
    return hasBackground_;
}

void OutputRunDriver::DrawPdfBackgroundUp(int32_t placeX, int32_t placeY)
{
    const _form_record* form = CurrentJobFormRecord();
    if (!HasPdfBackground(form))
        return;
    // The file's pages are captured once; each call hands out the next.
    if (!generator_.PlaceExistingPdf(form->secondName, kPdfBackgroundCaptured, &progress_)) {
        if (generator_.StopRun)
            stopRun_ = true;
        return;
    }
    const std::vector<int32_t>& pages = generator_.CapturedPdfPages;
    const int32_t page = generator_.capturedPdfPage - 1;
    if (page < 0 || static_cast<size_t>(page) >= pages.size())
        return;
    // The page lies behind the up, moved with it, at the form's size.
    PlaceUpOrigin(placeX, placeY);
    generator_.Pdf().DPLDrawCapturedPage(pages[static_cast<size_t>(page)],
                                         Length::FromDots(generator_.run.compositionOriginX).Points(),
                                         Length::FromDots(generator_.run.compositionOriginY).Points(),
                                         Length::FromMilliDots(formWidthExact_).Points(),
                                         Length::FromMilliDots(formHeightExact_).Points());
}

std::optional<int32_t> OutputRunDriver::InsertedPdfCycle()
{
    // Only a form that gives its pages per cycle (":n") is composed over
    // the pages a job action inserts; others are copied as they are.
    const _form_record* form = CurrentJobFormRecord();
    if (form == nullptr || !form->placement.layout || form->placement.layoutValue == 0)
        return std::nullopt;
    return form->placement.layoutValue;
}
