// PDF pages used as data: each page of the file is one record, captured once
// and drawn as the background of that record's page.

#include "pdf/run/PdfPagesAsData.h"

#include <algorithm>
#include <memory>

#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/DataImport.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kReadingPdfDataFile = 15565;
constexpr uint32_t kDataPagesCancelled = 15327;
constexpr uint32_t kPdfDataNotPlaced = 15687;
constexpr int32_t kDataPagesProgressFrom = 50;
constexpr int kDataFileKind = 4;
constexpr int32_t kMediaBoxType = 1;
// Page 1 of the output document is its own; merged pages follow it.
constexpr int32_t kFirstMergedPage = 2;

}  // namespace

int32_t DataPageListRoom(int32_t pages, int32_t repeat, int32_t positions, bool blankBacks)
{
    int32_t room = pages;
    if (positions >= 1 && repeat >= 2) {
        // With 10 pages, a repeat of 3 and 4 positions, 30 % 4 leaves 2, so the room is 4 + 10 - 2
        // = 12, or 24 with blank backs.
        const int32_t rest = pages * repeat % positions;
        if (rest > 0)
            room = positions + pages - rest;
    }
    return blankBacks ? room * 2 : room;
}

std::vector<int32_t> RepeatDataPages(const std::vector<int32_t>& pages, int32_t repeat, bool wholeList, bool pairs)
{
    std::vector<int32_t> out;
    // A repeat below 1 is raised only for the reservation, where a negative value would turn into
    // a huge size; the loops below then add nothing and the list comes back empty.
    out.reserve(pages.size() * static_cast<size_t>(std::max(1, repeat)));
    if (wholeList) {
        for (int32_t r = 0; r < repeat; ++r)
            out.insert(out.end(), pages.begin(), pages.end());
        return out;
    }
    // For the list 5, -1, 6, -1 and a repeat of 2, pairs give 5, -1, 5, -1, 6, -1, 6, -1, while
    // the whole list gives 5, -1, 6, -1, 5, -1, 6, -1.
    const size_t group = pairs ? 2 : 1;
    for (size_t at = 0; at < pages.size(); at += group) {
        const auto first = pages.begin() + static_cast<long>(at);
        // An odd list ends in a front without a back; the limit keeps that last group inside the
        // list.
        const auto last = pages.begin() + static_cast<long>(std::min(pages.size(), at + group));
        for (int32_t r = 0; r < repeat; ++r)
            out.insert(out.end(), first, last);
    }
    return out;
}

DataPageTrim TrimDataPage(const RECT& crop, int32_t orientation, double pageWidth, double pageHeight,
                          int32_t formWidth, int32_t formHeight)
{
    DataPageTrim trim{0, 0, pageWidth, pageHeight};
    // An empty or inverted rectangle means no crop: the page keeps its full size.
    if (crop.right <= crop.left || crop.bottom <= crop.top)
        return trim;
    trim.x = Length::FromDots(std::max<int32_t>(crop.left, 0)).Points();
    trim.y = Length::FromDots(std::max<int32_t>(crop.top, 0)).Points();
    const int32_t across = crop.right - crop.left;
    const int32_t down = crop.bottom - crop.top;
    // A side counts as cut when the crop is moved in or is smaller than the form; an uncut side
    // keeps the page's own measure. For a form of 2000 x 3000 dots and a crop from 0, 0 to 1500,
    // 3000 only the across side is cut: orientation 0 sets the width to 1500 dots, orientation 1
    // sets the height to them.
    const bool cutAcross = crop.left > 0 || across < formWidth;
    const bool cutDown = crop.top > 0 || down < formHeight;
    if (orientation != 0 && orientation != 2) {
        if (cutDown)
            trim.width = Length::FromDots(down).Points();
        if (cutAcross)
            trim.height = Length::FromDots(across).Points();
    } else {
        if (cutAcross)
            trim.width = Length::FromDots(across).Points();
        if (cutDown)
            trim.height = Length::FromDots(down).Points();
    }
    return trim;
}

// Loads the file as a second document, works out one trim from its first page, merges its pages
// into the output document and captures them one by one into CapturedDataPages. The results are
// that list, the page and trim sizes, and the record and stack counts in pdfData. The caller has
// the output document selected and checks data.cancelled afterwards.
void CPDFGenerator::LoadPdfDataPages(const CString& fileName, int32_t highest, bool reverse)
{
    Workspace* workspace = GetWorkspace();
    PdfDataSettings& data = pdfData;
    data.cancelled = false;
    // Remembered before the load, which makes the data file the selected document.
    const int32_t output = pdf_.DPLSelectedDocument();
    // A name that cannot be resolved is tried as it was given.
    const CString path = ResolveResourcePath(*doc_, fileName, kDataFileKind, false).value_or(fileName);
    // A file that does not load leaves the captured pages and counts of an earlier call as they
    // were.
    if (pdf_.DPLLoadFromFile(path.c_str(), u"") != 1)
        return;
    const int32_t pageCount = pdf_.DPLPageCount();
    const int32_t source = pdf_.DPLSelectedDocument();
    std::unique_ptr<RunProgress> progress;
    // Cancelling needs the progress window, so a file of fewer than 50 pages always runs through.
    if (pageCount >= kDataPagesProgressFrom && workspace) {
        progress = workspace->Windows().OpenRunProgress(platform::LoadString(kReadingPdfDataFile), pageCount);
        if (progress)
            progress->ShowStatus(platform::Format(u"%u PDF pages", static_cast<unsigned>(pageCount)));
    }

    // Page 1 stands for the whole file: the loop below prepares each merged page with the same
    // normalising, origin and trim, so pages of another size are cut by page 1's measures too.
    pdf_.DPLSelectPage(1);
    pdf_.DPLNormalizePage(0);
    pdf_.DPLSetOrigin(1);
    int32_t formWidth = 0;
    int32_t formHeight = 0;
    GetPageSizeDots(*doc_, currentForm, formWidth, formHeight);
    const double box[4] = {pdf_.DPLGetPageBox(kMediaBoxType, 0), pdf_.DPLGetPageBox(kMediaBoxType, 1),
                           pdf_.DPLGetPageBox(kMediaBoxType, 2), pdf_.DPLGetPageBox(kMediaBoxType, 3)};
    DataPageWidth = box[2];
    DataPageHeight = box[3];
    RECT crop = data.crop;
    // A crop rectangle set in the options wins over the one fitted to the form. If PdfPageCrop
    // finds none, the rectangle stays empty and TrimDataPage keeps the whole page.
    if (data.cropToForm && (crop.right <= crop.left || crop.bottom <= crop.top))
        if (const std::optional<CropRectangle> centred =
                PdfPageCrop(Length::FromPoints(box[2]).Dots(), Length::FromPoints(box[3]).Dots(), formWidth,
                            formHeight))
            crop = RECT{centred->left, centred->top, centred->right, centred->bottom};
    const DataPageTrim trim = TrimDataPage(crop, data.orientation, box[2], box[3], formWidth, formHeight);
    DataTrimWidth = trim.width;
    DataTrimHeight = trim.height;
    pdf_.DPLSetPageBox(kMediaBoxType, trim.x, trim.y, trim.width, trim.height);

    bool merged = false;
    if (pdf_.DPLSelectDocument(output) == 1) {
        const int32_t result = pdf_.DPLMergeDocument(source);
        merged = result == 1;
        // A result of -1 ends the merge without a message; other failures are reported with the
        // file name shortened for display.
        if (result != 1 && result != -1 && workspace) {
            CString shown = path;
            StripKnownResourceFolder(*doc_, shown, kDataFileKind);
            workspace->ReportRunError(platform::FormatRuntime(platform::LoadString(kPdfDataNotPlaced), shown));
        }
    }
    if (merged) {
        const bool duplex = data.duplexMode == 1 || data.duplexMode == 2;
        const bool blankBacks = duplex && data.blankBacks;
        const int32_t taken = std::min(pageCount, highest);
        const int32_t positions = data.stackAcross ? data.across : data.down;
        const int32_t room = DataPageListRoom(pageCount, data.repeat, positions, blankBacks);
        CapturedDataPages.clear();
        CapturedDataPages.reserve(static_cast<size_t>(std::max(0, room)));
        for (int32_t page = 0; page < taken; ++page) {
            // The same page number serves in each round, because capturing takes the page out of
            // the document and the next one moves up into its place.
            pdf_.DPLSelectPage(kFirstMergedPage);
            pdf_.DPLNormalizePage(0);
            pdf_.DPLSetOrigin(1);
            pdf_.DPLSetPageBox(kMediaBoxType, trim.x, trim.y, trim.width, trim.height);
            CapturedDataPages.push_back(pdf_.DPLCapturePage(kFirstMergedPage));
            // The -1 stands for a blank back, so fronts and backs alternate in the list: three
            // pages give six entries.
            if (blankBacks)
                CapturedDataPages.push_back(-1);
            if (progress) {
                progress->SetPosition(page + 1);
                if (progress->Cancelled()) {
                    // Closed before the message box opens, so that the progress window does not
                    // stay up beside it.
                    progress.reset();
                    ShowOkBox(platform::LoadString(kDataPagesCancelled), CString(),
                              platform::MessageIcon::Exclamation);
                    // The pages captured so far stay in the list; the flag skips the steps below
                    // that set the record count, repeat and reverse the list and scale the trim.
                    data.cancelled = true;
                    break;
                }
            }
        }
        if (!data.cancelled) {
            if (data.repeat < 2) {
                data.recordCount = taken;
            } else {
                const bool wholeList = data.repeatMode == 1;
                CapturedDataPages = RepeatDataPages(CapturedDataPages, data.repeat, wholeList, duplex);
                data.recordCount = data.imposed && data.jobStackCount < 0 && !data.customPlacement
                                       ? room
                                       : static_cast<int32_t>(CapturedDataPages.size());
                // The list now holds the repeats itself, so the setting goes back to 1.
                if (wholeList)
                    data.repeat = 1;
            }
            // Has to come before the doubling at the end of the method: a count of 0 would stay 0
            // there, whereas 1 becomes 2 for an imposed duplex run.
            if (data.repeatMode == 0 && data.jobStackCount == 0) {
                data.stackCount = 1;
                data.jobStackCount = 1;
            }
            if (reverse)
                std::reverse(CapturedDataPages.begin(), CapturedDataPages.end());
            if (data.fitToPage) {
                const int32_t boxWidth = Length::FromPoints(box[2]).Dots();
                const int32_t boxHeight = Length::FromPoints(box[3]).Dots();
                if (boxWidth > 0 && boxHeight > 0) {
                    // The smaller ratio fits both sides and keeps the proportions. A box of 1000 x
                    // 2000 dots on a form of 2000 x 3000 gives min(1.5, 2) = 1.5, so a small page
                    // is also enlarged.
                    const double scale = std::min(static_cast<double>(formHeight) / boxHeight,
                                                  static_cast<double>(formWidth) / boxWidth);
                    DataTrimWidth *= scale;
                    DataTrimHeight *= scale;
                }
            }
            if (workingDocument)
                workingDocument->DataState.recordCount = data.recordCount;
        }
    }
    progress.reset();
    // The data file's first page gets its own box back; the output document
    // stays selected.
    if (pdf_.DPLSelectDocument(source) == 1) {
        pdf_.DPLSelectPage(1);
        pdf_.DPLSetPageBox(kMediaBoxType, box[0], box[1], box[2], box[3]);
    }
    pdf_.DPLSelectDocument(output);
    // Front and back each take a place in the stack, so an imposed duplex run counts double.
    if ((data.duplexMode == 1 || data.duplexMode == 2) && data.imposed) {
        data.jobStackCount *= 2;
        data.stackCount *= 2;
    }
}
