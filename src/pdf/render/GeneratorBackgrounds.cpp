// What lies under a page's record objects: the form's background file, the
// captured pages image objects left for the page, and the form's static
// layer, each captured once in the library and then only placed again.
#include <algorithm>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "pdf/render/BackgroundNames.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "units/Length.h"

namespace {


double LayerPoints(int32_t dots) { return Length::FromDots(dots).Points(); }

}  // namespace

// Places a page that is already captured; width and height are in points and stay those of the
// unturned page. The double modulo brings negative turns into 0 to 3, so -1 is drawn as 3. The
// anchor passed to the library moves with the turn: by the width for a half turn, by height and
// width for three quarter turns. Answers 0 if nothing was captured.
int CPDFGenerator::DrawCapturedBackground(const FormBackgroundEntry& item, int quarterTurns, DotPoint position)
{
    if (item.capturedId == 0)
        return 0;
    ResetDrawingState(false);
    const double x = LayerPoints(position.x), y = LayerPoints(position.y);
    const double w = item.width, h = item.height;
    switch (((quarterTurns % 4) + 4) % 4) {
    case 0: return pdf_.DPLDrawCapturedPage(item.capturedId, x, y, w, h);
    case 1: return pdf_.DPLDrawRotatedCapturedPage(item.capturedId, x, y, w, h, 270);
    case 2: return pdf_.DPLDrawRotatedCapturedPage(item.capturedId, x + w, y, w, h, 180);
    default: return pdf_.DPLDrawRotatedCapturedPage(item.capturedId, x + h, y + w, w, h, 90);
    }
}

// Draws the form's background file, capturing a PDF page on first use. Files that are not PDF go
// to PlaceImage. A PDF page already in formBackgrounds under the same name, page and scales is
// only placed again, before the file is even looked for.
int CPDFGenerator::DrawFormBackgroundFile(DotPoint origin, int quarterTurns)
{
    const FormBackgroundSettings& b = formBackground;
    // Scales are thousandths: a zero in either, or 1000 in both, means natural size.
    const bool scaled = b.xScale != 0 && b.yScale != 0 && !(b.xScale == 1000 && b.yScale == 1000);
    CString file = b.fileName;
    uint16_t page = b.pdf ? b.page : 0;
    // Without a page number from the settings, the name itself may carry one; what is left of the
    // name is then the file.
    if (page == 0)
        if (const auto named = SplitBackgroundPageName(b.fileName)) {
            file = named->file;
            page = named->page;
        }
    const DotPoint at{origin.x + b.xOffset, origin.y + b.yOffset};
    const bool pdf = b.pdf || SplitFileExtension(FileNamePart(file), kUpperExtension).extension == u"PDF";
    if (!pdf) {
        ImagePlacementFields image;
        image.displayName = file;
        image.scaled = scaled;
        image.xScale = b.xScale;
        image.yScale = b.yScale;
        ImagePlacementRequest request;
        request.position = at;
        request.origin = origin;
        return PlaceImage(request, image);
    }
    page = std::max<uint16_t>(page, 1);
    for (const FormBackgroundEntry& entry : formBackgrounds)
        if (platform::EqualsNoCase(entry.file, file) && entry.page == page && entry.scaled == scaled &&
            entry.xScale == b.xScale && entry.yScale == b.yScale)
            return DrawCapturedBackground(entry, quarterTurns, at);
    const LocatedFile located = LocateImageFile(*doc_, file);
    if (located.Missing())
        return 0;
    // Loading and selecting the source changes the library's selected document, so the output
    // document is remembered here and selected again on each way out that follows a load.
    const int32_t output = pdf_.DPLSelectedDocument();
    // Keyed by the lower-case path, so further pages or scales of one file use the document that
    // is already loaded.
    const CString key = platform::ToLower(located.path);
    int32_t loaded = 0;
    for (const auto& [name, document] : loadedBackgroundDocuments)
        if (name == key)
            loaded = document;
    if (loaded == 0) {
        if (pdf_.DPLLoadFromFile(located.path.c_str(), u"") != 1) {
            const int32_t code = pdf_.DPLLastErrorCode();
            pdf_.DPLSelectDocument(output);
            ReportRunMessage(platform::FormatRuntime(platform::LoadString(10032), FileNamePart(file),
                                                     CString(u"PDF"), code));
            return 0;
        }
        loaded = pdf_.DPLSelectedDocument();
        loadedBackgroundDocuments.emplace_back(key, loaded);
    }
    pdf_.DPLSelectDocument(loaded);
    pdf_.DPLSelectPage(page);
    pdf_.DPLNormalizePage(0);
    // The size must be read while the source page is still selected. With xScale 500, a page 600
    // points wide gets an entry 300 points wide.
    FormBackgroundEntry entry{file, scaled, page, b.xScale, b.yScale, 0, pdf_.DPLPageWidth(), pdf_.DPLPageHeight()};
    if (scaled) {
        entry.width = entry.width * b.xScale / 1000;
        entry.height = entry.height * b.yScale / 1000;
    }
    pdf_.DPLSelectDocument(output);
    // The copy is appended to the output document, which is why the page count names the page to
    // capture. Afterwards the page that is then last is selected, so that drawing goes on there.
    if (pdf_.DPLCopyPageRanges(loaded, platform::FormatRuntime(u"%u", static_cast<unsigned>(page)).c_str()) == 0)
        return 0;
    entry.capturedId = pdf_.DPLCapturePage(pdf_.DPLPageCount());
    pdf_.DPLSelectPage(pdf_.DPLPageCount());
    if (entry.capturedId == 0)
        return 0;
    formBackgrounds.push_back(entry);
    return DrawCapturedBackground(entry, quarterTurns, at);
}

// Draws the captured pages that image objects left for page `index`, each with its frame. Answers
// 1 for an index past the table or when nothing is drawn, otherwise the library's answer for the
// last page placed.
int CPDFGenerator::DrawDeferredCapturedPages(size_t index, DotPoint origin, const BackgroundPageLook& page)
{
    if (index >= deferredCapturedPages.size())
        return 1;
    const double pageWidth = LayerPoints(page.size.width), pageHeight = LayerPoints(page.size.height);
    int result = 1;
    for (const itemPositionSize& item : deferredCapturedPages[index]) {
        if (item.capturedId == 0)
            continue;
        const double w = item.width, h = item.height;
        double x = LayerPoints(item.x + origin.x), y = LayerPoints(item.y + origin.y);
        // On a turned page the position is measured from the opposite corner. An item at y 50 with
        // height 100 on a page 792 high gets 792 - 50 - 200 = 542; a half turn then adds the
        // height back, and 642 is the top of the mirrored item.
        if (page.turned) {
            if (item.angle == 90 || item.angle == 270) {
                x = pageWidth - x - 2 * w;
                y = pageHeight - y;
            } else {
                x = pageWidth - x;
                y = pageHeight - y - 2 * h;
            }
        } else if (page.rotation == 180) {
            x += w;
            y += h;
        }
        // The item's own angle and the page's add up: 270 and 90 make 360, which is drawn upright.
        // For the quarter turns width and height change places in the call.
        const int angle = (item.angle + page.rotation) % 360;
        if (angle == 0)
            result = pdf_.DPLDrawCapturedPage(item.capturedId, x, y, w, h);
        else if (angle == 180)
            result = pdf_.DPLDrawRotatedCapturedPage(item.capturedId, x, y + h, w, h, 180);
        else
            result = pdf_.DPLDrawRotatedCapturedPage(item.capturedId, x, y, h, w, angle);
        // The frame follows the adjusted position, turned back into dots as DrawImageFrame takes
        // them.
        if (item.frameWidth > 0)
            DrawImageFrame(DotPoint{Length::FromPoints(x).Dots(), Length::FromPoints(y).Dots()},
                           Length::FromPoints(w).Dots(), Length::FromPoints(h).Dots(),
                           item.frameWidth, item.frameStyle, item.rotation, item.flags[0] != 0,
                           static_cast<int>(item.frameColour & 0xFF));
    }
    return result;
}

// Captures the form's static layer when it is first needed and places it if `drawn` is set. The
// answer tells whether this call captured it, not whether anything was drawn.
bool CPDFGenerator::DrawStaticLayer(size_t index, DotPoint origin, const BackgroundPageLook& page, bool drawn,
                                    const std::function<int()>& composeStaticPage)
{
    if (index >= staticLayers.size())
        return false;
    bool captured = false;
    // -1 marks a layer not captured yet. A failed composition or capture leaves it at -1, so the
    // next call tries again. The callback must leave the composed page as the document's last,
    // since that one is captured.
    if (staticLayers[index] == -1) {
        if (composeStaticPage() < 0)
            return false;
        const int32_t id = pdf_.DPLCapturePage(pdf_.DPLPageCount());
        pdf_.DPLSelectPage(pdf_.DPLPageCount());
        if (id == 0)
            return false;
        staticLayers[index] = id;
        captured = true;
    }
    if (!drawn)
        return captured;
    const int32_t id = staticLayers[index];
    const double w = LayerPoints(page.size.width), h = LayerPoints(page.size.height);
    double x = LayerPoints(origin.x), y = LayerPoints(origin.y);
    ResetDrawingState(true);
    // The library's angle runs against the page's: rotation 90 is drawn with 270 and the reverse.
    // The origin is first moved by a whole page side where the turn needs it.
    switch (page.rotation) {
    case 180:
        if (!page.turned)
            y -= h;
        pdf_.DPLDrawRotatedCapturedPage(id, x + w, y, w, h, 180);
        break;
    case 90:
        if (page.size.width <= page.size.height)
            x -= h;
        pdf_.DPLDrawRotatedCapturedPage(id, x, y, w, h, 270);
        break;
    case 270:
        if (page.turned)
            y += w;
        pdf_.DPLDrawRotatedCapturedPage(id, x + h, y, w, h, 90);
        break;
    default:
        pdf_.DPLDrawCapturedPage(id, x, y, w, h);
        break;
    }
    return captured;
}

int CPDFGenerator::DrawRecordBackground(const RecordBackground& background, DotPoint origin)
{
    if (background.capturedId == 0)
        return 0;
    // On the back side in duplex mode 2 the background gets a further half turn if direction 1
    // meets an even code or direction 2 an odd one: 0 becomes 2, and 3 becomes 1.
    int code = ((background.rotation % 4) + 4) % 4;
    if (background.backSide && background.duplexMode == 2 && background.direction == code % 2 + 1)
        code = code + 2 < 4 ? code + 2 : code - 2;
    double x = LayerPoints(origin.x), y = LayerPoints(origin.y);
    const double w = background.width, h = background.height;
    // Centring compares whole dots and halves the difference, dropping an odd dot. A background
    // 2400 dots wide on a form of 2550 moves right by 75 dots, or 18 points. An upright one larger
    // than the form stays at the origin.
    if (background.centre) {
        const int32_t pageW = background.formPage.width, pageH = background.formPage.height;
        const int32_t cw = Length::FromPoints(w).Dots(), ch = Length::FromPoints(h).Dots();
        const auto half = [](int32_t difference) { return LayerPoints(difference / 2); };
        if (code == 0 || code == 2) {
            if (cw < pageW)
                x += half(pageW - cw);
            else if (code == 2 && cw > pageW)
                x += half(cw - pageW);
            if (ch < pageH)
                y += half(pageH - ch);
            else if (code == 2 && ch > pageH)
                y -= half(ch - pageH);
        } else {
            // For quarter turns the sides are compared crosswise: the background's height with the
            // form's width, its width with the form's height.
            if (ch < pageW)
                y += half(pageW - ch);
            else if (ch > pageW)
                y += code == 1 ? -half(ch - pageW) : half(ch - pageW);
            if (cw < pageH)
                x += half(pageH - cw);
        }
    }
    ResetDrawingState(false);
    switch (code) {
    case 0: return pdf_.DPLDrawCapturedPage(background.capturedId, x, y, w, h);
    case 1: return pdf_.DPLDrawRotatedCapturedPage(background.capturedId, x, y, w, h, 270);
    case 2: return pdf_.DPLDrawRotatedCapturedPage(background.capturedId, x + w, y, w, h, 180);
    default: return pdf_.DPLDrawRotatedCapturedPage(background.capturedId, x + h, y + w, w, h, 90);
    }
}

// Places one captured page over the page, using the corner rules of the deferred pages. When the
// page is turned and its rotation is 180, the height added below takes back one of the two
// subtracted here.
int CPDFGenerator::DrawOverlayPage(int32_t capturedId, double width, double height, DotPoint origin,
                                   const BackgroundPageLook& page)
{
    if (capturedId == 0)
        return 0;
    double x = LayerPoints(origin.x), y = LayerPoints(origin.y);
    if (page.turned) {
        x = LayerPoints(page.size.width) - x;
        y = LayerPoints(page.size.height) - y - 2 * height;
    } else if (page.rotation == 180) {
        x += width;
        y += height;
    }
    if (page.rotation == 0)
        return pdf_.DPLDrawCapturedPage(capturedId, x, y, width, height);
    if (page.rotation == 180)
        return pdf_.DPLDrawRotatedCapturedPage(capturedId, x, y + height, width, height, 180);
    return pdf_.DPLDrawRotatedCapturedPage(capturedId, x, y, height, width, page.rotation);
}
