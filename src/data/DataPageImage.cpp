/*
 * Keeps the page picture behind a form in step with the current record when a PDF serves as data.
 * RefreshDataPage finds the PDF, works out the page number, reloads the picture if page, file or
 * turn changed, then sets the scale and finally the centred position. That order is needed because
 * the centring measures the picture at the scale stored in the form's DataPageImage.
 * PageRefreshState holds a copy of the loaded picture and the fit setting last applied, which
 * later calls compare with.
 */
#include "data/DataPageImage.h"

#include <algorithm>
#include <new>

#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "model/ProjectFolders.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/CVplJob.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/ImageLoading.h"
#include "model/TextParagraphRecords.h"
#include "platform/text/StringCompare.h"
#include "core/MilliDotsToDots.h"
#include "model/DataFileFormat.h"

namespace {

constexpr int kQuarterTurn = 9000;  // hundredths of a degree
constexpr int32_t kOnePixelPerDot = 1000;

int32_t OrDefault(int32_t resolution) { return resolution > 0 ? resolution : 300; }

SIZE PageDots(const CDravikDoc& doc, const CVplJob* job)
{
    SIZE page{doc.PageWidthDots > 0 ? doc.PageWidthDots : MilliDotsToDots(doc.PageWidth),
              doc.PageHeightDots > 0 ? doc.PageHeightDots : MilliDotsToDots(doc.PageHeight)};
    // One missing side is enough to take both from the job's paper, so the two measures never come
    // from different sources.
    if (job && (page.cx <= 0 || page.cy <= 0))
        page = SIZE{MilliDotsToDots(job->paperWidth), MilliDotsToDots(job->paperHeight)};
    return page;
}

// The per-mille scale that shows the picture at its own resolution.
uint16_t NaturalScale(int32_t resolution)
{
    // A scale of 1000 means one pixel per dot at 300 dots per inch: a 600 dpi picture gets 500,
    // and one without a resolution counts as 300 and gets 1000.
    return static_cast<uint16_t>(300000 / OrDefault(resolution));
}

// The picture's size in dots at the data page's scale.
SIZE PictureDots(const CDravikDoc& doc, const CImageSuper& image)
{
    // Before a data page exists the natural scale stands in. At scale 500, a picture 5100 pixels
    // wide covers 2550 dots.
    const CFormImage* page = doc.DataPageImage.get();
    const int64_t x = page ? page->xScale : NaturalScale(image.XResolution());
    const int64_t y = page ? page->yScale : NaturalScale(image.YResolution());
    return SIZE{static_cast<int32_t>(image.Width() * x / kOnePixelPerDot),
                static_cast<int32_t>(image.Height() * y / kOnePixelPerDot)};
}

bool LoadDataPage(CDravikDoc& doc, CFormImage& image, const CString& pdf, int page, uint32_t turns,
                  PageRefreshState& state)
{
    image.fileName = pdf;
    image.pageNumber = static_cast<uint16_t>(page);
    image.orientation = turns;
    // Dropping the old picture first means a failed load leaves no holder, which makes the next
    // RefreshDataPage try again.
    image.imageHolder.reset();
    const LocatedFile found = LocateDataFile(doc, pdf);
    std::unique_ptr<CImageSuper> holder = CreateImageHolder(doc, found.path, 0, image.pageNumber, image.loadOption);
    if (!holder)
        return false;
    // Turned before the copy and the measuring below, so the cache and the pixel sizes both
    // describe the turned page. Three turns give 27000, or 270 degrees.
    if (turns != 0)
        holder->RotateByAngle(static_cast<int>(turns) * kQuarterTurn);
    try {
        state.dataPageCache = std::make_unique<CImageSuper>(&doc);
        state.dataPageCache->CopyImage(holder.get());
    } catch (const std::bad_alloc&) {
        // Running out of memory for the cached copy is reported but does not fail the load; the
        // form still receives the page.
        ReportOutOfMemory(u"EPS Image");
    }
    image.imageKind = ImageKindOfPath(found.path);
    image.pixelWidth = static_cast<uint16_t>(holder->Width());
    image.pixelHeight = static_cast<uint16_t>(holder->Height());
    image.resolution = static_cast<uint16_t>(OrDefault(holder->XResolution()));
    image.imageHolder = std::move(holder);
    return true;
}

}  // namespace

int DataPageNumber(int record, const CVplJob* job)
{
    const int r = std::max(record, 0);
    // With fronts only, records 0 and 1 share page 1 and records 2 and 3 share page 2. Otherwise
    // record 2 stands for page 3.
    const bool frontsOnly = job && job->imageNoAdvance && (job->duplex == kJobDuplex || job->duplex == kJobTumbleDuplex);
    return frontsOnly ? r / 2 + 1 : r + 1;
}

void GetDataPageOffset(CDravikDoc& doc, CVplJob* job, CImageSuper* image, int* dx, int* dy)
{
    int x = 0;
    int y = 0;
    if (image && !image->IsEmpty()) {
        const SIZE page = PageDots(doc, job);
        const SIZE picture = PictureDots(doc, *image);
        // A picture 2000 dots wide on a page of 2550 starts at 275; one of 2650 starts at -50 and
        // overhangs both edges equally.
        x = (page.cx - picture.cx) / 2;
        y = (page.cy - picture.cy) / 2;
    }
    if (dx)
        *dx = x;
    if (dy)
        *dy = y;
}

CFormImage* CDravikDoc::CreateDataPageImage(const CString& pdfName, std::unique_ptr<CImageSuper>& cache)
{
    try {
        auto image = std::make_unique<CFormImage>();
        image->fileName = pdfName;
        CString title(FileNamePart(pdfName));
        RemoveFileExtension(title);
        image->imageName = title;
        image->imageKind = ImageKindOfPath(pdfName);
        // Pages are counted from 1, so 0 matches no page that RefreshDataPage asks for.
        image->pageNumber = 0;  // nothing loaded yet
        image->inBackground = 1;
        image->xPos = ResolvedZeroValue();
        image->yPos = ResolvedZeroValue();
        // An existing cache is kept. It is allocated before DataPageImage is replaced, so a
        // failure here leaves the form's former page image standing.
        if (!cache)
            cache = std::make_unique<CImageSuper>(this);
        DataPageImage = std::move(image);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"EPS Image");
        return nullptr;
    }
    return DataPageImage.get();
}

bool RefreshDataPage(CDravikDoc& doc, DataFrameState& frame, int record, PageRefreshState& state)
{
    CVplJob* job = doc.Job;
    if (!TakesPdfPagesAsRecords(doc.DataState) || !job)
        return false;
    CString pdf = GetDataFileName(frame, doc.DataState, false, SelectPdfSource);
    // The job's source fills in when the form names no PDF, and is stored in the form's state so
    // that later calls find it there.
    if (pdf.empty() || doc.DataState.pdfSourceName.empty()) {
        pdf = job->imageSourceName;
        doc.DataState.pdfSourceName = pdf;
    }
    if (pdf.empty())
        return false;
    // If either the image or the cache is missing the image is made anew; having no holder, it is
    // then loaded below.
    if ((!doc.DataPageImage || !state.dataPageCache) && !doc.CreateDataPageImage(pdf, state.dataPageCache))
        return false;
    CFormImage& image = *doc.DataPageImage;
    const int page = DataPageNumber(record, job);
    // The mask keeps the turns within 0 to 3: 5 becomes 1 and -1 becomes 3.
    const uint32_t turns = static_cast<uint32_t>(job->imageQuarterTurns) & 3;
    const bool reload = !image.imageHolder || image.pageNumber != page || !platform::EqualsNoCase(image.fileName, pdf) ||
                        image.orientation != turns;
    if (reload && !LoadDataPage(doc, image, pdf, page, turns, state))
        return false;

    const bool fit = job->imageFitToPage;
    // An unchanged page is rescaled just when the job's fit setting differs from the one last
    // applied.
    if (reload || fit != state.dataPageFitted) {
        CImageSuper& picture = *image.imageHolder;
        if (fit && picture.Width() > 0 && picture.Height() > 0) {
            const SIZE pageSize = PageDots(doc, job);
            // The products are formed in 64 bits so that large pages cannot overflow them.
            const int64_t across = int64_t{pageSize.cx} * kOnePixelPerDot / picture.Width();
            const int64_t down = int64_t{pageSize.cy} * kOnePixelPerDot / picture.Height();
            // The smaller ratio keeps the whole picture on the page: 1275 x 1500 pixels on 2550 x
            // 3300 dots give 2000 and 2200, so 2000 is used both ways. The limits keep the scale
            // above zero and within 16 bits.
            image.xScale = image.yScale = static_cast<uint16_t>(std::clamp<int64_t>(std::min(across, down), 1, 50000));
        } else {
            image.xScale = NaturalScale(picture.XResolution());
            image.yScale = NaturalScale(picture.YResolution());
        }
        image.customScale = fit ? 1 : 0;
        state.dataPageFitted = fit;
    }
    // The scale above and the centring below are the whole refit: the
    // view's fitting of a dropped image crops at natural size instead.
    int dx = 0;
    int dy = 0;
    // Runs even without a reload, so a changed page size moves the picture too.
    GetDataPageOffset(doc, job, image.imageHolder.get(), &dx, &dy);
    image.xPos = ResolvedZeroValue();
    image.yPos = ResolvedZeroValue();
    ResolveValueUnitOffset(doc, image.xPos, dx);
    ResolveValueUnitOffset(doc, image.yPos, dy);
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    // Copied last, once both bounds steps have run for the new position.
    job->imageRect = image.objectRect;
    return reload;
}
