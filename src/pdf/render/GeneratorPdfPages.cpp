// Pages of PDF files placed as images: loaded, cut to their crop box or the
// object's crop, brought into the output document and captured once per
// file, page and crop; drawn now or left for a later page.
#include <string>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ImageCopies.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "units/Length.h"

namespace {

// Indexed by the rotation code, which must be 0 to 3: code 1 turns the page by 270 degrees and
// code 3 by 90.
constexpr int kPageAngles[4] = {0, 270, 180, 90};
enum PageBoxKind : int32_t { kMediaBox = 1, kCropBox = 2 };

double PagePoints(int32_t dots) { return Length::FromDots(dots).Points(); }

struct DrawnPageSize {
    double width = 0;  // points
    double height = 0;
    DotSize dots;      // before the turn
};

// The size a captured page is drawn at.
DrawnPageSize CapturedPageSize(const ImagePlacementFields& image, const CapturedPagePlacement& placement, int angle)
{
    const bool turnedCode = image.rotation == 1 || image.rotation == 3;
    // One zero side is enough to fall back to the second size. If that has a zero side too, the
    // fixed size is ignored and the size comes from the pixels or the page box below.
    DotSize box = image.box.width != 0 && image.box.height != 0 ? image.box : image.secondSize;
    if (image.fixedSize && box.width != 0 && box.height != 0) {
        DrawnPageSize size;
        const CImageSuper* holder = image.holder;
        // The box only shrinks, on one side: a 600 by 400 box with a 300 by 100 holder compares
        // 120000 with 60000 and becomes 600 by 200. The products are formed in 64 bits because two
        // 32-bit sizes can overflow. Without a holder of known size the box is used as it is.
        if (holder != nullptr && holder->Width() > 0 && holder->Height() > 0) {
            // Fit the holder's proportions into the box.
            if (int64_t{box.height} * holder->Width() >= int64_t{box.width} * holder->Height())
                box.height = static_cast<int32_t>(int64_t{box.width} * holder->Height() / holder->Width());
            else
                box.width = static_cast<int32_t>(int64_t{box.height} * holder->Width() / holder->Height());
            // The swap follows the fitting, so the proportions are compared with both box and
            // holder still unturned.
            if (turnedCode)
                std::swap(box.width, box.height);
        }
        size.width = PagePoints(box.width);
        size.height = PagePoints(box.height);
        size.dots = box;
        return size;
    }
    const int32_t r = image.resolution;
    // Points of one side: from the stored pixel size, else the page's own
    // box, kept exact when it is not scaled.
    const auto side = [&](int32_t stored, double boxPoints, int32_t scale) {
        if (stored != 0) {
            // Scales are in thousandths, and adding 500 rounds to the nearest dot: 333 at a scale
            // of 500 gives 167000 / 1000 = 167.
            if (image.scaled && !image.fileResolution && !image.dataDriven)
                return PagePoints(static_cast<int32_t>((int64_t{stored} * scale + 500) / 1000));
            // A stored side of 1200 at resolution 600 becomes 600 dots. A resolution of zero or
            // less would break the division, so the stored side then counts as dots.
            return PagePoints(r > 0 ? static_cast<int32_t>(int64_t{stored} * 300 / r) : stored);
        }
        return image.scaled && scale != 1000 ? boxPoints * scale / 1000 : boxPoints;
    };
    const bool quarter = angle == 90 || angle == 270;
    // At 90 and 270 degrees the top and bottom insets come off the width, the same pairing
    // CapturePdfPage uses when it cuts the media box.
    const double w = side(image.pixelWidth, placement.boxWidth, image.xScale) -
                     PagePoints(quarter ? image.crop.top + image.crop.bottom : image.crop.left + image.crop.right);
    const double h = side(image.pixelHeight, placement.boxHeight, image.yScale) -
                     PagePoints(quarter ? image.crop.left + image.crop.right : image.crop.top + image.crop.bottom);
    const bool boxWide = placement.boxWidth > placement.boxHeight, boxHigh = placement.boxHeight > placement.boxWidth;
    // True unless the page box and the computed size are both wide or both high. A box of 600 by
    // 800 with a size of 500 by 400 counts as turned, and so does a square box, because neither
    // comparison can hold for it. A turned size keeps its sides in the quarter turns below.
    const bool turned = image.fileResolution && !image.fixedSize && !((boxWide && w > h) || (boxHigh && w < h));
    DrawnPageSize size;
    size.dots = {Length::FromPoints(w).Dots(), Length::FromPoints(h).Dots()};
    if (!quarter || turned) {
        size.width = w;
        size.height = h;
    } else {
        size.width = h;
        size.height = w;
    }
    return size;
}

}  // namespace

// Loads the file as a second document, cuts the page there, copies it into the output document and
// captures it. Loading changes the selected document, so the output's number is kept from the
// start and selected again on success and failure alike. The caller puts the entry into the cache
// and sets its use count.
std::optional<CapturedPageCache::Entry> CPDFGenerator::CapturePdfPage(const ImagePlacementFields& image,
                                                                      const CString& path, const CString& name,
                                                                      int angle, uint16_t page)
{
    const int32_t output = pdf_.DPLSelectedDocument();
    if (pdf_.DPLLoadFromFile(path.c_str(), u"") != 1) {
        const int32_t code = pdf_.DPLLastErrorCode();
        pdf_.DPLSelectDocument(output);
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(10032), name, CString(u"PDF"), code));
        return std::nullopt;
    }
    const int32_t loaded = pdf_.DPLSelectedDocument();
    // Once the file is loaded, failures leave through here. The output and its last page are
    // selected again, so that later drawing does not go to the loaded file.
    const auto giveUp = [&]() -> std::optional<CapturedPageCache::Entry> {
        pdf_.DPLSelectDocument(output);
        pdf_.DPLRemoveDocument(loaded);
        pdf_.DPLSelectPage(pdf_.DPLPageCount());
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(15688), name));
        return std::nullopt;
    };
    const int32_t pages = pdf_.DPLPageCount();
    if (page > pages || pdf_.DPLSelectPage(page) != 1)
        return giveUp();
    pdf_.DPLNormalizePage(0);
    pdf_.DPLSetOrigin(1);
    const double mediaWidth = pdf_.DPLGetPageBox(kMediaBox, 2), mediaHeight = pdf_.DPLGetPageBox(kMediaBox, 3);
    const double cropLeft = pdf_.DPLGetPageBox(kCropBox, 0), cropTop = pdf_.DPLGetPageBox(kCropBox, 1);
    double cropWidth = pdf_.DPLGetPageBox(kCropBox, 2), cropHeight = pdf_.DPLGetPageBox(kCropBox, 3);
    // A crop box without an area cannot give a size, so the media box size stands in for it.
    if (cropWidth == 0 || cropHeight == 0) {
        cropWidth = mediaWidth;
        cropHeight = mediaHeight;
    }
    CapturedPagePlacement placement{0, 0, cropWidth, cropHeight};
    const CropInsets& c = image.crop;
    if (c.Any()) {
        const bool quarter = angle == 90 || angle == 270;
        // An object crop takes the place of the page's own crop box: the insets come off the full
        // media box, and the crop box only supplies the placement size. At a quarter turn the
        // insets change axes, so a top inset of 20 is cut from the page's left.
        const int32_t left = quarter ? c.top : c.left, top = quarter ? c.left : c.top;
        const int32_t across = quarter ? c.top + c.bottom : c.left + c.right;
        const int32_t down = quarter ? c.left + c.right : c.top + c.bottom;
        pdf_.DPLSetPageBox(kMediaBox, PagePoints(left), PagePoints(top), mediaWidth - PagePoints(across),
                           mediaHeight - PagePoints(down));
        // With a left inset of 30 and a top inset of 20 the offset is 30, 20 at 0 degrees, 60, 40
        // at 90, and 60, 0 at 180. At 270 it stays 0, 0.
        switch (angle) {
        case 0: placement.offsetX = c.left, placement.offsetY = c.top; break;
        case 90: placement.offsetX = 2 * c.left, placement.offsetY = 2 * c.top; break;
        case 180: placement.offsetX = 2 * c.left; break;
        default: break;
        }
    } else if (cropWidth < mediaWidth || cropHeight < mediaHeight) {
        // The capture starts at the crop box's corner, so the crop box lands
        // at the object's position without an offset.
        pdf_.DPLSetPageBox(kMediaBox, cropLeft, cropTop, cropWidth, cropHeight);
    }
    // The offsets are still in unscaled dots and must shrink or grow with the page: 60 at a scale
    // of 500 becomes 30.
    if (image.scaled) {
        placement.offsetX = static_cast<int32_t>(int64_t{placement.offsetX} * image.xScale / 1000);
        placement.offsetY = static_cast<int32_t>(int64_t{placement.offsetY} * image.yScale / 1000);
    }
    pdf_.DPLSelectDocument(output);
    // From a longer file only the wanted page is taken over, while a single page file is merged
    // whole. Either way the capture below relies on the new page being the last one of the output.
    const int32_t taken = pages > 1 ? pdf_.DPLCopyPageRanges(loaded, platform::FormatRuntime(u"%u", static_cast<unsigned>(page)).c_str())
                                    : pdf_.DPLMergeDocument(loaded);
    if (taken == 0)
        return giveUp();
    const int32_t captured = pdf_.DPLCapturePage(pdf_.DPLPageCount());
    pdf_.DPLRemoveDocument(loaded);
    pdf_.DPLSelectDocument(output);
    pdf_.DPLSelectPage(pdf_.DPLPageCount());
    if (captured == 0)
        return giveUp();
    return CapturedPageCache::Entry{captured, placement, 1};
}

// Finds the page in the cache or captures it, works out its position and size, then queues it for
// a later page or draws it at once. The result is 0 when the file is missing, the capture fails, a
// worker meets a new page or the page is queued.
int CPDFGenerator::PlacePdfPage(const ImagePlacementRequest& request, const ImagePlacementFields& image,
                                const CString& name, int rotation)
{
    const int angle = kPageAngles[rotation];
    // Page numbers 0 and 1 both mean the first page, though the cache is searched with the number
    // as stored.
    const uint16_t page = image.pdfPage <= 1 ? 1 : image.pdfPage;
    bool first = false;
    CapturedPageCache::Entry entry;
    if (CapturedPageCache::Entry* cached = capturedPages.Find(name, image.pdfPage, image.crop)) {
        // A use is counted in one place only: by RecordCapturedPageUse if it accepts it, otherwise
        // in the entry. A new entry below therefore starts at 0 or 1.
        if (!RecordCapturedPageUse(cached->capturedId))
            ++cached->uses;
        entry = *cached;
    } else {
        LocatedFile file = LocateImageFile(*doc_, name);
        // The images folder is searched only for a bare file name; a name with a folder part is
        // not looked up there.
        if (file.Missing() && FileNamePart(name).size() == name.size())
            if (const auto found = FindInImagesFolder(name))
                file = LocatedFile{FoundLocal, *found};
        if (file.Missing())
            return 0;
        // A worker does not load or capture files. It notes that it met something new and draws
        // nothing, but it can still place pages that are already cached.
        if (OnWorker()) {
            NoteMetNew();
            return 0;
        }
        const auto captured = CapturePdfPage(image, file.path, name, angle, page);
        if (!captured)
            return 0;
        entry = *captured;
        entry.uses = RecordCapturedPageUse(entry.capturedId) ? 0 : 1;
        capturedPages.Insert(name, image.pdfPage, image.crop, entry);
        first = true;
    }
    DotPoint position{request.position.x + entry.placement.offsetX, request.position.y + entry.placement.offsetY};
    const DrawnPageSize size = CapturedPageSize(image, entry.placement, angle);
    if (angle == 90) {
        position.x += Length::FromPoints(size.width).Dots();
        position.y += Length::FromPoints(size.height).Dots();
    } else if (angle == 180) {
        // The direct drawing below adds the height back for 180 degrees, so only rounding to whole
        // dots remains of this step. A queued item carries the reduced y.
        position.x += Length::FromPoints(size.width).Dots();
        position.y -= Length::FromPoints(size.height).Dots();
    }
    // An index of 0 or more queues the page for that later page, and an index past the list adds
    // nothing. The frame's width, style and colour travel with the item, since no frame is drawn
    // here.
    if (request.pageIndex >= 0) {
        if (static_cast<size_t>(request.pageIndex) < deferredCapturedPages.size()) {
            itemPositionSize item;
            item.capturedId = entry.capturedId;
            item.x = position.x;
            item.y = position.y;
            item.angle = angle;
            item.width = size.width;
            item.height = size.height;
            item.frameWidth = request.frameWidth;
            item.frameStyle = request.frameStyle;
            item.rotation = rotation;
            item.flags[1] = image.pdfPage >= 2 && angle == 270 ? 1 : 0;
            item.frameColour = static_cast<uint32_t>(request.frameSlot);
            deferredCapturedPages[static_cast<size_t>(request.pageIndex)].push_back(item);
        }
        return 0;
    }
    // A new capture has switched documents and pages, so the drawing state is reset before
    // anything is drawn. A cached page causes no such switch.
    if (first)
        ResetDrawingState(false);
    const double x = PagePoints(position.x), y = PagePoints(position.y);
    int result = 0;
    if (angle == 0)
        result = pdf_.DPLDrawCapturedPage(entry.capturedId, x, y, size.width, size.height);
    else if (angle == 180)
        result = pdf_.DPLDrawRotatedCapturedPage(entry.capturedId, x, y + size.height, size.width, size.height, 180);
    else
        result = pdf_.DPLDrawRotatedCapturedPage(entry.capturedId, x, y, size.width, size.height, angle);
    // The frame starts at the requested position, not at the one moved for crop and turn.
    if (request.frameWidth > 0) {
        const DotSize framed = first && !image.fixedSize ? size.dots : GetImageSizeDots(image);
        DrawImageFrame(request.position, framed.width, framed.height, request.frameWidth, request.frameStyle, rotation,
                       false, request.frameSlot);
    }
    AddImageOutline(image, request.position);
    return result;
}
