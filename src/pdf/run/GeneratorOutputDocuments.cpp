// Each output document of a run: begun after the previous one was saved,
// set up, and given the captured static content of every job form.

#include <new>

#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/DocumentInformation.h"
#include "pdf/run/OutputFolders.h"
#include "pdf/run/OutputOrderBuilds.h"
#include "pdf/run/OutputRunState.h"
#include "platform/pdflib/PdfFunctions.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// One more than the longest name kept: a longer name is cut to 260 characters.
constexpr size_t kOutputNameLimit = 261;

// Marks the composition as a static capture while it lasts.
class OutputDocumentStaticCapture {
public:
    explicit OutputDocumentStaticCapture(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring an earlier value, so captures must not be nested. It
    // also runs when composing throws, which keeps later pages from being composed as static
    // captures.
    ~OutputDocumentStaticCapture() { flag_ = false; }
    OutputDocumentStaticCapture(const OutputDocumentStaticCapture&) = delete;
    OutputDocumentStaticCapture& operator=(const OutputDocumentStaticCapture&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Uses the first job form that has a name, so a nameless form in front does not blank the title;
// without one, the working document's path, and an empty text when there is no document either.
CString CPDFGenerator::TitleDocumentPath() const
{
    for (const RunJobForm& form : runJobForms)
        if (!form.name.empty())
            return form.name;
    return workingDocument ? workingDocument->DocumentPath : CString();
}

void CPDFGenerator::ClearDocumentLists(bool alsoPageList)
{
    // A generator over calls of its own (no library bound) keeps no run state.
    if (library_) {
        OutputRunState& state = OutputRun();
        // StartNewOutputDocument fills both lists in job form order, so they have to start empty
        // for index j to mean form j.
        state.capturedStaticPages.clear();
        state.capturedPdfList.clear();
    }
    // Ids of fonts, images and captured pages name objects of one library
    // document only.
    fontKeys.clear();
    fontIds.clear();
    fontUseCounts.clear();
    resolvedFaces.clear();
    unicodeSubsets.clear();
    labelFonts.clear();
    outlineIds.clear();
    outlineLevels.clear();
    imageCache = ImageCache{};
    imageResolutions.clear();
    capturedPages = CapturedPageCache{};
    ReleaseExistingPdfSources();
    formBackgrounds.clear();
    loadedBackgroundDocuments.clear();
    staticLayers.clear();
    capturedFormUses.clear();
    LayerGroup = 0;
    LayerContentStream = 0;
    for (LastSymbol& symbol : lastSymbols)
        symbol = LastSymbol{};
    // StartNewOutputDocument passes false here, so the deferred pages outlast the change of
    // document.
    if (alsoPageList)
        deferredCapturedPages.clear();
}

// Has to run before ClearDocumentLists, which empties the font counts and the image cache read
// here. Image names and uses go out as two arrays matched by index.
void CPDFGenerator::TallyUsage()
{
    CStringArray imageNames;
    std::vector<int32_t> imageUses;
    for (const ImageCache::Entry& entry : imageCache.Entries()) {
        imageNames.push_back(entry.name);
        imageUses.push_back(static_cast<int32_t>(entry.uses));
    }
    OutputRun().TallyDocumentUsage(fontKeys, fontUseCounts, imageNames, imageUses, {}, {});
}

// Returns the library's answer to removing the finished document, or 0 when the new one can't be
// selected or memory runs out while the static content is captured.
int32_t CPDFGenerator::StartNewOutputDocument(const CString& finishedName, int32_t width, int32_t height,
                                              bool resetCells)
{
    OutputRunState& state = OutputRun();
    const platform::PdfFunctions& library = LibraryFunctions();
    const int32_t instance = LibraryInstance();
    const int32_t finished = library.DPLSelectedDocument(instance);
    if (state.usageReport)
        TallyUsage();
    if (AlsoWholeFile && !finishedName.empty()) {
        CString name = mergeOutputName ? mergeOutputName(finishedName) : finishedName;
        if (name.size() > kOutputNameLimit - 1)
            name.resize(kOutputNameLimit - 1);
        EnsureOutputFolder(name, [&state](const CString& text) { state.Frame().ReportRunError(text); });
        library.DPLAddToFileList(instance, BaseName.c_str(), name.c_str());
    }
    const int32_t created = library.DPLNewDocument(instance);
    int32_t result = library.DPLRemoveDocument(instance, finished);
    // The ids held so far belong to the removed document. They have to go before the captures
    // below fill the same lists with ids of the new one.
    ClearDocumentLists(false);
    if (library.DPLSelectDocument(instance, created) != 1)
        return 0;
    // Page counts start again in the new document, and no up lies on it yet.
    run.lastMarkedPage = 0;
    SetUpShift(0, 0);

    // The origin and the current form can change while the forms are composed; both are put back
    // after the loop, also when memory ran out.
    const int32_t savedOriginX = run.compositionOriginX;
    const int32_t savedOriginY = run.compositionOriginY;
    const _form_record* savedForm = currentForm;
    SetUpOutputDocument(Length::FromMilliDots(width).Points(), Length::FromMilliDots(height).Points());
    state.SetInformation(CString(), TitleDocumentPath());
    ResetDrawingState(false);
    // The zero origin holds for the captures alone, since the saved origin returns at the end.
    if (resetCells) {
        run.compositionOriginX = 0;
        run.compositionOriginY = 0;
    }
    try {
        for (size_t j = 0; j < runJobForms.size(); ++j) {
            state.capturedPdfList.emplace_back();
            // Stays -1 for a form without a record, with an empty order, or skipped for conditions
            // at the fastest quality; DrawCapturedFormContent draws nothing for it.
            int32_t captured = -1;
            const RunJobForm& form = runJobForms[j];
            const bool captureSkipped = conditionsOnForms && PdfQuality == kPdfQualityFastest;
            if (form.record && workingDocument && !captureSkipped) {
                OCArray<s_FormArrayElements> order;
                BuildOutputOrder(*workingDocument, *form.record, kFormStaticLoad, order);
                // Composed on a page of its own, never on the output page.
                const OutputDocumentStaticCapture capturing(composition.staticCapture);
                const int32_t page =
                    order.GetSize() > 0
                        ? CollectCapturedForm(j, [this, &order, j] { return ComposeOrder(order, static_cast<int>(j)); })
                        : -1;
                if (page >= 0) {
                    const int32_t id = library.DPLCapturePage(instance, page);
                    captured = id > 0 ? id : -1;
                }
            }
            // Pushed for uncaptured forms too, which keeps list index and form index equal.
            state.capturedStaticPages.push_back(captured);
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"PDF creation");
        // When composing form j runs out of memory, its entry in this list exists but its captured
        // page does not. Dropping the entry gives both lists the same length again.
        if (!state.capturedPdfList.empty())
            state.capturedPdfList.pop_back();
        result = 0;
    }
    run.compositionOriginX = savedOriginX;
    run.compositionOriginY = savedOriginY;
    currentForm = savedForm;
    ++state.outputDocumentCount;
    return result;
}

// Returns 0 without counting a use or adding outlines when the index is out of range or the form
// has no captured page.
int32_t CPDFGenerator::DrawCapturedFormContent(int32_t formIndex, const CapturedFormContentOptions& options)
{
    const std::vector<int32_t>& captured = OutputRun().capturedStaticPages;
    if (formIndex < 0 || static_cast<size_t>(formIndex) >= captured.size() ||
        captured[static_cast<size_t>(formIndex)] <= 0)
        return 0;
    // Through the generator's calls: the content moves with its up.
    const int32_t result = pdf_.DPLDrawCapturedPage(
        captured[static_cast<size_t>(formIndex)], Length::FromDots(run.compositionOriginX).Points(),
        Length::FromDots(run.compositionOriginY).Points(), Length::FromDots(options.widthDots).Points(),
        Length::FromDots(options.heightDots).Points());
    CountCapturedFormUses(static_cast<size_t>(formIndex));
    AddCapturedFormOutlines(static_cast<size_t>(formIndex), DotPoint{run.compositionOriginX, run.compositionOriginY});
    return result;
}
