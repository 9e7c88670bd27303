// Ctrl+R with nothing to reset: the Rotate/Flip dialogs filled from the
// selection and their answers applied with the turning routines.

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/NumberTexts.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/QuarterTurn.h"
#include "view/ObjectTurns.h"
#include "view/ui/CRotateFlip.h"
#include "view/ui/CRotateFlipImage.h"

namespace {

// The position of the rotate radio in both dialogs, where 0 and 1 are the flips.
constexpr int kCRotateFlipCommandRotate = 2;

// The mode radio of a mirror output: 0 horizontal, 1 vertical, else rotate.
int CRotateFlipCommandMode(int mirror) { return mirror == 0 || mirror == 1 ? mirror : kCRotateFlipCommandRotate; }

CString CRotateFlipCommandNamePart(const CString& path)
{
    // Both kinds of slash count, and the last one wins: "a/b\\c.bmp" gives "c.bmp". A path without
    // any is returned whole.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == CString::npos ? path : path.substr(slash + 1);
}

// Zero passes too, so an unturned image counts as a quarter turn and not as a free angle.
bool CRotateFlipCommandQuarter(int degrees) { return degrees % 90 == 0; }

}  // namespace

void ViewObjectTurns::OnRotateFlipDialog()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Lives until the function returns, so it spans the modal dialog and the changes made after
    // it.
    const DeferredTimerPause pause(GetMainFrame());
    // The kind has to be tested before the cast, which checks nothing itself. A picture kind
    // without an object falls through to the other dialog, which returns if there is no group
    // either.
    if (IsPictureKind(view_.selectedKind) && view_.selectedObject)
        RotateFlipImageDialog(*doc, *static_cast<CFormImage*>(view_.selectedObject));
    else
        RotateFlipObjectDialog(*doc);
}

void ViewObjectTurns::RotateFlipObjectDialog(CDravikDoc& doc)
{
    CObject* object = view_.selectedObject;
    int kind = view_.selectedKind;
    const bool group = view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty();
    // The first member stands for the whole group: its turn and kind decide how the dialog opens,
    // while the answer goes to every member.
    if (group) {
        object = doc.GroupMembers[0][0].object;
        kind = doc.GroupMembers[0][0].kind;
    }
    if (!object)
        return;
    CRotateFlip dialog(&view_);
    int mirror = -1;
    int notBarcode = 1;
    dialog.angle = GetSelectionTurn(doc, kind, object, mirror, notBarcode);
    dialog.mode = CRotateFlipCommandMode(mirror);
    const bool textKind = IsTextObjectKind(kind);
    dialog.flipsDisabled = !(textKind && notBarcode == 0);
    // Kept apart because DoModal overwrites dialog.angle, and the turn to apply is the difference
    // between the two.
    const int opening = dialog.angle;
    if (dialog.DoModal() != IDOK)
        return;
    const int chosen = dialog.angle < 0 ? opening : dialog.angle;
    // The turning routines need a clockwise step from the present position, not the final angle.
    // From 270° (3) to 0° (0), n is 4 and t is 1; from 90° (1) to 270° (3), t is 2.
    const int n = chosen < opening ? chosen + 4 : chosen;
    const int t = n > opening ? n - opening : 0;
    const bool flipChosen = dialog.mode != kCRotateFlipCommandRotate;
    if (opening <= 0 && t == 0 && !flipChosen) {
        if (textKind && !group) {
            view_.undo.SaveUndoSnapshot(doc, true, true, false);
            // A text keeps no flip flags to clear.
            doc.SetModifiedFlag(true);
        }
        return;
    }
    // Taken before the first change, so that undo gets back the state from before the turn.
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    if (group) {
        view_.selection.TurnGroupMembers(dc, doc, QuarterTurnOf(t), doc.GroupMembers[0].GetSize());
    } else {
        ViewSelection& selection = view_.selection;
        VisitFormObject(
            kind, *object, [&](CFormLine& line) { selection.TurnLineInRect(doc, line, RECT{}, QuarterTurnOf(t)); },
            [&](CFormBox& box) { selection.TurnBoxInRect(doc, box, RECT{}, QuarterTurnOf(t)); },
            [&](CFormCircle& circle) { selection.TurnCircleInRect(doc, circle, RECT{}, QuarterTurnOf(t)); },
            [&](CFormPath& path) { selection.TurnPathInRect(dc, doc, path, RECT{}, QuarterTurnOf(t)); },
            // A text turns only: it keeps no flip flags.
            [&](CFormText& text) { TurnTextObject(dc, doc, text, RECT{}, t, false); },
            [&](CFormDataBox& box) { TurnDataBox(dc, doc, box, RECT{}, t, false); });
    }
    doc.SetModifiedFlag(true);
}

// Opens the image dialog from the image's present state and applies only the differences.
// Inversion comes first, then either a custom angle or a quarter turn with its flips. The new
// bounds, the modified flag and the redraw follow only if finish still holds.
void ViewObjectTurns::RotateFlipImageDialog(CDravikDoc& doc, CFormImage& image)
{
    CRotateFlipImage dialog(&doc, &view_);
    int mirror = -1;
    int dataDriven = 0;
    const int freeAngle = image.rotationDegrees % 360;
    const int turn = GetSelectionTurn(doc, KindImage, &image, mirror, dataDriven);
    // An image at 45 opens on Custom, one at 90 on a quarter turn.
    const bool openedCustom = freeAngle != 0 && !CRotateFlipCommandQuarter(freeAngle);
    if (openedCustom) {
        dialog.angle = CRotateFlipImage::kCustomAngle;
        dialog.mode = kCRotateFlipCommandRotate;
    } else {
        dialog.angle = turn;
        dialog.mode = CRotateFlipCommandMode(mirror);
    }
    dialog.invert = image.invertColours;
    dialog.degreesText = platform::FormatInteger(freeAngle);
    // An image fed by a data field is previewed from the field's present value. An index past the
    // last field falls back to the stored file name.
    const bool fieldImage = image.dataDriven && image.dataFieldIndex < doc.DataState.fields.Count();
    dialog.fullPath = fieldImage ? doc.GetFieldValue(image.dataFieldIndex) : image.fileName;
    dialog.fileName = CRotateFlipCommandNamePart(dialog.fullPath);
    dialog.imageKind = image.imageKind;
    dialog.flipsDisabled = IsSelectedImagePdf();
    const int opening = dialog.angle;
    const int openingMirror = mirror;
    if (dialog.DoModal() != IDOK)
        return;
    // Copied before anything moves, so that the area the image leaves can be redrawn as well.
    const RECT oldRect = image.displayRect;
    const bool flipChosen = dialog.mode != kCRotateFlipCommandRotate;
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    bool changed = false;
    // Both sides are reduced to true or false, so two different nonzero values do not count as a
    // change. Inverting a second time restores the colours, so one call serves for switching on
    // and off.
    if ((dialog.invert != 0) != (image.invertColours != 0)) {
        if (image.imageHolder)
            image.imageHolder->InvertColors();
        image.invertColours = dialog.invert ? 1 : 0;
        changed = true;
    }
    bool finish = true;
    if (dialog.angle == CRotateFlipImage::kCustomAngle) {
        const int a = TextToInt(dialog.degreesText);
        const int c = freeAngle;
        if (a != c) {
            // The picture in memory may already be turned, so only the remaining angle is applied.
            // Opened at 90° with 45 typed, r is 45 - 90 = -45, which becomes 315, and 90 + 315 is
            // a full turn plus 45.
            int r = openedCustom ? a - c : a - std::max(opening, 0) * 90;
            if (r < 0)
                r += 360;
            if (!CRotateFlipCommandQuarter(c)) {
                // A free angle is not undone exactly: the file is read again.
                image.ReloadImage(doc, image.fileName);
                // The picture read again is unturned, so it needs the whole angle: going from 30
                // to 45 turns by 45, not by 15.
                r = a;
            }
            image.rotationDegrees = static_cast<uint16_t>(a);
            if (image.imageHolder) {
                // The angle goes over in hundredths of a degree, 315 as 31500. The pixel size is
                // read back afterwards because a turned picture can have another width and height.
                image.imageHolder->RotateByAngle(r * 100);
                image.pixelWidth = static_cast<uint16_t>(image.imageHolder->Width());
                image.pixelHeight = static_cast<uint16_t>(image.imageHolder->Height());
            }
            changed = true;
        }
        if (flipChosen) {
            FlipImageObject(dc, image, dialog.mode, false);
            changed = true;
        }
        // OK with the same degrees, no flip and no new inversion leaves the document unmodified.
        finish = changed;
    } else {
        // Completes the circle before quarter turns are counted: an image at 45 is turned by
        // another 315.
        if (freeAngle != 0) {
            if (image.imageHolder)
                image.imageHolder->RotateByAngle((360 - freeAngle) * 100);
            image.rotationDegrees = 0;
            changed = true;
        }
        const int o = std::max(opening, 0);
        const int chosen = dialog.angle < 0 ? o : dialog.angle;
        // A lower choice is reached by going on clockwise: from 1 to 0, n is 4 and t is 3. An
        // image opened on Custom has o at 4, which acts as a full turn, so choosing 180° gives n 6
        // and t 2.
        const int n = chosen < o ? chosen + 4 : chosen;
        const int t = n > o ? n - o : o;
        if (n != o || flipChosen) {
            // Without a flip chosen, the axis is the mirror the image opened with, or 2 when it
            // had none.
            const int axis = flipChosen ? dialog.mode : (openingMirror == 0 || openingMirror == 1 ? openingMirror : 2);
            FlipImageObject(dc, image, axis, false);
            if (t % 4 != static_cast<int>(image.orientation) || !flipChosen)
                RotateImageObject(dc, doc, image, t % 4);
        } else {
            // Reached when rotate is chosen and the angle stays as it was. A flip the image still
            // carries is then handled on its own axis, and without one only an earlier change lets
            // the method finish.
            if (image.mirrored) {
                FlipImageObject(dc, image, 0, true);
                changed = true;
            }
            if (image.flippedVertical) {
                FlipImageObject(dc, image, 1, true);
                changed = true;
            }
            finish = changed;
        }
    }
    if (!finish)
        return;
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    // Both rectangles are passed, because the image may now cover another area than before.
    view_.rendering.InvalidateRects(&oldRect, &image.displayRect);
}
