// Starting a form page for the run: the page added or kept, and the layers
// under the record's objects in their order (job background, image layer,
// record background, form background, overlay, deferred pages, static
// layer, then stamp, label and marks).
#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "core/StringHelpers.h"
#include "data/MergeDataFields.h"
#include "model/CFormImage.h"
#include "model/MultiUpSettings_record.h"
#include "model/OrvexDoc_struct.h"
#include "data/_form_record.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/FormPageEntries.h"
#include "pdf/render/ImagePlacement.h"
#include "pdf/run/FormObjectSets.h"

namespace {

// Starts a form's page and draws what lies beneath the record's own objects. StartFormPage finds
// the captured form, adds or keeps the page, and hands over to DrawPageBackgrounds, which paints
// the layers from the bottom up, so their order decides what covers what. A background that is
// itself a design form starts a nested page on the same sheet through StartFormPage. Such nested
// starts change currentForm, the composition origin and the element lists, and have to put them
// back before the outer page goes on.
constexpr size_t kFormPageMergeCapacity = 4096;

bool FormPageNamesDesignForm(std::u16string_view name)
{
    return SplitFileExtension(FileNamePart(name), kUpperExtension).extension == u"DTD";
}

// Restores the generator's form when a page start returns.
class CurrentFormScope {
public:
    CurrentFormScope(const _form_record*& current, const _form_record* form) : current_(current), saved_(current)
    {
        // The member saved_ has taken the old pointer by now; overwriting the generator's pointer
        // any earlier would lose the form to go back to.
        current_ = form;
    }
    ~CurrentFormScope() { current_ = saved_; }
    CurrentFormScope(const CurrentFormScope&) = delete;
    CurrentFormScope& operator=(const CurrentFormScope&) = delete;

private:
    // A reference to the generator's own pointer, so the scope must not outlive the generator.
    // Nested scopes unwind in reverse order, each putting back the form it found.
    const _form_record*& current_;
    const _form_record* saved_;
};

}  // namespace

CPDFGenerator::FormPageStarted CPDFGenerator::StartFormPage(const FormPageStart& start)
{
    FormPageStarted out;
    const CurrentFormScope scope(currentForm, start.form);
    const std::optional<size_t> entry = FindCapturedFormEntry(capturedForms, start.key);
    // Only kinds 1 to 4 with a merge file and a captured entry come here. Kinds 2 and 3 are
    // finished by the merge and return; kinds 1 and 4 go on to the page and its layers. A merge
    // that fails or has no callback returns with merged set but without a successful result.
    if (entry && !start.mergeFile.empty() && start.kind >= 1 && start.kind <= 4) {
        const CString pdf = recordFields != nullptr
                                ? MergeDataFieldsIntoText(*recordFields, start.mergeFile, kFormPageMergeCapacity, true,
                                                          nullptr)
                                : start.mergeFile;
        out.merged = true;
        if (!formPageRun.mergeExistingPdf || !formPageRun.mergeExistingPdf(start, pdf))
            return out;
        if (start.kind == 2 || start.kind == 3) {
            out.capturedPage = capturedForms[*entry].capturedPage;
            out.index = static_cast<int>(*entry);
            out.result = 1;
            return out;
        }
    }
    // Pages up to backgroundStartPage are neither added nor counted, and a multi-up run adds one
    // only for a start that has the background file. A kept page adds nothing to the PDF but still
    // counts.
    if (GetPageNumberForNumbering() > backgroundStartPage && (!run.multiUpOutput || start.backgroundFile)) {
        if (!start.keepPage) {
            const int32_t page = AddPageOfSize(start.width, start.height);
            composition.currentPage = page;
            pdf_.DPLSelectPage(page);
        }
        ++(composingBackSide ? formPageRun.backPages : formPageRun.frontPages);
        ++formPageRun.totalPages;
    }
    // Without a captured form there are no layers to draw, although the page may have been added
    // already.
    if (!entry)
        return out;
    out.index = static_cast<int>(*entry);
    out.capturedPage = capturedForms[*entry].capturedPage;
    const KeepingRunMessages kept = KeepDrawingMessages();
    DrawPageBackgrounds(*entry, start);
    out.result = 1;
    return out;
}

// Tells how the layers are turned on the page. A start that keeps its size is never turned and
// leaves the origin alone. Otherwise orientations 2 and 3 count as turned and give 180 degrees,
// unless a multi-up run with its own positions supplies the rotation.
CPDFGenerator::BackgroundPageLook CPDFGenerator::PageLookFor(const FormPageStart& start, DotPoint& origin,
                                                             DotSize size) const
{
    BackgroundPageLook page{size, false, 0};
    if (start.keepSize)
        return page;
    page.turned = (run.formOrientation & 3) >= 2;
    if (run.multiUpOutput && job.customPositions) {
        // The run placed the up: its position is the composition origin.
        page.rotation = run.pageRotation;
        origin = {run.compositionOriginX, run.compositionOriginY};
    } else {
        page.rotation = page.turned ? 180 : 0;
    }
    return page;
}

// Paints the layers in order and returns the result of the last one that reported any, so a later
// layer can replace an earlier result.
int CPDFGenerator::DrawPageBackgrounds(size_t index, const FormPageStart& start)
{
    if (GetPageNumberForNumbering() <= backgroundStartPage)
        return 1;
    DotSize size;
    if (start.keepSize && currentForm != nullptr && currentForm->pageWidthDots > 0 && currentForm->pageHeightDots > 0)
        size = {currentForm->pageWidthDots, currentForm->pageHeightDots};
    else
        GetPageSizeDots(*doc_, currentForm, size.width, size.height);
    DotPoint origin{run.compositionOriginX, run.compositionOriginY};
    const BackgroundPageLook page = PageLookFor(start, origin, size);
    int result = 1;

    // A start with keepSize skips the job, record and form backgrounds and the marks.
    // ComposeBackgroundForm relies on it: its nested start would otherwise draw the job background
    // again without end.
    if (!start.keepSize && start.backgroundFile)
        DrawJobBackground(origin, start.marks);
    DrawFormImageLayer(index, page, origin);
    if (!start.keepSize) {
        if (jobBackground.importedPages && run.currentRecordIndex >= 0 &&
            static_cast<size_t>(run.currentRecordIndex) < recordBackgroundPages.size())
            result = DrawRecordBackground(recordBackgroundPages[static_cast<size_t>(run.currentRecordIndex)], origin);
        if (!IsNoneText(formBackground.fileName, false)) {
            if (FormPageNamesDesignForm(formBackground.fileName))
                ComposeNamedBackgroundForm();
            else
                result = DrawFormBackgroundFile(origin, ((run.formOrientation - formBackground.rotation) % 4 + 4) % 4);
        }
    }
    ResetDrawingState(false);
    // Overlay numbers count from one: number 1 takes overlayPages[0], and zero or a number past
    // the list draws no overlay.
    if (overlayNumber > 0 && overlayPages.size() >= static_cast<size_t>(overlayNumber)) {
        const OverlayPage& overlay = overlayPages[static_cast<size_t>(overlayNumber - 1)];
        result = DrawOverlayPage(overlay.capturedId, overlay.width, overlay.height, origin, page);
    }
    if (index < deferredCapturedPages.size())
        result = DrawDeferredCapturedPages(index, origin, page);

    if (index < staticLayers.size()) {
        // In a multi-up run, the ups past the last record do not show the static layer.
        const bool drawn = !(run.multiUpOutput && run.currentRecordIndex >= composition.recordLimit);
        const DotPoint at = start.keepSize && !start.originFlag ? DotPoint{0, 0} : origin;
        const _form_record* form = capturedForms[index].form != nullptr ? capturedForms[index].form : currentForm;
        // Composes the static objects inside a capture. The lists are built for the form first and
        // formElements is tested only afterwards, because the callback may be what sets it; -1
        // says there was nothing to compose.
        const auto composeStatic = [this, form, index] {
            return CollectCapturedForm(index, [this, form] {
                if (!formPageRun.buildFormElements || !formPageRun.buildFormElements(form) || formElements == nullptr)
                    return -1;
                return ComposePage(formElements->sets[IsolatedFormElements::Static], -1);
            });
        };
        if (DrawStaticLayer(index, at, page, drawn, composeStatic))
            --composition.currentPage;
        // What the static page uses counts on every page it is drawn on.
        if (drawn && staticLayers[index] > 0) {
            CountCapturedFormUses(index);
            AddCapturedFormOutlines(index, at);
        }
    }
    if (!start.keepSize)
        DrawPageMarks(start, origin);
    return result;
}

void CPDFGenerator::DrawJobBackground(DotPoint origin, bool marks)
{
    if (!jobBackground.on)
        return;
    const CString& name = composingBackSide ? jobBackground.back : jobBackground.front;
    if (IsNoneText(name, false))
        return;
    if (FormPageNamesDesignForm(name)) {
        // With firstPageOnly set, a front background form is composed only while the PDF has at
        // most one page; the back side is not held to that.
        if (composingBackSide || !jobBackground.firstPageOnly || pdf_.DPLPageCount() <= 1)
            ComposeBackgroundForm(name, marks);
        return;
    }
    ImagePlacementFields image;
    image.displayName = name;
    ImagePlacementRequest request;
    request.origin = origin;
    request.staticList = true;
    PlaceImage(request, image);
}

void CPDFGenerator::DrawFormImageLayer(size_t index, const BackgroundPageLook& page, DotPoint origin)
{
    if (index >= formImageLayers.size())
        return;
    const bool portrait = (run.formOrientation & 1) != 0;
    // Each image is placed from its own position and then moved for the page's turn. On a turned
    // page with an odd orientation, an image 600 dots wide on a page of 2550 moves right by 1950.
    // A rotation of 270 can come only from the run's own page rotation, and moves the image up by
    // its width.
    for (CFormImage* image : formImageLayers[index]) {
        if (image == nullptr)
            continue;
        const int32_t x = ResolveValueUnit(*doc_, image->xPos), y = ResolveValueUnit(*doc_, image->yPos);
        ImagePlacementRequest request;
        request.position = ObjectPageDots(x, y, origin);
        request.origin = origin;
        request.extraRotation = page.rotation;
        const DotSize drawn = GetImageSizeDots(ImagePlacementFieldsOf(*image));
        if (page.turned && portrait)
            request.position.x += page.size.width - drawn.width;
        if (page.rotation == 270)
            request.position.y -= drawn.width;
        PlaceFormImage(*image, request);
    }
}

void CPDFGenerator::DrawPageMarks(const FormPageStart& start, DotPoint origin)
{
    DrawStampAndSheetLabel(origin, start.marks);
    DrawUpCropMarks(origin, start.marks);
}

void CPDFGenerator::DrawStampAndSheetLabel(DotPoint origin, bool pageStart)
{
    const KeepingRunMessages kept = KeepDrawingMessages();
    // In a multi-up run the stamp goes on every up or just on up 0; otherwise it is added only at
    // a page start.
    if (job.stamp && (run.multiUpOutput ? job.stampEveryUp || run.currentUp == 0 : pageStart))
        AddStamp(origin);
    if (job.sheetLabel)
        DrawSheetLabel(origin);
}

void CPDFGenerator::DrawUpCropMarks(DotPoint origin, bool pageStart)
{
    if (!job.cropMarks || run.suppressCropMarks)
        return;
    const KeepingRunMessages kept = KeepDrawingMessages();
    // Duplex modes 0 and -1 allow marks on either side; modes 1 and 2 allow them on the back only
    // with marksOnBackPages. A page start draws them whatever the side.
    const bool sideAllows = job.duplexMode == 0 || job.duplexMode == -1 ||
                            ((job.duplexMode == 1 || job.duplexMode == 2) && (!composingBackSide || job.marksOnBackPages));
    if (pageStart || sideAllows)
        DrawCropMarks(origin, false, 0, 0, false, job.feedEdge);
}

int CPDFGenerator::ComposeFormPageList(const _form_record* form)
{
    if (!formPageRun.buildFormElements || !formPageRun.buildFormElements(form) || formElements == nullptr)
        return -1;
    const bool suppressed = composition.watermarkSuppressed;
    // The watermark is held back while the variable objects are composed, and the earlier setting
    // is put back rather than cleared, since the caller may have suppressed it already.
    composition.watermarkSuppressed = true;
    const int result = ComposePage(formElements->sets[IsolatedFormElements::Variable], -1);
    composition.watermarkSuppressed = suppressed;
    return result;
}

// Composes a job form as the background of the page in progress. A name the job does not know
// returns null before anything has changed. Null also comes back when a stop was requested, even
// if the form was composed.
const _form_record* CPDFGenerator::ComposeBackgroundForm(const CString& name, bool marks)
{
    if (!formPageRun.findJobForm)
        return nullptr;
    const std::optional<FormPageStart> found = formPageRun.findJobForm(CString(FileNamePart(name)));
    if (!found || found->form == nullptr)
        return nullptr;
    const DotPoint savedOrigin{run.compositionOriginX, run.compositionOriginY};
    const _form_record* current = currentForm;
    {
        const CurrentFormScope scope(currentForm, found->form);
        run.compositionOriginX = run.compositionOriginY = 0;
        int32_t width = 0, height = 0;
        GetFormPageSize(width, height);
        // A cutter template on a portrait sheet lines up with its right edge.
        const bool portraitSheet = job.sheetRecord != nullptr && (job.sheetRecord->Orientation() & 1) != 0;
        const bool aligned = found->templatePaperWidth > 0 && portraitSheet;
        // A page 3300 dots wide with a template of 2550 starts at 750; a template wider than the
        // page starts at 0.
        if (aligned)
            run.compositionOriginX = std::max<int32_t>(0, width - found->templatePaperWidth);
        FormPageStart start = *found;
        start.keepPage = true;
        start.keepSize = true;
        start.backgroundFile = false;
        start.marks = marks;
        // Without this flag a start with keepSize draws its static layer at 0, 0, and the shift to
        // the right edge would be lost.
        start.originFlag = aligned;
        start.width = width;
        start.height = height;
        const FormPageStarted started = StartFormPage(start);
        if (started.result == 1 && started.index >= 0)
            ComposeFormPageList(found->form);
    }
    run.compositionOriginX = savedOrigin.x;
    run.compositionOriginY = savedOrigin.y;
    // The caller's composition goes on with the current form's lists.
    if (formPageRun.buildFormElements)
        formPageRun.buildFormElements(current);
    return formPageRun.stopRequested ? nullptr : found->form;
}

void CPDFGenerator::ComposeNamedBackgroundForm()
{
    // The name is cleared meanwhile so that the nested start does not
    // compose it again.
    const CString saved = formBackground.fileName;
    const CString name(FileNamePart(saved));
    formBackground.fileName.clear();
    if (formPageRun.findJobForm)
        if (const std::optional<FormPageStart> found = formPageRun.findJobForm(name); found && found->form) {
            const _form_record* current = currentForm;
            FormPageStart start = *found;
            start.keepPage = true;
            start.originFlag = true;
            // With keepSize off, the nested start goes through the form background step again,
            // which is why the name has to be empty by then. Turning backgroundFile off keeps the
            // job background from being drawn a second time.
            start.keepSize = start.backgroundFile = start.marks = false;
            {
                const CurrentFormScope scope(currentForm, found->form);
                StartFormPage(start);
                ComposeFormPageList(found->form);
            }
            if (formPageRun.buildFormElements)
                formPageRun.buildFormElements(current);
        }
    formBackground.fileName = saved;
}

// Takes over a form's background settings unless no form is current or the file is already the
// job's front background, which would put the same file on the page twice. Only the file names are
// compared, not their folders.
void CPDFGenerator::TakeFormBackgroundSettings(const FormBackgroundSettings& form)
{
    if (currentForm == nullptr)
        return;
    if (jobBackground.on && SameFileNameOrBothNone(FileNamePart(jobBackground.front), FileNamePart(form.fileName)))
        return;
    formBackground = form;
}
