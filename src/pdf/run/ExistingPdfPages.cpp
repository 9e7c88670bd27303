// Pages of an existing PDF file brought into the output: merged after the
// pages made so far, copied one by one with the form composed over them, or
// copied and captured once for the imposition. Each source file is loaded
// once per output document and kept by its lower-cased file name.

#include <algorithm>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "workspace/RunProgress.h"

namespace {

constexpr uint32_t kExistingPdfMissing = 10010;
constexpr uint32_t kExistingPdfMergeFailedTail = 15469;
constexpr uint32_t kExistingPdfNotPlaced = 15688;
constexpr uint32_t kExistingPdfMergingFailed = 10096;
constexpr uint32_t kExistingPdfStatus = 15331;
constexpr uint32_t kExistingPdfRepeatStatus = 15615;
constexpr int kExistingPdfFormsFolderKind = 1;

// Modes of PlaceExistingPdf; a value other than 3 or 4 merges the whole file, and 1 also drops the
// blank starting page.
constexpr int32_t kCopyUnderForm = 3;
constexpr int32_t kCaptureForImposition = 4;
constexpr int32_t kMergeReplacingBlankPage = 1;

}  // namespace

// Finds the file, gets it loaded through the cache, selects the output again and hands over to the
// routine for the mode. A false result always comes with PlacementFailed set.
bool CPDFGenerator::PlaceExistingPdf(const CString& fileName, int32_t mode, std::unique_ptr<RunProgress>* progress)
{
    const LocatedFile located = fileName.empty() ? LocatedFile{} : LocateFormFile(*doc_, fileName);
    // An empty name is never looked up and counts as missing.
    if (fileName.empty() || located.Missing()) {
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(kExistingPdfMissing), located.path) +
                         platform::LoadString(kExistingPdfMergeFailedTail));
        if (!existingPdfRun.continuePastMissingFiles)
            StopRun = true;
        PlacementFailed = true;
        return false;
    }
    const CString& path = located.path;
    // Both values are read before loading, because loading selects the source and the page count
    // is that of the selected document.
    const int32_t pagesBefore = pdf_.DPLPageCount();
    const int32_t output = pdf_.DPLSelectedDocument();
    int cacheIndex = -1;
    const std::optional<int32_t> source = LoadExistingPdfSource(path, cacheIndex);
    if (!source) {
        ReportPlacementFailure(kExistingPdfMergingFailed, path);
        return false;
    }
    // The source is still selected here, so this is its own page count; after the output is
    // selected again the call would count the output's pages.
    const int32_t pageCount = pdf_.DPLPageCount();
    if (pdf_.DPLSelectDocument(output) != 1) {
        // The source is gone from the library: it must not stay cached.
        pdf_.DPLRemoveDocument(*source);
        ExistingPdfNames.erase(ExistingPdfNames.begin() + cacheIndex);
        ExistingPdfDocuments.erase(ExistingPdfDocuments.begin() + cacheIndex);
        ReportPlacementFailure(kExistingPdfMergingFailed, path);
        return false;
    }
    // The source stays loaded until the output document ends, so that a
    // later placement of the same file finds it live in the cache.
    bool placed = false;
    // Merging returns directly because it reports its own failures and counts its own success; the
    // other two modes share the handling below.
    if (mode == kCopyUnderForm)
        placed = CopyPagesUnderForm(*source, pageCount, cacheIndex, pagesBefore, progress);
    else if (mode == kCaptureForImposition)
        placed = CaptureExistingPages(*source, pageCount, pagesBefore);
    else
        return MergeExistingPdf(*source, mode, pagesBefore, path);
    if (!placed) {
        // A cancelled copy is marked as failed without showing a message.
        if (!existingPdfRun.cancelled)
            ReportPlacementFailure(kExistingPdfMergingFailed, path);
        else
            PlacementFailed = true;
        return false;
    }
    ++PlacedPdfCount;
    return true;
}

// ExistingPdfNames is kept sorted and ExistingPdfDocuments runs parallel to it, so each insert or
// erase must touch both at the same index. On success the source is left selected, which the
// caller relies on; on failure cacheIndex must not be used.
std::optional<int32_t> CPDFGenerator::LoadExistingPdfSource(const CString& path, int& cacheIndex)
{
    const CString key = CopyLowerAsciiUnbounded(FileNamePart(path));
    // Gives the match or the place where the key belongs: with a.pdf and c.pdf cached, b.pdf gets
    // index 1 and is inserted there.
    auto at = std::lower_bound(ExistingPdfNames.begin(), ExistingPdfNames.end(), key);
    cacheIndex = static_cast<int>(at - ExistingPdfNames.begin());
    if (at != ExistingPdfNames.end() && *at == key) {
        const int32_t cached = ExistingPdfDocuments[static_cast<size_t>(cacheIndex)];
        if (pdf_.DPLSelectDocument(cached) == 1)
            return cached;
        // The library no longer holds it: load the file again.
        at = ExistingPdfNames.erase(at);
        // The erase above returned the same position, which is still where the key sorts, so `at`
        // and cacheIndex stay right for the insert below.
        ExistingPdfDocuments.erase(ExistingPdfDocuments.begin() + cacheIndex);
    }
    if (pdf_.DPLLoadFromFile(path.c_str(), u"") != 1)
        return std::nullopt;
    const int32_t source = pdf_.DPLSelectedDocument();
    if (source == 0)
        return std::nullopt;
    ExistingPdfNames.insert(at, key);
    ExistingPdfDocuments.insert(ExistingPdfDocuments.begin() + cacheIndex, source);
    // Normalised once, when loaded: a cached source already is.
    const int32_t pages = pdf_.DPLPageCount();
    for (int32_t page = 1; page <= pages; ++page) {
        pdf_.DPLSelectPage(page);
        pdf_.DPLNormalizePage(0);
    }
    return source;
}

// Copies page by page so that the form can be composed and progress shown in between. A page that
// fails to copy does not end the loop, but makes the final result false.
bool CPDFGenerator::CopyPagesUnderForm(int32_t source, int32_t pageCount, int cacheIndex, int32_t pagesBefore,
                                       std::unique_ptr<RunProgress>* progress)
{
    bool copied = true;
    const std::optional<int32_t> cycle = existingPdfRun.pagesPerFormCycle;
    for (int32_t page = 1; page <= pageCount; ++page) {
        if (pdf_.DPLCopyPageRanges(source, platform::FormatRuntime(u"%u", static_cast<unsigned>(page)).c_str()) == 0)
            copied = false;
        // Copies are appended, so the last page is the new one, and the form has to be composed on
        // it.
        pdf_.DPLSelectPage(pdf_.DPLPageCount());
        // A cycle of 0 or less composes the form on the first page only.
        const bool cycleStart = cycle && (*cycle > 0 ? (page - 1) % *cycle == 0 : page == 1);
        if (cycleStart && existingPdfRun.composeFormOverPage)
            existingPdfRun.composeFormOverPage(cacheIndex);
        if (progress != nullptr && *progress) {
            ShowCopyProgress(**progress);
            // Cancelling destroys the caller's progress object and sets the flag that keeps
            // PlaceExistingPdf from reporting an error. Pages copied so far stay in the output.
            if ((*progress)->Cancelled()) {
                progress->reset();
                existingPdfRun.cancelled = true;
                return false;
            }
        }
    }
    if (pagesBefore == 1 && !existingPdfRun.startingPageUsed) {
        // The output's blank starting page.
        pdf_.DPLDeletePages(1, 1);
        // The deletion moved the pages down by one: three copies after the blank page were pages 2
        // to 4 and are now 1 to 3, so page 3 is selected.
        pdf_.DPLSelectPage(pdf_.DPLPageCount());
    }
    return copied;
}

void CPDFGenerator::ShowCopyProgress(RunProgress& progress)
{
    // Record and repeat indexes count from 0 and are shown from 1.
    const auto record = static_cast<unsigned>(run.currentRecordIndex + 1);
    const auto page = static_cast<unsigned>(pdf_.DPLPageCount());
    const CString& name = existingPdfRun.formFileName;
    progress.ShowStatus(
        existingPdfRun.dataRepeat >= 2
            ? platform::FormatRuntime(platform::LoadString(kExistingPdfRepeatStatus), record,
                                      static_cast<unsigned>(existingPdfRun.repeatIndex + 1), page, name)
            : platform::FormatRuntime(platform::LoadString(kExistingPdfStatus), record, page, name));
}

// The members hold the captured pages of one source at a time; the sets of other sources wait in
// parkedCapturedPdfSets under their document number. Switching back therefore finds the pages and
// the turn as they were left.
void CPDFGenerator::SwitchCapturedPdfSet(int32_t source)
{
    if (source == capturedPdfSource)
        return;
    // An empty set is not parked, since there is nothing in it to reuse.
    if (capturedPdfSource != 0 && !CapturedPdfPages.empty())
        parkedCapturedPdfSets[capturedPdfSource] =
            CapturedPdfSet{std::move(CapturedPdfPages), capturedPdfPage, CapturedPdfPageCount};
    CapturedPdfPages.clear();
    capturedPdfPage = 0;
    CapturedPdfPageCount = 0;
    capturedPdfSource = source;
    // A source without a parked set starts empty, which makes CaptureExistingPages capture its
    // pages.
    const auto parked = parkedCapturedPdfSets.find(source);
    if (parked == parkedCapturedPdfSets.end())
        return;
    CapturedPdfPages = std::move(parked->second.pages);
    capturedPdfPage = parked->second.next;
    CapturedPdfPageCount = parked->second.count;
    // The pages were moved out, so the entry left behind must not be found again.
    parkedCapturedPdfSets.erase(parked);
}

// The first call for a source captures all its pages; later calls only move the turn on to the
// next page.
bool CPDFGenerator::CaptureExistingPages(int32_t source, int32_t pageCount, int32_t pagesBefore)
{
    if (pageCount < 1)
        return false;
    // Each file keeps its own captured pages and its own turn.
    SwitchCapturedPdfSet(source);
    // The turn runs from 1 to pageCount and wraps: three pages give 1, 2, 3, 1. It advances before
    // the early return, so that reused pages take turns too.
    if (++capturedPdfPage > pageCount)
        capturedPdfPage = 1;
    if (!CapturedPdfPages.empty())
        return true;
    CapturedPdfPageCount = pageCount;
    const CString range = platform::FormatRuntime(u"1-%u", static_cast<unsigned>(pageCount));
    if (pdf_.DPLCopyPageRanges(source, range.c_str()) == 0)
        return false;
    // Each capture takes the page out of the output, so the next copied
    // page moves up to the same number.
    for (int32_t page = 0; page < pageCount; ++page) {
        const int32_t captured = pdf_.DPLCapturePage(pagesBefore + 1);
        if (captured == 0)
            return false;
        CapturedPdfPages.push_back(captured);
    }
    CapturedPdfPages.shrink_to_fit();
    // The captures removed the copied pages again, so the last page from before the copy is
    // selected.
    pdf_.DPLSelectPage(pagesBefore);
    if (existingPdfRun.recomputeStack)
        existingPdfRun.recomputeStack(pageCount);
    return true;
}

bool CPDFGenerator::MergeExistingPdf(int32_t source, int32_t mode, int32_t pagesBefore, const CString& path)
{
    if (pdf_.DPLMergeDocument(source) != 1) {
        ReportPlacementFailure(kExistingPdfNotPlaced, path);
        ReportPlacementFailure(kExistingPdfMergingFailed, path);
        return false;
    }
    // The blank page goes only if it is the output's sole page and nothing has used it; otherwise
    // the merged pages simply follow those already there.
    const bool replacesBlankPage =
        mode == kMergeReplacingBlankPage && pagesBefore == 1 && !existingPdfRun.startingPageUsed;
    if (replacesBlankPage)
        pdf_.DPLDeletePages(pagesBefore, 1);
    pdf_.DPLSelectPage(pdf_.DPLPageCount());
    // The blank page was removed, so a new one is added after the merged pages and selected.
    if (replacesBlankPage)
        pdf_.DPLSelectPage(AddNewPage());
    ++PlacedPdfCount;
    return true;
}

// Shortens a copy of the path for display and sets PlacementFailed, so callers need not set it.
// Unlike a missing file, a failure reported here does not set StopRun.
void CPDFGenerator::ReportPlacementFailure(uint32_t id, const CString& path)
{
    CString shown = path;
    StripKnownResourceFolder(*doc_, shown, kExistingPdfFormsFolderKind);
    ReportRunMessage(platform::FormatRuntime(platform::LoadString(id), shown));
    PlacementFailed = true;
}

// Drops the loaded sources together with everything keyed by their document numbers. The live and
// parked captures must go too, or a later source given the same number would pick up stale pages.
void CPDFGenerator::ReleaseExistingPdfSources()
{
    for (const int32_t source : ExistingPdfDocuments)
        pdf_.DPLRemoveDocument(source);
    ExistingPdfNames.clear();
    ExistingPdfDocuments.clear();
    CapturedPdfPages.clear();
    capturedPdfPage = 0;
    CapturedPdfPageCount = 0;
    capturedPdfSource = 0;
    parkedCapturedPdfSets.clear();
}
