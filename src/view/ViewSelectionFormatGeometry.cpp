// The ribbon's position and size boxes: a committed value is parsed as a
// measurement and written into the selected object, or for x and y the
// whole group moves.

#include <memory>
#include <optional>

#include "app/CMainFrame.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "data/DataBoxMeasure.h"
#include "model/DesignFileChecks.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "core/MilliDotsToDots.h"
#include "model/ObjectBounds.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "model/ApplyTextTabStops.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

// Value kinds of the measurement parser: a position or size, a column width.
constexpr int kGeometryEditsSizeKind = 3;
constexpr int kGeometryEditsColumnKind = 25;
// Ribbon values and object fields count in thousandths of a dot, while group edges and image
// frames count in whole dots. Multiplying by this turns the second into the first: 25 dots become
// 25000.
constexpr int kGeometryEditsMilli = 1000;
// The saved area of a re-laid text grows by this much on every side.
constexpr int kGeometryEditsColumnMargin = 50;

// Falls back to unit 0 when there is no workspace, so parsing still goes ahead with the millimetre
// flag alone.
uint32_t GeometryEditsFormUnit()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0;
}

// The box's text in the form unit; a bare number in a metric setting means
// millimetres. None when the text was refused with an error (too large, off
// the page): the object keeps its place and size rather than taking the
// nearest value the parser went on with.
std::optional<int32_t> GeometryEditsParse(CDravikDoc& doc, UINT id, int kind, int axis, bool emptyIsZero)
{
    CMainFrame* frame = GetMainFrame();
    const CString text = frame ? frame->GetRibbonEditText(id) : CString();
    // The column width box passes true here, so clearing it means a width of 0. The position and
    // size boxes pass false and leave an empty text to the parser.
    if (emptyIsZero && text.empty())
        return 0;
    // A refusal shows up as a raised error count, not in the returned value, so the count has to
    // be read before the parser runs.
    const int errorsBefore = doc.ErrorCount;
    const int32_t value = ParseMeasurement(doc, text, GeometryEditsFormUnit() | kUnitMillimetreFlag, kind, axis);
    if (doc.ErrorCount != errorsBefore)
        return std::nullopt;
    return value;
}

// Placed by what it is tied to: a text or data box tied to something, a
// picture in a box, a logo or graph with an attachment.
bool GeometryEditsAttached(int kind, const CObject* object)
{
    // No object gives no behaviour and so "not attached". OnUpdateEditPosition relies on this when
    // nothing single is selected.
    const FormObjectBehaviour* behaviour = object ? BehaviourOfKind(kind) : nullptr;
    if (!behaviour)
        return false;
    // Free kinds count as attached when they follow a container. IsAttached is asked just for the
    // kinds that are not free objects.
    return behaviour->FollowsContainer(*object) || (!behaviour->IsFreeObject() && behaviour->IsAttached(*object));
}

// The flag alone is not enough: an image whose condition list is empty counts as an ordinary one.
bool GeometryEditsRuleDriven(const CFormImage& image) { return image.hasConditions && !image.conditions.IsEmpty(); }

// The first column width of a wrapping text, when it has one.
value_unit* GeometryEditsWrapWidth(CFormText& text)
{
    // The result points into the text's own width list, so the caller changes the text by writing
    // through it. Don't keep the pointer across a change to that list.
    if (!text.columnWidthOn || !text.columns || text.columns->widths.GetSize() == 0)
        return nullptr;
    return &text.columns->widths[0];
}

}  // namespace

// Such an image is attached, yet its position box stays enabled and its frame origin is written
// together with its position. Both frame dimensions must equal the fit size; one that differs is
// enough to make this false.
bool ViewSelectionFormat::IsFittedFrameImage() const
{
    if (!IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return false;
    const auto& image = *static_cast<const CFormImage*>(view_.selectedObject);
    // The fit size is the box size: no field of the image names it apart.
    return GeometryEditsAttached(KindImage, &image) && GeometryEditsRuleDriven(image)
        && image.frameWidth == image.fitWidth && image.frameHeight == image.fitHeight;
}

// Called after a refused value, so that the ribbon shows the object's real numbers again and not
// the text that was turned down.
void ViewSelectionFormat::ShowSelectionGeometryAgain(CDravikDoc& doc)
{
    if (view_.selectedObject)
        view_.statusUpdates.ShowObjectGeometry(doc, view_.selectedKind, view_.selectedObject);
}

// Parses the box, then moves the group if it has members, else the single selected object. The
// modified flag is set only after a real change: each handler leaves early when the new value
// equals the resolved old one.
void ViewSelectionFormat::EditSelectionPosition(bool vertical)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // A text being typed keeps what was typed before a ribbon box moves or sizes it.
    view_.inPlaceText.EndIfEditing(*doc);
    const std::optional<int32_t> parsed = GeometryEditsParse(*doc, vertical ? ID_FORMAT_Y : ID_FORMAT_X,
                                                             kGeometryEditsSizeKind, vertical ? 1 : 0, false);
    if (!parsed) {
        ShowSelectionGeometryAgain(*doc);
        return;
    }
    const int32_t v = *parsed;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Group members take precedence over the selected object, and this branch always returns
    // before the single object is looked at.
    if (!doc->GroupMembers[0].IsEmpty()) {
        const int32_t edge = vertical ? doc->GroupRect.top : doc->GroupRect.left;
        // The comparison is in whole dots, so a difference too small to show there moves nothing
        // and takes no undo snapshot.
        if (MilliDotsToDots(v) == edge)
            return;
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        // The group moves by a distance, not to a place: with the left edge at 200 dots and 350000
        // entered, d is 350000 - 200000 = 150000. The other axis gets 0.
        const int32_t d = v - edge * kGeometryEditsMilli;
        const bool moved = view_.keyboard.MoveGroupBy(*doc, vertical ? 0 : d, vertical ? d : 0, doc->GroupMembers[0].GetSize());
        // Copied before the feedback is drawn, so that if drawing it changes GroupRect, both the
        // earlier and the later area are repainted.
        const RECT before = doc->GroupRect;
        view_.selection.DrawGroupSelectionFeedback(*dc, *doc, true, true);
        view_.rendering.InvalidateRects(&before, &doc->GroupRect);
        if (moved)
            doc->SetModifiedFlag(true);
        return;
    }
    if (!view_.selectedObject)
        return;
    // The snapshot has to come before the visit, because the handlers write straight into the
    // object's fields.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CObject* object = view_.selectedObject;
    const int kind = view_.selectedKind;
    // Stores v as a plain value and tells whether anything changed. A field that already resolves
    // to v is left as it is, and the handler then returns without marking the object edited.
    const auto set = [&](value_unit& field) {
        if (ResolveValueUnit(*doc, field) == v)
            return false;
        SetPlainValue(field, v);
        return true;
    };
    bool edited = false;
    VisitFormObject(
        kind, *object,
        [&](CFormLine& line) {
            value_unit& first = vertical ? line.y1 : line.x1;
            value_unit& second = vertical ? line.y2 : line.x2;
            // Read before either end is written, because the shift of the second end is measured
            // from it.
            const int32_t old = ResolveValueUnit(*doc, first);
            if (old == v)
                return;
            const PreviousStateScope previous(doc->Working.Of<CFormLine>(), line);
            // The end keeps its distance, except on the axis across the line.
            const bool across = vertical ? line.orientation == CFormLine::Horizontal
                                         : line.orientation == CFormLine::Vertical;
            // For a slanted use of the numbers: a horizontal line from x 1000 to 5000 moved to
            // 3000 gets its end at 5000 + 2000 = 7000, then its start at 3000. Its y ends both
            // become v, which keeps it level.
            SetPlainValue(second, across ? v : ResolveValueUnit(*doc, second) + (v - old));
            SetPlainValue(first, v);
            // The linked geometry follows only when the recheck returns 0. The previous state
            // recorded above stays in force until the handler ends, so it covers both calls.
            if (view_.keyboard.RecheckLineAfterEdit(&line, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        [&](CFormBox& box) {
            // Built before set() runs, since set() may already overwrite the coordinate whose
            // earlier value it has to record.
            const PreviousStateScope previous(doc->Working.Of<CFormBox>(), box);
            if (!set(vertical ? box.y : box.x))
                return;
            if (view_.keyboard.RecheckBoxAfterEdit(&box, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        [&](CFormCircle& circle) {
            const PreviousStateScope previous(doc->Working.Of<CFormCircle>(), circle);
            // A circle is placed by its centre, so the number typed is not the left or top edge of
            // its bounds.
            if (!set(vertical ? circle.centreY : circle.centreX))
                return;
            if (view_.keyboard.RecheckCircleAfterEdit(&circle, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        [&](CFormPath& path) {
            // The first point is the reference for the move, so a path without points has nothing
            // to measure from.
            if (path.points.empty())
                return;
            const auto coordinate = [vertical](path_point& p) -> value_unit& { return vertical ? p.y : p.x; };
            // Worked out once, before the loop overwrites the first point. With points at x 1000
            // and 4000 and v 2500, d is 1500 and they end at 2500 and 5500, so the shape is kept.
            const int32_t d = v - ResolveValueUnit(*doc, coordinate(path.points.front()));
            if (d == 0)
                return;
            for (path_point& p : path.points)
                SetPlainValue(coordinate(p), ResolveValueUnit(*doc, coordinate(p)) + d);
            view_.keyboard.RecheckPathAfterEdit(&path, *dc, *doc);
            edited = true;
        },
        // Texts and data boxes alike.
        [&](CFormText& text) {
            if (!set(vertical ? text.y : text.x))
                return;
            // The new coordinate is stored first and then passed through the attachment placement.
            // The recheck comes last, so it works on the resulting position.
            PositionAttachedText(*doc, text, IsDataBoxKind(kind), false);
            if (IsDataBoxKind(kind))
                view_.keyboard.RecheckDataBoxAfterEdit(&text, *dc, *doc);
            else
                view_.keyboard.RecheckTextAfterEdit(&text, *dc, *doc, true);
            edited = true;
        },
        [&](CFormImage& image) {
            // Asked before the position is written, so the answer describes the image as it was
            // when the edit began.
            const bool fitted = IsFittedFrameImage();
            if (!set(vertical ? image.yPos : image.xPos))
                return;
            // A fitted image and its frame share the edited coordinate after this. Other images
            // keep their frame origin.
            if (fitted)
                SetPlainValue(vertical ? image.frameY : image.frameX, v);
            PositionAttachedImage(*doc, image);
            // An image with an active condition list also needs the page refreshed for the current
            // record, provided the recheck returned 0.
            if (view_.keyboard.RecheckImageAfterEdit(&image, *dc, *doc) == 0 && GeometryEditsRuleDriven(image))
                doc->RefreshPageForRecord();
            edited = true;
        });
    if (edited)
        doc->SetModifiedFlag(true);
}

// Follows the same path as EditSelectionPosition but has no group branch: a size is written to the
// single selected object. Lines and boxes keep their start and grow at the far side, while a
// circle grows around its centre.
void ViewSelectionFormat::EditSelectionSize(bool vertical)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // A text being typed keeps what was typed before a ribbon box moves or sizes it.
    view_.inPlaceText.EndIfEditing(*doc);
    const std::optional<int32_t> parsed = GeometryEditsParse(*doc, vertical ? ID_FORMAT_HEIGHT : ID_FORMAT_WIDTH,
                                                             kGeometryEditsSizeKind, vertical ? 1 : 0, false);
    if (!parsed) {
        ShowSelectionGeometryAgain(*doc);
        return;
    }
    const int32_t v = *parsed;
    if (!view_.selectedObject)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    CObject* object = view_.selectedObject;
    const int kind = view_.selectedKind;
    bool edited = false;
    VisitFormObject(
        kind, *object,
        [&](CFormLine& line) {
            // Only the line's own direction has a length to set.
            if (line.orientation != (vertical ? CFormLine::Vertical : CFormLine::Horizontal))
                return;
            value_unit& start = vertical ? line.y1 : line.x1;
            value_unit& end = vertical ? line.y2 : line.x2;
            const int32_t from = ResolveValueUnit(*doc, start);
            if (ResolveValueUnit(*doc, end) - from == v)
                return;
            const PreviousStateScope previous(doc->Working.Of<CFormLine>(), line);
            // The start stays where it is. A line from x 2000 to 6000 given the length 5000 ends
            // at 2000 + 5000 = 7000.
            SetPlainValue(end, from + v);
            if (view_.keyboard.RecheckLineAfterEdit(&line, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        [&](CFormBox& box) {
            value_unit& field = vertical ? box.height : box.width;
            if (ResolveValueUnit(*doc, field) == v)
                return;
            const PreviousStateScope previous(doc->Working.Of<CFormBox>(), box);
            SetPlainValue(field, v);
            if (view_.keyboard.RecheckBoxAfterEdit(&box, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        [&](CFormCircle& circle) {
            // Width and height both set the one radius, so the circle stays round. The division
            // drops an odd remainder: 3001 gives a radius of 1500.
            const int32_t radius = v / 2;
            if (ResolveValueUnit(*doc, circle.radius) == radius)
                return;
            const PreviousStateScope previous(doc->Working.Of<CFormCircle>(), circle);
            SetPlainValue(circle.radius, radius);
            if (view_.keyboard.RecheckCircleAfterEdit(&circle, *dc, *doc) == 0)
                view_.editFinish.FollowEditedGeometry(*doc, kind, object);
            edited = true;
        },
        // Texts and data boxes alike.
        [&](CFormText& text) {
            // At a rotation of 1 or 3 the text's lines run vertically, so the width and height
            // boxes swap their meaning.
            const bool turned = text.rotation == 1 || text.rotation == 3;
            // Height of an unturned text and width of a turned one go to the measured extent. The
            // other two cases, width unturned and height turned, run along the lines and set the
            // wrapping column instead.
            if (vertical != turned) {
                // The measured extent across the text's lines, in whole dots.
                uint16_t& measured = vertical ? text.measuredHeight : text.measuredWidth;
                const auto dots = static_cast<uint16_t>(MilliDotsToDots(v));
                if (measured == dots)
                    return;
                measured = dots;
            } else {
                value_unit* wrap = GeometryEditsWrapWidth(text);
                // A text without a wrapping column has no length to set along its lines, and a
                // barcode data box is left alone as well.
                if (!wrap || (IsDataBoxKind(kind) && text.IsBarcode()) || ResolveValueUnit(*doc, *wrap) == v)
                    return;
                SetPlainValue(*wrap, v);
                // The frame is as wide as the column in force, not the one before.
                text.activeColumnWidth = static_cast<uint16_t>(MilliDotsToDots(v));
                ApplyTextTabStops(*doc, text, false);
                // Measuring comes last because the extent depends on the column width and tab
                // stops set just above.
                ComputeTextObjectExtent(*doc, text, 0);
            }
            PositionAttachedText(*doc, text, false, false);
            if (IsDataBoxKind(kind))
                view_.keyboard.RecheckDataBoxAfterEdit(&text, *dc, *doc);
            else
                view_.keyboard.RecheckTextAfterEdit(&text, *dc, *doc, true);
            edited = true;
        },
        [&](CFormImage& image) {
            // Compared with the size now on show, in whole dots, so committing an unchanged number
            // does not alter the scale through rounding.
            const SIZE shown = image.GetScaledPixelSize();
            const int32_t current = vertical ? shown.cy : shown.cx;
            const int32_t n = MilliDotsToDots(v);
            if (n == current)
                return;
            // A fitted image takes its size from its frame, so the frame is changed, and the box
            // found around it is changed to match. Any other image is resized through its scale.
            if (image.fitToFrame) {
                // Both are references into the image, so assigning to them resizes its frame.
                uint16_t& along = vertical ? image.frameHeight : image.frameWidth;
                uint16_t& other = vertical ? image.frameWidth : image.frameHeight;
                // The box is looked up by the frame's old position and size, so this must happen
                // before the new length is stored in the frame.
                if (CFormBox* box = FindBoxNear(*doc, ResolveValueUnit(*doc, image.frameX),
                                                ResolveValueUnit(*doc, image.frameY), image.frameWidth,
                                                image.frameHeight, false)) {
                    const PreviousStateScope previous(doc->Working.Of<CFormBox>(), *box);
                    // The old length is the divisor of the ratio, hence the test for zero. Without
                    // a box the other side of the frame is not adjusted here.
                    if (image.keepAspect && along != 0) {
                        // With a frame 200 wide and 100 high, a new width of 300 gives a height of
                        // 100 * 300 / 200 = 150. The product is formed in 64 bits so it cannot
                        // overflow before the division.
                        const auto scaled = static_cast<uint16_t>(int64_t{other} * n / along);
                        // Box sides are in thousandths of a dot and frame sides in whole dots, so
                        // 150 is stored in the box as 150000.
                        SetPlainValue(vertical ? box->width : box->height, scaled * kGeometryEditsMilli);
                        other = scaled;
                    }
                    SetPlainValue(vertical ? box->height : box->width, n * kGeometryEditsMilli);
                    box->CalcBounds(*doc);
                    box->NormalizeBounds(*doc, false);
                }
                // Written last, since both the box search and the aspect ratio above need the old
                // length.
                along = static_cast<uint16_t>(n);
            } else if (n > 0) {
                image.customScale = 1;
                uint16_t& scale = vertical ? image.yScale : image.xScale;
                if (image.imageHolder) {
                    // The scale that shows the holder's pixels n dots long.
                    const int64_t r = image.imageHolder->XResolution() > 0 ? image.imageHolder->XResolution() : 1;
                    const int64_t pixels = vertical ? image.imageHolder->Height() : image.imageHolder->Width();
                    // The fallback of 1 keeps the next line from dividing by zero when the holder
                    // reports no pixels.
                    const int64_t p = pixels > 0 ? pixels * 300 : 1;
                    // Adding half the divisor rounds to the nearest whole number. For n 600, 1200
                    // pixels and r 600, p is 360000, k is 360180000 / 360000 = 1000, and the scale
                    // becomes 1000 * 300 / 600 = 500.
                    const int64_t k = (int64_t{n} * r * 1000 + p / 2) / p;
                    scale = static_cast<uint16_t>(k * 300 / r);
                } else if (current > 0) {
                    // Without a holder the old scale is changed in proportion: 1000 at 400 dots
                    // becomes 500 for 200 dots. A current length of zero gives no ratio, so the
                    // scale then stays.
                    scale = static_cast<uint16_t>(int64_t{scale} * n / current);
                }
                // The other axis takes over the same scale, not the same length, so it keeps the
                // picture's own proportions.
                if (image.keepAspect)
                    (vertical ? image.xScale : image.yScale) = scale;
            }
            PositionAttachedImage(*doc, image);
            view_.keyboard.RecheckImageAfterEdit(&image, *dc, *doc);
            edited = true;
        });
    if (edited)
        doc->SetModifiedFlag(true);
}

// The flag picks the axis for these four handlers: false is x or width, true is y or height.
void ViewSelectionFormat::OnEditPositionX() { EditSelectionPosition(false); }
void ViewSelectionFormat::OnEditPositionY() { EditSelectionPosition(true); }
void ViewSelectionFormat::OnEditWidth() { EditSelectionSize(false); }
void ViewSelectionFormat::OnEditHeight() { EditSelectionSize(true); }

// Sets the first column width of a text or data box and lays it out again. If the text has no
// active column, one is created first, but only for a value other than 0.
void ViewSelectionFormat::OnEditColumnWidth()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // Editing ends before the selection is tested, so the test and the cast further down see the
    // selection as it stands afterwards.
    if (doc)
        view_.inPlaceText.EndIfEditing(*doc);
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    const std::optional<int32_t> parsed = GeometryEditsParse(*doc, ID_FORMAT_COLUMN, kGeometryEditsColumnKind, 0, true);
    if (!parsed) {
        ShowSelectionGeometryAgain(*doc);
        return;
    }
    const int32_t v = *parsed;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    const bool isDataBox = IsDataBoxKind(view_.selectedKind);
    if (v != 0 && (!text.columnWidthOn || !text.columns)) {
        if (!text.columns)
            text.columns = NewTextColumnRecord();
        if (text.columns) {
            text.columns->values[0] = static_cast<uint16_t>(doc->CurrentFontSlot);
            text.columns->values[1] = static_cast<uint16_t>(doc->CurrentFontSlot);
            // A negative value still gets a record but leaves wrapping switched off.
            text.columnWidthOn = v > 0 ? 1 : 0;
            // The list is cut back to one fresh entry, which gives the shared code below a place
            // to write v.
            text.columns->widths.RemoveAll();
            value_unit zero;
            InitUnitValue(zero);
            text.columns->widths.Add(zero);
            text.activeColumnWidth = static_cast<uint16_t>(MilliDotsToDots(v));
        }
    }
    // Ends the edit when the width is already v, and also when 0 was entered for a text that has
    // no columns.
    if (!text.columns || text.columns->widths.GetSize() == 0 || ResolveValueUnit(*doc, text.columns->widths[0]) == v)
        return;
    // Taken before the new layout, because a narrower column would otherwise leave parts of the
    // old text on the screen.
    const RECT before = text.displayRect;
    SetPlainValue(text.columns->widths[0], v);
    ApplyTextTabStops(*doc, text, false);
    text.activeColumnWidth = static_cast<uint16_t>(MilliDotsToDots(v));
    text.CalcBounds(*doc);
    // Data boxes have their own measuring routine. Either one runs after the width and tab stops
    // are set and before the text is placed, so the placement works with the new extent.
    if (isDataBox)
        MeasureDataBox(*doc, static_cast<CFormDataBox&>(text), false, false);
    else
        ComputeTextObjectExtent(*doc, text, 0);
    PositionAttachedText(*doc, text, false, false);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (isDataBox)
        view_.keyboard.RecheckDataBoxAfterEdit(&text, *dc, *doc);
    else
        view_.keyboard.RecheckTextAfterEdit(&text, *dc, *doc, true);
    CRect saved(before);
    // An empty rectangle must be skipped: growing it by 50 on each side would make it a real area
    // and repaint a spot where nothing was shown.
    if (!saved.IsRectEmpty()) {
        saved.InflateRect(kGeometryEditsColumnMargin, kGeometryEditsColumnMargin);
        view_.InvalidateObjectRect(*dc, &saved);
    }
    doc->SetModifiedFlag(true);
}

// The position boxes need a selected object or group members, no multi-up placement, and an object
// that is not placed by an attachment. The fitted frame image is the exception to that last
// condition.
void ViewSelectionFormat::OnUpdateEditPosition(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const bool something = view_.selectedObject || (doc && !doc->GroupMembers[0].IsEmpty());
    const bool free = IsFittedFrameImage() || !GeometryEditsAttached(view_.selectedKind, view_.selectedObject);
    cmdUI.Enable(free && !view_.multiUpPlacementMode && something);
}

void ViewSelectionFormat::OnUpdateEditWidth(CCmdUI& cmdUI)
{
    // The shared position rule decides first. The second Enable call can only switch the box off,
    // never back on.
    OnUpdateEditPosition(cmdUI);
    if (!view_.statusUpdates.widthShown)
        cmdUI.Enable(false);
}

void ViewSelectionFormat::OnUpdateEditHeight(CCmdUI& cmdUI)
{
    OnUpdateEditPosition(cmdUI);
    if (!view_.statusUpdates.heightShown)
        cmdUI.Enable(false);
}

void ViewSelectionFormat::OnUpdateEditColumnWidth(CCmdUI& cmdUI)
{
    bool enable = view_.selectedObject && !view_.multiUpPlacementMode;
    if (enable && IsDataBoxKind(view_.selectedKind)) {
        // Byte 12 holds the fixed-frame flag, which the record names no field for.
        const auto& box = *static_cast<const CFormDataBox*>(view_.selectedObject);
        // A data box without the fixed-frame flag still gets a column width while line data mode
        // is on.
        enable = box.byte12 != 0 || view_.lineDataMode;
    } else if (enable) {
        enable = IsPlainTextKind(view_.selectedKind);
    }
    cmdUI.Enable(enable);
}
