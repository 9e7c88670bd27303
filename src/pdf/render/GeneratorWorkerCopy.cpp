// A copy of the run's generator that draws one sheet onto calls of its own
// (a tape, on a worker thread), and the sheet's effects taken back by the
// run's generator when the tape is replayed in order.
#include <algorithm>
#include <functional>
#include <type_traits>

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfCallTape.h"

namespace {

// The run's own callback, unsafe on a worker: calling it from the copy is
// met new, and answers nothing.
template <class Result, class... Arguments>
std::function<Result(Arguments...)> MetNewWhenCalled(const std::function<Result(Arguments...)>& callback,
                                                     const std::function<void()>& note)
{
    if (!callback)
        return {};
    return [note](Arguments...) {
        note();
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    };
}

}  // namespace

// What the copy stood at: the sizes of its first-met caches, and the counts
// its sheet's additions are measured from.
struct CPDFGenerator::WorkerStart {
    std::vector<size_t> firstMet;
    std::vector<int32_t> fontUseCounts;
    int32_t fontsAdded = 0;
    int32_t drawnObjects = 0;
    ImageCache images;
    CapturedPageCache capturedPages;
    std::vector<LabelFont> labelFonts;
    size_t outlines = 0;
    size_t outlineLevels = 0;
    int32_t passCounter = 0;
    int32_t externalTexts = 0;
    int32_t frontPages = 0;
    int32_t backPages = 0;
    int32_t totalPages = 0;
};

namespace {

size_t CapturedFormUseCount(const std::vector<CapturedFormUses>& forms)
{
    size_t count = 0;
    for (const CapturedFormUses& form : forms) {
        for (int kind = 0; kind < CapturedFormUses::kKinds; ++kind)
            for (const CapturedFormUses::Use& use : form.Uses(static_cast<CapturedFormUses::Kind>(kind)))
                count += 1 + use.count;
        count += form.Outlines().size();
    }
    return count;
}

}  // namespace

// The state a sheet leaves for the next: a copy starts from the run's, the
// run's generator takes the copy's once its sheet is handed over.
void CPDFGenerator::TakePerSheetState(const CPDFGenerator& from)
{
    state = from.state;
    separationAdded = from.separationAdded;
    overprint = from.overprint;
    pageUpdateOpen = from.pageUpdateOpen;
    run = from.run;
    kerningDone = from.kerningDone;
    upClip = from.upClip;
    textInk = from.textInk;
    gatherTextInk = from.gatherTextInk;
    imageDrawingOrigin = from.imageDrawingOrigin;
    flowOffsetX = from.flowOffsetX;
    flowOffsetY = from.flowOffsetY;
    std::copy(std::begin(from.lastSymbols), std::end(from.lastSymbols), std::begin(lastSymbols));
    composition.passCounterSeen = from.composition.passCounterSeen;
    composition.lastLoadedRecord = from.composition.lastLoadedRecord;
    composition.currentPage = from.composition.currentPage;
    composition.watermarkSuppressed = from.composition.watermarkSuppressed;
    composition.outlineTitle = from.composition.outlineTitle;
    composition.outlineStyle = from.composition.outlineStyle;
    composition.outlineColour = from.composition.outlineColour;
    composition.staticCapture = from.composition.staticCapture;
    backgroundStartPage = from.backgroundStartPage;
    composingBackSide = from.composingBackSide;
    overlayNumber = from.overlayNumber;
    CurrentFormIndex = from.CurrentFormIndex;
    CurrentTintedDocument = from.CurrentTintedDocument;
    capturedPdfPage = from.capturedPdfPage;
    PlacementFailed = from.PlacementFailed;
    StopRun = from.StopRun;
    fontSlot_ = from.fontSlot_;
    recentCachedFonts_ = from.recentCachedFonts_;
    nextRecentCachedFont_ = from.nextRecentCachedFont_;
    shifted_.TakeShift(from.shifted_);
}

CPDFGenerator::CPDFGenerator(PdfCalls& calls, const CPDFGenerator& from)
    : runState_(from.outputRun_ ? from.outputRun_.get() : from.runState_), shifted_(calls, run), pdf_(shifted_),
      doc_(from.doc_)
{
    StandAsCopyOf(from);
}

void CPDFGenerator::StandAsCopyOf(const CPDFGenerator& from)
{
    const std::function<void()> note = [this] { NoteMetNew(); };
    doc_ = from.doc_;
    runState_ = from.outputRun_ ? from.outputRun_.get() : from.runState_;
    metNew_ = false;

    // Run options and tables: set before the first page, only read while
    // drawing.
    viewPlanes = from.viewPlanes;
    separationName = from.separationName;
    separationSuppress = from.separationSuppress;
    colorMode = from.colorMode;
    formColors = from.formColors;
    formOverrideColor = from.formOverrideColor;
    job = from.job;
    currentForm = from.currentForm;
    elementConditions = from.elementConditions;
    lineDataConditions = from.lineDataConditions;
    recordFields = from.recordFields;
    textRun = from.textRun;
    textRun.findInstalledType1Font = MetNewWhenCalled(from.textRun.findInstalledType1Font, note);
    collectingForm = from.collectingForm;
    countResourceUses = from.countResourceUses;
    allowMissingResources = from.allowMissingResources;
    stopAfterPage = from.stopAfterPage;
    formBaseName = from.formBaseName;
    temporaryFolder = from.temporaryFolder;
    baseOrientation = from.baseOrientation;
    formBackground = from.formBackground;
    fieldValues = from.fieldValues;
    isFontInstalled = MetNewWhenCalled(from.isFontInstalled, note);
    errorLimit = from.errorLimit;
    drawingErrors = from.drawingErrors;
    drawnUp = from.drawnUp;
    formElements = from.formElements;
    overlayElements = from.overlayElements;
    jobBackground = from.jobBackground;
    formImageLayers = from.formImageLayers;
    formPageRun = from.formPageRun;
    formPageRun.mergeExistingPdf = MetNewWhenCalled(from.formPageRun.mergeExistingPdf, note);
    formPageRun.buildFormElements = MetNewWhenCalled(from.formPageRun.buildFormElements, note);
    formPageRun.findJobForm = MetNewWhenCalled(from.formPageRun.findJobForm, note);
    Job = from.Job;
    PdfQuality = from.PdfQuality;
    LibraryIncomplete = from.LibraryIncomplete;
    runJobForms = from.runJobForms;
    conditionsOnForms = from.conditionsOnForms;
    workingDocument = from.workingDocument;
    BaseName = from.BaseName;
    AlsoWholeFile = from.AlsoWholeFile;
    mergeOutputName = MetNewWhenCalled(from.mergeOutputName, note);
    composePage = MetNewWhenCalled(from.composePage, note);  // it draws on the run's generator
    booklet = from.booklet;
    TintedFormDocuments = from.TintedFormDocuments;
    resetOverprintAfterLayer = from.resetOverprintAfterLayer;
    layerOrder = from.layerOrder;  // read only; a copy that would build it meets new
    sheetPlacement = from.sheetPlacement;
    StaticFormDocuments = from.StaticFormDocuments;
    FormDocuments = from.FormDocuments;
    BackgroundFormDocuments = from.BackgroundFormDocuments;
    dataHolders = from.dataHolders;
    releaseIdleHolders = from.releaseIdleHolders;
    composeJobForms = MetNewWhenCalled(from.composeJobForms, note);
    pdfData = from.pdfData;
    CapturedDataPages = from.CapturedDataPages;
    DataPageWidth = from.DataPageWidth;
    DataPageHeight = from.DataPageHeight;
    DataTrimWidth = from.DataTrimWidth;
    DataTrimHeight = from.DataTrimHeight;
    banner = from.banner;
    existingPdfRun = from.existingPdfRun;
    existingPdfRun.composeFormOverPage = MetNewWhenCalled(from.existingPdfRun.composeFormOverPage, note);
    existingPdfRun.recomputeStack = MetNewWhenCalled(from.existingPdfRun.recomputeStack, note);

    // First-met caches, as they stand: one that grows on the copy is met new.
    fontKeys = from.fontKeys;
    fontIds = from.fontIds;
    unicodeSubsets = from.unicodeSubsets;
    reportedSubstitutions = from.reportedSubstitutions;
    underlineStyles = from.underlineStyles;
    labelFonts = from.labelFonts;
    imageCache = from.imageCache;
    imageResolutions = from.imageResolutions;
    capturedPages = from.capturedPages;
    adjustedImageNames = from.adjustedImageNames;
    capturedFormUses = from.capturedFormUses;
    formBackgrounds = from.formBackgrounds;
    loadedBackgroundDocuments = from.loadedBackgroundDocuments;
    staticLayers = from.staticLayers;
    capturedForms = from.capturedForms;
    overlayPages = from.overlayPages;
    recordBackgroundPages = from.recordBackgroundPages;
    deferredCapturedPages = from.deferredCapturedPages;
    LayerGroup = from.LayerGroup;
    LayerContentStream = from.LayerContentStream;
    ExistingPdfNames = from.ExistingPdfNames;
    ExistingPdfDocuments = from.ExistingPdfDocuments;
    CapturedPdfPages = from.CapturedPdfPages;
    parkedCapturedPdfSets = from.parkedCapturedPdfSets;
    barcodeFontsInstalled_ = from.barcodeFontsInstalled_;
    // The run's faces, none yet taken as they are: the run's generator
    // never marks one.
    resolvedFaces = from.resolvedFaces;
    composingCopy_ = true;
    plainFontIndexes_ = {};
    resolvedFaceName = from.resolvedFaceName;
    markColourFound_ = from.markColourFound_;

    // Counts and lists later sheets and the run's end read.
    outlineIds = from.outlineIds;
    outlineLevels = from.outlineLevels;
    fontUseCounts = from.fontUseCounts;
    fontsAdded = from.fontsAdded;
    drawnObjects = from.drawnObjects;
    PlacedPdfCount = from.PlacedPdfCount;

    // Per-sheet state, from where the run's generator stands.
    composition = from.composition;
    composition.loadRecord = MetNewWhenCalled(from.composition.loadRecord, note);
    composition.proofWatermark = MetNewWhenCalled(from.composition.proofWatermark, note);
    formLoadMode = from.formLoadMode;
    CapturedPdfPageCount = from.CapturedPdfPageCount;
    capturedPdfSource = from.capturedPdfSource;
    TakePerSheetState(from);

    // Left with the run's generator: the library and its writer, the run's
    // state, and the
    // merger over the walk's fields (made again for the copy when needed).
}

namespace {

// The sizes of the first-met caches of `g`, in one fixed order.
template <class Generator, class Sizes>
void FirstMetSizes(const Generator& g, Sizes& sizes, size_t barcodeFonts, size_t faces, size_t capturedUses)
{
    size_t deferred = 0;
    for (const auto& page : g.deferredCapturedPages)
        deferred += page.size();
    sizes = {g.fontKeys.size(),
             g.unicodeSubsets.size(),
             g.reportedSubstitutions.size(),
             g.underlineStyles.size(),
             g.labelFonts.size(),
             g.imageCache.Size(),
             g.imageResolutions.size(),
             g.capturedPages.Size(),
             g.adjustedImageNames.size(),
             capturedUses,
             g.formBackgrounds.size(),
             g.loadedBackgroundDocuments.size(),
             static_cast<size_t>(std::count_if(g.staticLayers.begin(), g.staticLayers.end(),
                                               [](int32_t layer) { return layer > 0; })),
             g.capturedForms.size(),
             g.overlayPages.size(),
             g.recordBackgroundPages.size(),
             deferred,
             static_cast<size_t>(g.LayerGroup != 0),
             g.ExistingPdfNames.size(),
             g.parkedCapturedPdfSets.size(),
             barcodeFonts,
             faces};
}

}  // namespace

std::unique_ptr<CPDFGenerator> CPDFGenerator::WorkerCopy(PdfCalls& calls) const
{
    std::unique_ptr<CPDFGenerator> copy(new CPDFGenerator(calls, *this));
    copy->workerStart_ = std::make_shared<WorkerStart>();
    TakeWorkerStart(*copy);
    return copy;
}

void CPDFGenerator::RefreshWorkerCopy(CPDFGenerator& copy) const
{
    copy.StandAsCopyOf(*this);
    // The copy's own start is taken again in place: its room is kept.
    if (!copy.workerStart_ || copy.workerStart_.use_count() > 1)
        copy.workerStart_ = std::make_shared<WorkerStart>();
    TakeWorkerStart(copy);
}

void CPDFGenerator::TakeWorkerStart(CPDFGenerator& copy) const
{
    WorkerStart* const start = copy.workerStart_.get();
    FirstMetSizes(copy, start->firstMet, copy.barcodeFontsInstalled_.size(), copy.resolvedFaces.size(),
                  CapturedFormUseCount(copy.capturedFormUses));
    start->fontUseCounts = fontUseCounts;
    start->fontsAdded = fontsAdded;
    start->drawnObjects = drawnObjects;
    start->images = imageCache;
    start->capturedPages = capturedPages;
    start->labelFonts = labelFonts;
    start->outlines = outlineIds.size();
    start->outlineLevels = outlineLevels.size();
    start->passCounter = composition.passCounter;
    start->externalTexts = composition.externalTexts;
    start->frontPages = formPageRun.frontPages;
    start->backPages = formPageRun.backPages;
    start->totalPages = formPageRun.totalPages;
}

std::unique_ptr<CPDFGenerator> CPDFGenerator::WorkerCopy(PdfCallTape& tape) const
{
    std::unique_ptr<CPDFGenerator> copy = WorkerCopy(static_cast<PdfCalls&>(tape));
    copy->workerTape_ = &tape;
    return copy;
}

bool CPDFGenerator::MetNew() const
{
    if (!OnWorker())
        return false;
    if (metNew_ || (workerTape_ != nullptr && workerTape_->FirstLibraryCall()))
        return true;
    std::vector<size_t> now;
    FirstMetSizes(*this, now, barcodeFontsInstalled_.size(), resolvedFaces.size(),
                  CapturedFormUseCount(capturedFormUses));
    return now != workerStart_->firstMet;
}

bool CPDFGenerator::TakeSheetEffects(const CPDFGenerator& worker)
{
    if (!worker.OnWorker() || worker.MetNew())
        return false;
    const WorkerStart& start = *worker.workerStart_;

    // Counts and uses, by key: the worker's caches are those it was copied
    // with.
    for (size_t i = 0; i < worker.fontKeys.size(); ++i) {
        const int32_t added = worker.fontUseCounts[i] - start.fontUseCounts[i];
        if (added == 0)
            continue;
        if (const int index = FindCachedFont(worker.fontKeys[i]); index >= 0)
            fontUseCounts[static_cast<size_t>(index)] += added;
    }
    fontsAdded += worker.fontsAdded - start.fontsAdded;
    drawnObjects += worker.drawnObjects - start.drawnObjects;
    imageCache.AddUses(start.images, worker.imageCache);
    capturedPages.AddUses(start.capturedPages, worker.capturedPages);
    for (size_t i = 0; i < worker.labelFonts.size(); ++i) {
        const int32_t added = worker.labelFonts[i].uses - start.labelFonts[i].uses;
        for (LabelFont& font : labelFonts)
            if (font.name == worker.labelFonts[i].name)
                font.uses += added;
    }
    outlineIds.insert(outlineIds.end(), worker.outlineIds.begin() + static_cast<std::ptrdiff_t>(start.outlines),
                      worker.outlineIds.end());
    outlineLevels.insert(outlineLevels.end(),
                         worker.outlineLevels.begin() + static_cast<std::ptrdiff_t>(start.outlineLevels),
                         worker.outlineLevels.end());
    composition.passCounter += worker.composition.passCounter - start.passCounter;
    composition.externalTexts += worker.composition.externalTexts - start.externalTexts;
    formPageRun.frontPages += worker.formPageRun.frontPages - start.frontPages;
    formPageRun.backPages += worker.formPageRun.backPages - start.backPages;
    formPageRun.totalPages += worker.formPageRun.totalPages - start.totalPages;

    // The per-sheet state as the sheet left it.
    TakePerSheetState(worker);
    markColourFound_ = worker.markColourFound_;
    return true;
}
