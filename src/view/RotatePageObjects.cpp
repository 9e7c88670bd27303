// Turning every object of the page with the page.

#include "view/RotatePageObjects.h"

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

void RotatePageObjects(CDravikView& view, CDravikDoc& doc, int quarters)
{
    const int n = ((quarters % 4) + 4) % 4;
    if (n == 0)
        return;
    const int32_t width = MilliDotsToDots(doc.PageWidth);
    const int32_t height = MilliDotsToDots(doc.PageHeight);
    // The turn routines map (x, y) to (r + t - y, x) for one turn and to
    // (y, r + t - x) for three: r is the turned page's width for one turn
    // and the unturned page's (the turned height) for three.
    const RECT frame = n == 3 ? RECT{0, 0, height, width} : RECT{0, 0, width, height};
    CDC dc;
    view.OnPrepareDC(dc);
    for (CFormLine* line : doc.Lines.Objects())
        view.TurnLineInRect(doc, *line, frame, n);
    for (CFormBox* box : doc.Boxes.Objects())
        view.TurnBoxInRect(doc, *box, frame, n);
    for (CFormCircle* circle : doc.Circles.Objects())
        view.TurnCircleInRect(doc, *circle, frame, n);
    for (CFormPath* path : doc.Paths.Objects())
        view.TurnPathInRect(dc, doc, *path, frame, n);
    for (CFormText* text : doc.Texts.Objects())
        view.TurnTextObject(dc, doc, *text, frame, n, false);
    for (CFormDataBox* box : doc.DataBoxes.Objects())
        view.TurnDataBox(dc, doc, *box, frame, n, false);
    // TODO(model): an image's position turns with the page once
    // RotateFormObject turns the record's geometry; its picture turns here.
    for (CFormImage* image : doc.Images.Objects())
        view.RotateImageObject(dc, doc, *image, n);
    // TODO(model): logos turn once their record's quarter turn has a service.
}
