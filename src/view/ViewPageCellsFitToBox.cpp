// Fit to Box: an image is tied to the box it lies on (found, or made when
// the user agrees) and fitted to it, or set loose again.

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/ObjectBounds.h"
#include "model/FormObjectKind.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kFitToBoxCreateBoxQuestion = 15158;
constexpr int kFitToBoxCentre = 4;
// Not one of the nine positions: TieImageToBox replaces it with the centre, and FitToBoxLeftColumn
// passes it through unchanged.
constexpr int kFitToBoxNoCode = 9;

constexpr platform::StringRow kFitToBoxStringsRows[] = {
    {kFitToBoxCreateBoxQuestion, u"Box to tie item to could not be found. Should a box be created?"},
};
const platform::StringTableRows kFitToBoxStrings(kFitToBoxStringsRows);

// A fitted image keeps to the left column of its row: the box decides
// its width.
uint32_t FitToBoxLeftColumn(uint32_t code)
{
    // Codes 0 to 8 run row by row in threes, so taking off the remainder gives the first column of
    // the same row: 5 becomes 3 and 7 becomes 6, while 9 stays 9.
    return code <= 8 ? code - code % 3 : code;
}

// The image tied to the box at (x, y) of `size` (dots), its insets the box's border.
void FitToBoxTie(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, SIZE size, uint16_t inset)
{
    image.placement = 1;
    // Despite their names, frameSizeX and frameSizeY hold the tied position here; OnScaleToBox
    // copies them back to xPos and yPos when it releases the image.
    image.frameSizeX = value_unit::Resolved(Length::FromDots(x).MilliDots(), image.frameSizeX.Unit());
    image.frameSizeY = value_unit::Resolved(Length::FromDots(y).MilliDots(), image.frameSizeY.Unit());
    // Negative extents are raised to 0 before the cast, because -1 as uint16_t would become 65535.
    image.fitWidth = static_cast<uint16_t>(std::max<int32_t>(0, size.cx));
    image.fitHeight = static_cast<uint16_t>(std::max<int32_t>(0, size.cy));
    std::fill(std::begin(image.boxInsets), std::end(image.boxInsets), inset);
    (void)doc;
}

}  // namespace

bool ViewPageCells::TieImageToBox(CDC& dc, CDravikDoc& doc, CFormImage& image)
{
    // The image's position is resolved under its own grid; a box that is found gets a scope with
    // its own grid number, since the two may differ.
    const ScopedGrid grid(doc, image.gridNumber);
    const int32_t x = ResolveValueUnitDots(doc, image.xPos);
    const int32_t y = ResolveValueUnitDots(doc, image.yPos);
    const bool fromRules = image.hasConditions && image.frameWidth != 0 && image.frameHeight != 0;
    image.CalcBounds(doc);
    const SIZE size = fromRules ? SIZE{image.frameWidth, image.frameHeight}
                                : SIZE{image.objectRect.right - image.objectRect.left,
                                       image.objectRect.bottom - image.objectRect.top};
    // The ways to tie are tried in order: a nearby box, the frame size of a conditional image, the
    // page cell under it, and last a new box if the user agrees. The first that works ends the
    // search.
    if (CFormBox* box =
            FindBoxNear(doc, Length::FromDots(x).MilliDots(), Length::FromDots(y).MilliDots(), size.cx, size.cy, false)) {
        const ScopedGrid boxGrid(doc, box->gridNumber);
        FitToBoxTie(doc, image, ResolveValueUnitDots(doc, box->x), ResolveValueUnitDots(doc, box->y), size,
                    box->borderWidth);
        return true;
    }
    if (fromRules) {
        FitToBoxTie(doc, image, x, y, size, 0);
        return true;
    }
    const int code = image.boxPosition == kFitToBoxNoCode ? kFitToBoxCentre : static_cast<int>(image.boxPosition);
    PlaceImageInPageCell(dc, doc, image, code);
    if (image.placement != 0)
        return true;
    // No cell took the image, so the fit is dropped and its bounds are renewed before the
    // question; a No or a failed AddNewBox then returns with the image still untied.
    image.fitToFrame = 0;
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    const CString question = FormatMessageText(kFitToBoxCreateBoxQuestion, {});
    if (platform::ShowMessageBox(question, CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CFormBox* box = doc.AddNewBox(1);
    if (!box)
        return false;
    // A border of 0 matches the inset of 0 given to FitToBoxTie below. The box also takes the
    // image's grid number, because x and y were resolved under that grid.
    box->borderWidth = 0;
    box->gridNumber = image.gridNumber;
    box->x = value_unit::Resolved(Length::FromDots(x).MilliDots(), box->x.Unit());
    box->y = value_unit::Resolved(Length::FromDots(y).MilliDots(), box->y.Unit());
    box->width = value_unit::Resolved(Length::FromDots(size.cx).MilliDots(), box->width.Unit());
    box->height = value_unit::Resolved(Length::FromDots(size.cy).MilliDots(), box->height.Unit());
    box->CalcBounds(doc);
    box->NormalizeBounds(doc, true);
    view_.InvalidateObjectRect(dc, &box->displayRect);
    FitToBoxTie(doc, image, x, y, size, 0);
    return true;
}

void ViewPageCells::OnScaleToBox()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsPictureKind(view_.selectedKind))
        return;
    auto& image = *static_cast<CFormImage*>(view_.selectedObject);
    CDC dc;
    view_.OnPrepareDC(dc);
    // Copied before anything moves, so that the last line can repaint both the old and the new
    // area.
    const RECT before = image.displayRect;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    doc->SetModifiedFlag(true);
    // Only an image that is neither fitted nor placed needs a tie; one already placed goes
    // straight on to the switch of fitToFrame.
    if (!image.fitToFrame && image.placement == 0 && !TieImageToBox(dc, *doc, image))
        return;
    bool wholeView = false;
    image.fitToFrame = image.fitToFrame ? 0 : 1;
    if (image.fitToFrame) {
        image.xScale = image.yScale = 1000;
        const uint32_t code = FitToBoxLeftColumn(image.boxPosition);
        if (code != image.boxPosition) {
            image.boxPosition = code;
            if (image.placement != 0) {
                // Released and placed again at the new position.
                image.placement = 0;
                image.xPos = image.frameSizeX;
                image.yPos = image.frameSizeY;
                PlaceImageInPageCell(dc, *doc, image, static_cast<int>(code));
                // If no cell takes the image at its new position, the fit is withdrawn as well, so
                // that it is not left fitted without a placement.
                if (image.placement == 0)
                    image.fitToFrame = 0;
            }
        }
        wholeView = true;
    }
    image.CalcBounds(*doc);
    image.NormalizeBounds(*doc);
    if (wholeView) {
        view_.InvalidateObjectRect(dc, nullptr);
        return;
    }
    view_.rendering.InvalidateRects(&before, &image.displayRect);
}
