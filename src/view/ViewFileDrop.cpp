// Files dropped on the design view: the drag's effect, and the pictures and
// logos the dropped files become.

#include <algorithm>
#include <cmath>

#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/DesignPageSize.h"
#include "view/CDravikView.h"
#include "units/Length.h"

namespace {

constexpr int kViewFileDropLogoKind = 11;

}  // namespace

int ViewFileDrop::OnDragEnter(const DroppedData& data, unsigned, POINT)
{
    // Only the shell's files; the program's own objects never drop here.
    return !data.privateFormat && data.hasFileList ? kDropEffectCopy : kDropEffectNone;
}

int ViewFileDrop::OnDragOver(const DroppedData& data, unsigned keyState, POINT point)
{
    return OnDragEnter(data, keyState, point);
}

bool ViewFileDrop::OnDrop(const DroppedData& data, int, POINT)
{
    return InsertDroppedFiles(data);
}

std::vector<CString> ViewFileDrop::DroppedFilePaths(const DroppedData& data)
{
    // Paths of any length are taken whole, never cut to a fixed buffer.
    std::vector<CString> paths;
    for (const CString& path : data.files) {
        const NameAndExtension parts = SplitFileExtension(WholeFileNamePart(path), kUpperExtension);
        if (!parts.name.empty())
            paths.push_back(path);
    }
    return paths;
}

bool ViewFileDrop::InsertDroppedFiles(const DroppedData& data)
{
    if (!data.hasFileList)
        return false;
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return false;
    for (const CString& path : DroppedFilePaths(data)) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        inserted_image_record inserted;
        const bool placed = frame->PlaceImportedImage(*doc, &view_, path, inserted);
        if (inserted.kind == kViewFileDropLogoKind && inserted.logo) {
            view_.placing.BeginPlacingLogo(*frame, inserted.logo);
            continue;
        }
        if (!inserted.image)
            continue;
        // A dropped image is fitted to the page, else placed by the user.
        if (!FitDroppedImageToPage(*doc, *inserted.image) && !placed)
            view_.placing.BeginPlacingImage(*frame, inserted.image);
    }
    return true;
}

bool ViewFileDrop::FitDroppedImageToPage(CDravikDoc& doc, CFormImage& image)
{
    const SIZE page = DisplayedPageSize(doc);
    const ImageOnPage fit =
        FitImageToPage(image.pixelWidth, image.pixelHeight, image.xScale, image.yScale, image.resolution,
                       image.resolution, page.cx, page.cy, Length::FromMilliDots(doc.XOriginOffset).WholeDots(),
                       Length::FromMilliDots(doc.YOriginOffset).WholeDots(), true);
    if (fit.widthDots <= page.cx && fit.heightDots <= page.cy)
        return false;
    // The page's share of the picture, centred; the crop is in pixels.
    const auto pixels = [](int32_t dots, int32_t pixelSize, int32_t dotSize) {
        return dotSize > 0 ? static_cast<int32_t>(static_cast<int64_t>(dots) * pixelSize / dotSize) : 0;
    };
    image.cropMargins = RECT{pixels(fit.crop[0], image.pixelWidth, fit.widthDots),
                             pixels(fit.crop[1], image.pixelHeight, fit.heightDots),
                             pixels(fit.crop[2], image.pixelWidth, fit.widthDots),
                             pixels(fit.crop[3], image.pixelHeight, fit.heightDots)};
    image.xPos = value_unit::Resolved(fit.x, image.xPos.Unit());
    image.yPos = value_unit::Resolved(fit.y, image.yPos.Unit());
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    return true;
}
