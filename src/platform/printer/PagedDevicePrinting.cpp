/*
 * Renders each page of a job into a white image in memory and then draws that image over the whole
 * sheet of a Qt paged device. StartPagedDocument sets the paper, then starts the one painter that
 * serves the whole document. StartPage and EndPage must alternate: the open device context marks a
 * page in progress, and both a second StartPage and Finish are refused while it exists. Finish
 * ends the painter, after which no page can be started.
 */
#include "platform/printer/PagedDevicePrinting.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"

namespace platform {
namespace {

// Codes not listed, 1 among them, give Letter. The B sizes are the Japanese ones, which are larger
// than the ISO sheets of the same name: JIS B4 is 257 by 364 mm, ISO B4 250 by 353 mm.
QPageSize::PageSizeId StandardSize(int code)
{
    switch (code) {
    case 5:
        return QPageSize::Legal;
    case 8:
        return QPageSize::A3;
    case 9:
        return QPageSize::A4;
    case 12:
        return QPageSize::JisB4;
    case 13:
        return QPageSize::JisB5;
    case 17:
        return QPageSize::Tabloid;
    default:
        return QPageSize::Letter;
    }
}

QPageSize PageSizeOf(const PrintPaper& paper)
{
    // A custom size counts only with code 0 and both sides positive; 2100 by 2970 tenths becomes
    // 210.0 by 297.0 mm. The exact match keeps Qt from replacing a size close to a standard one
    // with that standard size.
    if (paper.paperCode == 0 && paper.widthTenthsMm > 0 && paper.lengthTenthsMm > 0)
        return QPageSize(QSizeF(paper.widthTenthsMm / 10.0, paper.lengthTenthsMm / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageSize(StandardSize(paper.paperCode));
}

class PagedDocument final : public PrintedDocument {
public:
    explicit PagedDocument(std::shared_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {}
    ~PagedDocument() override
    {
        // A page still open is dropped without being drawn. The painter has to end while its
        // device is alive, which is also why device_ is declared before painter_.
        dc_.reset();
        if (painter_.isActive())
            painter_.end();
    }
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    bool Begin() { return painter_.begin(device_.get()); }

    CDC* StartPage() override
    {
        if (!painter_.isActive() || dc_)
            return nullptr;
        // The device already has its first page when the painter begins, so a new one is asked for
        // only from the second page on: three pages make two calls.
        if (pages_ > 0 && !device_->newPage())
            return nullptr;
        // The full sheet at 300 dots per inch: Letter, 8.5 by 11 inches, gives 2550 by 3300 pixels
        // in portrait.
        const QRect full = device_->pageLayout().fullRectPixels(kPrintDotsPerInch);
        page_ = std::make_shared<PixelImage>(full.width(), full.height(), RGB(255, 255, 255));
        dc_ = std::make_unique<CDC>(std::make_shared<PainterSurface>(page_, kPrintDotsPerInch, kPrintDotsPerInch));
        return dc_.get();
    }

    bool EndPage() override
    {
        if (!dc_)
            return false;
        // The device context goes first, so no drawing can reach the page while it is being
        // copied. The image below only wraps the page's memory, so page_ must stay until drawImage
        // is done.
        dc_.reset();
        const QImage image(reinterpret_cast<const uchar*>(page_->Bits()), page_->Width(), page_->Height(),
                           page_->BytesPerLine(), QImage::Format_RGB32);
        // The painter works in device pixels; the page's pixels cover the sheet.
        const QRect target = device_->pageLayout().fullRectPixels(device_->logicalDpiX());
        painter_.drawImage(target, image);
        page_.reset();
        ++pages_;
        return true;
    }

    bool Finish() override
    {
        // Also false on a second call, since the painter is no longer active.
        if (dc_ || !painter_.isActive())
            return false;
        return painter_.end();
    }

private:
    std::shared_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    std::shared_ptr<PixelImage> page_;
    std::unique_ptr<CDC> dc_;
    int pages_ = 0;
};

void SetUpPagedDevice(QPagedPaintDevice& device, const PrintPaper& paper)
{
    // With code 0, one missing side is enough to keep the device's own page size; only the
    // orientation and the margins are then set.
    const bool own = paper.paperCode == 0 && (paper.widthTenthsMm <= 0 || paper.lengthTenthsMm <= 0);
    device.setPageLayout(QPageLayout(own ? device.pageLayout().pageSize() : PageSizeOf(paper),
                                     paper.portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                     QMarginsF(0, 0, 0, 0)));
}

}  // namespace

std::unique_ptr<PrintedDocument> StartPagedDocument(std::shared_ptr<QPagedPaintDevice> device,
                                                    const PrintPaper& paper)
{
    if (!device)
        return nullptr;
    // Done before the painter begins, so that the first page already has the right size.
    SetUpPagedDevice(*device, paper);
    auto document = std::make_unique<PagedDocument>(std::move(device));
    if (!document->Begin())
        return nullptr;
    return document;
}

}  // namespace platform
