// Quarter turns of texts, data boxes and images, image flips, Reset
// Rotation, and the turn of every text for a new page orientation.

#include "view/ObjectTurns.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "data/DocumentRecord.h"
#include "data/RecordFields.h"
#include "model/CompactDocumentFonts.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "job/JobEditingUtilities.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/HalfTurnPlacement.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "model/RotateFormObject.h"
#include "model/UpdateTextObjectMetrics.h"
#include "platform/gdi/CDC.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/QuarterTurn.h"
#include "view/GroupEditing.h"
#include "view/TurnedTextFonts.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kObjectTurnsDeferCompaction = 1u << 23;  // option word 2
// The kind numbers TurnAllTexts hands to CompactDocumentFonts, one after its pass over the texts
// and one after its pass over the data boxes.
constexpr int kObjectTurnsKindText = 5;
constexpr int kObjectTurnsKindDataBox = 4;

// Alignment codes 0..8 after 1, 2 and 3 quarter turns.
constexpr int kObjectTurnsAlignment[3][9] = {
    {3, 4, 2, 1, 0, 5, 6, 7, 9},
    {1, 0, 2, 4, 3, 5, 6, 7, 9},
    {4, 3, 2, 0, 1, 5, 6, 7, 9},
};

// The page's orientation code, 4 read as 1.
int ObjectTurnsPageCode(const OrvexDoc_struct& doc)
{
    const int code = static_cast<int>(doc.PageSetup.Orientation());
    return code == 4 ? 1 : code;
}

// An orientation of 4 (as the page) advances from the page's code.
int32_t ObjectTurnsAdvance(const OrvexDoc_struct& doc, int32_t orientation, int n)
{
    // With page code 1 and one turn, a stored 4 becomes 2, so the object then has an orientation
    // of its own and no longer follows the page. A stored 3 wraps round to 0.
    const int from = orientation == 4 ? ObjectTurnsPageCode(doc) : orientation;
    return (from + n) % 4;
}

// Horizontal and vertical swap; a random direction stays random.
int32_t ObjectTurnsDirection(int32_t direction, int n)
{
    // The parity test comes first because a half turn leaves a horizontal run horizontal; an odd
    // number of turns exchanges 0 and 1.
    if (n % 2 == 0 || direction > 1)
        return direction;
    return direction == 0 ? 1 : 0;
}

// Callers without a frame pass `{}`, which is this all-zero rectangle.
bool ObjectTurnsIsEmpty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// The frame counts for one and two turns when any coordinate is set, for
// three when it has a positive size.
bool ObjectTurnsFrameGiven(const RECT& r, int n)
{
    // A frame of {10, 10, 10, 40} has no width, so it counts for one or two turns but not for
    // three.
    if (n == 3)
        return r.right > r.left && r.bottom > r.top;
    return !ObjectTurnsIsEmpty(r);
}

// The anchor turned with a frame (internal units).
POINT ObjectTurnsAnchor(POINT p, const RECT& frame, int n)
{
    // The frame comes in dots and the anchor in milli-dots, so the edges are converted before they
    // are mixed.
    const int32_t l = Length::FromDots(frame.left).MilliDots();
    const int32_t t = Length::FromDots(frame.top).MilliDots();
    const int32_t r = Length::FromDots(frame.right).MilliDots();
    // One turn carries the frame's left top corner to its right top corner, and three turns carry
    // the right top corner to the left top one. In a frame from (0, 0) to (100, 40) in one unit,
    // the point (10, 5) goes to (95, 10) after one turn and to (5, 90) after three.
    switch (n) {
    case 1: return {r + t - p.y, p.x + t - l};
    case 2: return HalfTurnAnchor(p, frame);
    case 3: return {p.y + l - t, r + t - p.x};
    default: return p;
    }
}

void ObjectTurnsMoveAnchor(CDravikDoc& doc, CFormText& text, const RECT& frame, int n)
{
    // Without a usable frame the anchor keeps its value, and the object turns about it.
    if (!ObjectTurnsFrameGiven(frame, n))
        return;
    // Both coordinates are resolved before either is written, because after one or three turns the
    // new x comes from the old y and the new y from the old x.
    const POINT turned =
        ObjectTurnsAnchor({ResolveValueUnit(doc, text.x), ResolveValueUnit(doc, text.y)}, frame, n);
    SetPlainValue(text.x, turned.x);
    SetPlainValue(text.y, turned.y);
}

bool ObjectTurnsIsPdfName(const CString& name)
{
    // The length test must come first, since a name shorter than four characters would make the
    // start position fall below zero. Case is ignored, so `.PDF` counts as well.
    return name.size() >= 4 && platform::CompareNoCase(name.substr(name.size() - 4), u".pdf") == 0;
}

// Sets option word 2's compaction bit for the scope; the previous state
// comes back whatever way the scope is left.
class DeferCompactionScope {
public:
    DeferCompactionScope()
    {
        // Without a workspace `word_` stays null and the destructor has nothing to restore.
        if (Workspace* workspace = GetWorkspace()) {
            word_ = &workspace->m_Preferences.OptionWords[2];
            // Remembering the earlier state lets scopes nest: an inner one finds the bit set and
            // leaves it set for the outer one.
            wasSet_ = (*word_ & kObjectTurnsDeferCompaction) != 0;
            *word_ |= kObjectTurnsDeferCompaction;
        }
    }
    ~DeferCompactionScope()
    {
        if (word_ && !wasSet_)
            *word_ &= ~kObjectTurnsDeferCompaction;
    }
    // A copy would clear the bit when it went out of scope, while the first object still relied on
    // it.
    DeferCompactionScope(const DeferCompactionScope&) = delete;
    DeferCompactionScope& operator=(const DeferCompactionScope&) = delete;

private:
    uint32_t* word_ = nullptr;
    bool wasSet_ = false;
};

}  // namespace

// Turns the menu's n into the number of quarter turns still to make. A non-zero n is relative and
// passes through; 0 asks for the normal position, so an object at 1 needs 3 more turns. An object
// already at 0 yields 0, which the turn methods take as nothing to do.
int RelativeQuarterTurns(int current, int n)
{
    if (n != 0)
        return n;
    return (4 - (current & 3)) % 4;
}

int TurnedAlignment(int alignment, int n)
{
    // The range test guards both table indexes. Codes outside it come back unchanged, and so does
    // every code when n is 0.
    if (n < 1 || n > 3 || alignment < 0 || alignment > 8)
        return alignment;
    // The rows agree with repeated single turns: code 0 goes to 3, then 1, then 4, and the entries
    // for code 0 in the three rows are 3, 1 and 4. Codes 2, 5, 6 and 7 are the same in each row.
    // Keep that agreement when changing an entry.
    return kObjectTurnsAlignment[n - 1][alignment];
}

// A missing object and a kind without behaviour both give 0, the same answer as an object that is
// not turned, so callers need no test of their own.
int GetObjectTurn(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->QuarterTurns(*object) : 0;
}

// `mirror` and `flag` are handed on by reference and stay untouched when there is no object or no
// behaviour, so the caller must give them starting values.
int GetSelectionTurn(const OrvexDoc_struct& doc, int kind, const CObject* object, int& mirror, int& flag)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->TurnOnPage(doc, *object, mirror, flag) : 0;
}

// Turns a text step by step: layout codes, font orientation, anchor, fonts, metrics, then bounds.
// RotateSelection passes the displayed rectangle, so the anchor travels with that frame, while
// Reset Rotation and TurnAllTexts pass an empty one and leave the anchor alone. With `keepLayout`
// the alignment and direction stay as they are, as a change of page orientation wants.
void ViewObjectTurns::TurnTextObject(CDC& dc, CDravikDoc& doc, CFormText& text, const RECT& frame, int n, bool keepLayout)
{
    if (n == 0)
        return;
    // The old area has to be marked for repainting now, because the later steps replace
    // `displayRect`.
    view_.InvalidateObjectRect(dc, &text.displayRect);
    if (text.IsBarcode())
        text.rotation = (text.rotation + n) % 4;
    // A text keeps no free rotation angle to clear.
    if (!keepLayout) {
        text.alignment = TurnedAlignment(text.alignment, n);
        text.direction = ObjectTurnsDirection(text.direction, n);
    }
    text.fontOrientation = ObjectTurnsAdvance(doc, text.fontOrientation, n);
    ObjectTurnsMoveAnchor(doc, text, frame, n);
    // The turn commands stand greyed while a text is edited in place.
    RemapTextFontsToOrientation(&dc, doc, &view_, text);
    // Measured after the remap, since the size of the text depends on its fonts; the bounds below
    // then build on the new metrics.
    UpdateTextObjectMetrics(doc, text, true, false);
    PositionAttachedText(doc, text, false, false);
    // Placing it in its box moves the text without moving its frame.
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, false);
    view_.InvalidateObjectRect(dc, text.name.empty() ? &text.displayRect : nullptr);
}

// Follows the same course as TurnTextObject, with its own font remap. A barcode box loses its
// alignment code and gets 0 unless `keepLayout` is set. The callers in this class pass an empty
// frame, so the box turns about its anchor.
void ViewObjectTurns::TurnDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox& box, const RECT& frame, int n, bool keepLayout)
{
    if (n == 0)
        return;
    view_.InvalidateObjectRect(dc, &box.displayRect);
    if (box.IsBarcode())
        box.rotation = (box.rotation + n) % 4;
    box.fontOrientation = ObjectTurnsAdvance(doc, box.fontOrientation, n);
    if (!keepLayout) {
        box.direction = ObjectTurnsDirection(box.direction, n);
        // The data box keeps no frame thickness or margins to turn, so its
        // alignment turns by the table.
        box.alignment = box.IsBarcode() ? 0 : TurnedAlignment(box.alignment, n);
    }
    // The data box keeps no frame rectangle of its own: its wrap comes from
    // its column and turns with the text.
    ObjectTurnsMoveAnchor(doc, box, frame, n);
    RemapDataBoxFontsToOrientation(&dc, doc, &view_, box);
    UpdateTextObjectMetrics(doc, box, true, false);
    box.CalcBounds(doc);
    box.NormalizeBounds(doc, false);
    PositionAttachedText(doc, box, false, false);
    view_.InvalidateObjectRect(dc, &box.displayRect);
}

// Turns an image in two layers: first the picture held in `imageHolder`, then the placed object
// through RotateFormObject. A free angle is taken out beforehand, so the quarter turns start from
// an upright picture.
int ViewObjectTurns::RotateImageObject(CDC& dc, CDravikDoc& doc, CFormImage& image, int n)
{
    if (n == 0)
        return 0;
    view_.InvalidateObjectRect(dc, &image.displayRect);
    // An image has one fit flag: the second that would keep it as it is has
    // no field.
    if (image.rotationDegrees != 0 && image.rotationDegrees != 360) {
        // The angle is undone by completing the circle, in hundredths of a degree: an image at 30
        // degrees is turned by (360 - 30) * 100 = 33000.
        if (image.imageHolder)
            image.imageHolder->RotateByAngle((360 - image.rotationDegrees) * 100);
        // The angle and the orientation are cleared even without a loaded picture, so the stored
        // state and the count below start from zero.
        image.rotationDegrees = 0;
        image.orientation = 0;
    }
    // For the kinds accepted here the picture itself is turned, one Rotate90 per quarter turn, and
    // `orientation` is advanced to match. Other kinds skip this step and go straight to
    // RotateFormObject.
    if (image.imageHolder && IsTurnedRasterImageKind(image.imageKind)) {
        for (int i = 0; i < n; ++i)
            image.imageHolder->Rotate90(true);
        // Wraps after a full circle: an image at 3 turned twice more ends at (3 + 2) % 4 = 1. Two
        // turns leave the frame's shape as it was, so its sides are exchanged just for odd counts.
        image.orientation = (image.orientation + static_cast<uint32_t>(n)) % 4;
        if (n % 2 == 1)
            std::swap(image.frameWidth, image.frameHeight);
    }
    RotateFormObject(doc, n, image);
    PositionAttachedImage(doc, image);
    image.NormalizeBounds(doc);
    view_.InvalidateObjectRect(dc, &image.displayRect);
    return 1;
}

// Flips the held picture along one axis and keeps the flag in step with it. With `toggle` a second
// call takes the flip back; without it an existing flip is left alone.
void ViewObjectTurns::FlipImageObject(CDC& dc, CFormImage& image, int axis, bool toggle)
{
    if (axis > 1 || !image.imageHolder || !IsTurnedRasterImageKind(image.imageKind))
        return;
    // The two references let both axes share the code below: `flag` belongs to the requested axis
    // and `other` to the remaining one.
    uint8_t& flag = axis == 0 ? image.mirrored : image.flippedVertical;
    uint8_t& other = axis == 0 ? image.flippedVertical : image.mirrored;
    if (!toggle && flag)
        return;
    view_.InvalidateObjectRect(dc, &image.displayRect);
    CImageSuper& holder = *image.imageHolder;
    axis == 0 ? holder.FlipHorizontal() : holder.FlipVertical();
    flag = flag ? 0 : 1;
    // A completed flip leaves at most one flag set. Flipping a mirrored image vertically also
    // repeats the horizontal flip, which undoes it, and ends with `flippedVertical` 1 and
    // `mirrored` 0.
    if (other) {
        axis == 0 ? holder.FlipVertical() : holder.FlipHorizontal();
        other = 0;
    }
    view_.InvalidateObjectRect(dc, &image.displayRect);
}

void ViewObjectTurns::FlipSelectedImage(int axis)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The cast to CFormImage below depends on this test of the kind.
    if (!doc || !IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    FlipImageObject(dc, *static_cast<CFormImage*>(view_.selectedObject), axis, true);
    doc->SetModifiedFlag(true);
}

// Turns the group if it has members, otherwise the selected object. For texts, data boxes and
// images n goes through RelativeQuarterTurns, so 0 brings them back to normal; the group and the
// drawn shapes receive it as QuarterTurnOf(n).
void ViewObjectTurns::RotateSelection(int n)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Saved before anything is turned, so that undo returns to the state before the command.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    if (view_.selectedObject)
        view_.selection.RedrawSelectionFeedback(dc, *doc, view_.selectedObject, false);
    // Stays 1 unless RotateImageObject reports 0, as when an upright image is asked back to
    // normal. In that case the method leaves before it sets the modified flag.
    int changed = 1;
    if (!doc->GroupMembers[0].IsEmpty()) {
        view_.selection.TurnGroupMembers(dc, *doc, QuarterTurnOf(n), doc->GroupMembers[0].GetSize());
    } else if (view_.selectedObject) {
        CObject* object = view_.selectedObject;
        ViewSelection& selection = view_.selection;
        // VisitFormObject runs the lambda for the object's concrete type, so a new kind of object
        // needs a lambda here to be turned.
        VisitFormObject(
            view_.selectedKind, *object, [&](CFormLine& line) { selection.TurnLineInRect(*doc, line, {}, QuarterTurnOf(n)); },
            [&](CFormBox& box) { selection.TurnBoxInRect(*doc, box, box.displayRect, QuarterTurnOf(n)); },
            [&](CFormCircle& circle) { selection.TurnCircleInRect(*doc, circle, circle.displayRect, QuarterTurnOf(n)); },
            [&](CFormPath& path) { selection.TurnPathInRect(dc, *doc, path, {}, QuarterTurnOf(n)); },
            [&](CFormText& text) {
                // A text at rotation 1 that is asked for normal gets 3 further turns, inside the
                // rectangle it now fills.
                TurnTextObject(dc, *doc, text, text.displayRect, RelativeQuarterTurns(text.rotation, n), false);
            },
            [&](CFormDataBox& box) {
                TurnDataBox(dc, *doc, box, {}, RelativeQuarterTurns(box.rotation, n), false);
            },
            [&](CFormImage& image) {
                changed = RotateImageObject(dc, *doc, image,
                                            RelativeQuarterTurns(static_cast<int>(image.orientation), n));
            });
    }
    if (view_.selectedObject)
        view_.selection.SelectObjectWithFeedback(dc, *doc, view_.selectedObject);
    if (changed == 0)
        return;
    view_.InvalidateObjectRect(dc, view_.selectedObject ? ViewPageRendering::ObjectDisplayRect(view_.selectedObject) : nullptr);
    doc->SetModifiedFlag(true);
}

bool ViewObjectTurns::IsSelectedImagePdf() const
{
    if (!IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return false;
    const auto& image = *static_cast<const CFormImage*>(view_.selectedObject);
    // A data-driven image's file is its field's value in the current record.
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    // The field index is checked against the document's fields before the record is read. If it is
    // out of range, or there is no document or main frame, the stored file name decides instead.
    if (image.dataDriven && doc && frame && image.dataFieldIndex < doc->DataState.fields.Count()) {
        DocumentRecord record(*doc, frame->m_Workspace);
        return ObjectTurnsIsPdfName(record.Fields().GetFieldValue(image.dataFieldIndex));
    }
    return ObjectTurnsIsPdfName(image.fileName);
}

void ViewObjectTurns::OnUpdateRotateDirection(CCmdUI& cmdUI)
{
    // A text being edited in place is refused because turning it remaps its fonts; pictures have
    // no such state.
    cmdUI.Enable(view_.selectedObject && (IsPictureKind(view_.selectedKind) ||
                                    (IsTextObjectKind(view_.selectedKind) && !view_.editingInPlace)));
}

// Ticks the menu entry whose number of turns equals the object's present turn. With nothing
// selected the turn reads as 0, so the normal entry carries the tick.
void ViewObjectTurns::UpdateRotateEntry(CCmdUI& cmdUI, int turns)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    int mirror = -1;
    int flag = 0;
    const int turn = GetSelectionTurn(*doc, view_.selectedKind, view_.selectedObject, mirror, flag);
    // A vertical text gets no tick at any entry, since its direction is not one of the four turns.
    const bool vertical = IsPlainTextKind(view_.selectedKind) && view_.selectedObject &&
                          static_cast<const CFormText*>(view_.selectedObject)->direction == 1;
    cmdUI.SetCheck(!vertical && turn == turns ? 1 : 0);
    // For a selected PDF image the entry for normal is greyed after its tick has been set.
    if (turns == 0 && IsSelectedImagePdf())
        cmdUI.Enable(false);
}

void ViewObjectTurns::OnUpdateFlipImage(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsPictureKind(view_.selectedKind) && view_.selectedObject && !IsSelectedImagePdf());
}

namespace {

// The objects Reset Rotation concerns: the group members in group
// editing, else the selection.
std::vector<s_FormGroupElements> ObjectTurnsTargets(const CDravikDoc& doc, EditMode editMode, CObject* selected, int kind)
{
    std::vector<s_FormGroupElements> targets;
    // Group members count in Selection mode only; in other modes the selected object is taken even
    // if the group list is filled. Nothing selected gives an empty list, which sends
    // OnResetRotation to the dialog.
    if (editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty()) {
        for (int i = 0; i < doc.GroupMembers[0].GetSize(); ++i)
            targets.push_back(doc.GroupMembers[0][i]);
    } else if (selected) {
        targets.push_back({selected, kind});
    }
    return targets;
}

bool ObjectTurnsAnyTurned(const std::vector<s_FormGroupElements>& targets)
{
    // An empty list gives false.
    return std::any_of(targets.begin(), targets.end(),
                       [](const s_FormGroupElements& t) { return GetObjectTurn(t.kind, t.object) != 0; });
}

}  // namespace

void ViewObjectTurns::OnUpdateResetRotation(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const auto targets = ObjectTurnsTargets(*doc, view_.editMode, view_.selectedObject, view_.selectedKind);
    const bool turned = ObjectTurnsAnyTurned(targets);
    const bool group = view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    // A single object keeps the command available even when it is not turned, because the command
    // then opens the Rotate/Flip dialog. A group needs at least one turned member.
    cmdUI.Enable(group ? turned : !targets.empty());
    cmdUI.SetCheck(turned ? 1 : 0);
}

// Takes back flips and turns of the targets in one undo step. If no target is turned it opens the
// dialog instead, through `rotateFlipDialog` when that is set. Pictures lose their flips before
// their turns; texts and data boxes are turned the rest of the way round.
void ViewObjectTurns::OnResetRotation()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const auto targets = ObjectTurnsTargets(*doc, view_.editMode, view_.selectedObject, view_.selectedKind);
    if (targets.empty() || !ObjectTurnsAnyTurned(targets)) {
        if (rotateFlipDialog)
            rotateFlipDialog();
        else
            OnRotateFlipDialog();
        return;
    }
    // Read before the snapshot, so the rollback at the end knows the level to return to.
    const int16_t savedLevel = doc->UndoLevel;
    // A turn pushes no job-tree snapshot, so only the undo level is rolled back.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    bool changed = false;
    for (const s_FormGroupElements& target : targets) {
        if (IsPictureKind(target.kind)) {
            auto& image = *static_cast<CFormImage*>(target.object);
            // At one or three quarter turns the picture's axes have changed places, so a
            // horizontal flip is undone by a vertical one and the reverse. This must be read
            // before the image is turned back, as that changes `orientation`.
            const bool odd = image.orientation % 2 == 1;
            if (image.mirrored) {
                if (image.imageHolder)
                    odd ? image.imageHolder->FlipVertical() : image.imageHolder->FlipHorizontal();
                image.mirrored = 0;
                changed = true;
            }
            if (image.flippedVertical) {
                if (image.imageHolder)
                    odd ? image.imageHolder->FlipHorizontal() : image.imageHolder->FlipVertical();
                image.flippedVertical = 0;
                changed = true;
            }
            // An image at 1 gets 4 - 1 = 3 more turns, which completes the circle. The call stands
            // to the left of `||`, so it runs even when a flip has already set `changed`.
            if (image.orientation != 0)
                changed = RotateImageObject(dc, *doc, image, 4 - static_cast<int>(image.orientation)) != 0 || changed;
        } else if (IsTextObjectKind(target.kind)) {
            auto& text = *static_cast<CFormText*>(target.object);
            // A text keeps no flip flags to clear.
            if (text.rotation != 0) {
                const int back = 4 - (text.rotation & 3);
                if (IsPlainTextKind(target.kind))
                    TurnTextObject(dc, *doc, text, {}, back, false);
                else
                    TurnDataBox(dc, *doc, static_cast<CFormDataBox&>(text), {}, back, false);
                changed = true;
            }
        }
    }
    if (changed) {
        doc->SetModifiedFlag(true);
        return;
    }
    // Reached when the turned targets were neither pictures nor texts with a rotation to undo. The
    // snapshot is taken back, so the command leaves no empty undo step.
    RollBackUndoLevels(*doc, doc->UndoLevel, savedLevel, 0, 0, {});
}

// Applies a page turn to texts, logos and data boxes, with layout codes kept and empty frames so
// that the anchors stay.
void ViewObjectTurns::TurnAllTexts(CDravikDoc& doc, int n)
{
    // The remaps leave compaction to this routine, which does it once per kind.
    const DeferCompactionScope defer;
    CDC dc;
    view_.OnPrepareDC(dc);
    // The font remaps count their postponed compactions here, so the counter must start at zero.
    deferredFontCompactions = 0;
    for (CFormText* text : doc.ListOf<CFormText>().Objects()) {
        // A barcode text just has its orientation advanced; its rotation, fonts and metrics stay
        // as they are.
        if (text->IsBarcode())
            text->fontOrientation = ObjectTurnsAdvance(doc, text->fontOrientation, n);
        else
            TurnTextObject(dc, doc, *text, {}, n, true);
    }
    // The texts' fonts are compacted and the counter cleared before the data boxes start, so that
    // each count stands for a single kind. With nothing postponed the compaction is skipped.
    if (deferredFontCompactions != 0) {
        CompactDocumentFonts(&view_, doc, kObjectTurnsKindText);
        deferredFontCompactions = 0;
    }
    for (CFormLogo* logo : doc.ListOf<CFormLogo>().Objects())
        logo->orientation = (logo->orientation + n) % 4;
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        TurnDataBox(dc, doc, *box, {}, n, true);
    if (deferredFontCompactions != 0) {
        CompactDocumentFonts(&view_, doc, kObjectTurnsKindDataBox);
        deferredFontCompactions = 0;
    }
}

// The commands this part takes, added to the view's message map.
void ViewObjectTurns::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Several ids share a handler: `ID_ROTATE_90` and `ID_TOOLS_ROTATE90` both run OnRotate90, and
    // `ID_EDIT_TEXTDIRECTION` runs the same command as `ID_ROTATE_0` but has its own update
    // handler.
    map.Command(ID_ROTATE_0, &CDravikView::turns, &ViewObjectTurns::OnRotateNormal)
        .Command(ID_EDIT_TEXTDIRECTION, &CDravikView::turns, &ViewObjectTurns::OnRotateNormal)
        .Command(ID_ROTATE_90, &CDravikView::turns, &ViewObjectTurns::OnRotate90)
        .Command(ID_TOOLS_ROTATE90, &CDravikView::turns, &ViewObjectTurns::OnRotate90)
        .Command(ID_ROTATE_180, &CDravikView::turns, &ViewObjectTurns::OnRotate180)
        .Command(ID_ROTATE_270, &CDravikView::turns, &ViewObjectTurns::OnRotate270)
        .Command(ID_TOOLS_ROTATE270, &CDravikView::turns, &ViewObjectTurns::OnRotate270)
        .Command(ID_TOOLS_FLIPHORIZONTAL, &CDravikView::turns, &ViewObjectTurns::OnFlipHorizontal)
        .Command(ID_TOOLS_FLIPVERTICAL, &CDravikView::turns, &ViewObjectTurns::OnFlipVertical)
        .Command(ID_RESET_ROTATION, &CDravikView::turns, &ViewObjectTurns::OnResetRotation)
        .Update(ID_EDIT_TEXTDIRECTION, &CDravikView::turns, &ViewObjectTurns::OnUpdateRotateDirection)
        .Update(ID_ROTATE_0, &CDravikView::turns, &ViewObjectTurns::OnUpdateRotateNormal)
        .Update(ID_ROTATE_90, &CDravikView::turns, &ViewObjectTurns::OnUpdateRotate90)
        .Update(ID_ROTATE_180, &CDravikView::turns, &ViewObjectTurns::OnUpdateRotate180)
        .Update(ID_ROTATE_270, &CDravikView::turns, &ViewObjectTurns::OnUpdateRotate270)
        .Update(ID_TOOLS_FLIPHORIZONTAL, &CDravikView::turns, &ViewObjectTurns::OnUpdateFlipImage)
        .Update(ID_TOOLS_FLIPVERTICAL, &CDravikView::turns, &ViewObjectTurns::OnUpdateFlipImage)
        .Update(ID_RESET_ROTATION, &CDravikView::turns, &ViewObjectTurns::OnUpdateResetRotation);
}
