// The behaviour of each of the ten form object kinds.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <typeinfo>

#include "core/MilliDotsToDots.h"
#include "model/CDravikDoc.h"
#include "model/ConditionNode.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/GroupMemberGeometry.h"
#include "model/MeasurementValues.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"

namespace {

// An image's colour mode that a first frame colour turns back to none.
constexpr uint32_t kImageFrameColourMode = 3;

// The first run's colour, when any run sets a colour of its own.
std::optional<int> TextColourSlot(const CFormText& text)
{
    for (const text_data_record& run : text.runs)
        if (run.SetsColour())
            return text.runs[0].ColourSlot();
    return std::nullopt;
}

// The fields every kind keeps under the same names, and its list in the document.
template <typename T, int kKind, FormObjectList<T> OrvexDoc_struct::*kList, T* (CDravikDoc::*kAddNew)(int),
          std::unique_ptr<T> WorkingCopies::*kScratch>
class FormObjectBehaviourOf : public FormObjectBehaviour {
public:
    int Kind() const override { return kKind; }
    bool IsExactly(const CObject& object) const override { return typeid(object) == typeid(T); }
    RECT& DisplayRect(CObject& object) const override { return Of(object).displayRect; }
    uint8_t& GroupNumber(CObject& object) const override { return Of(object).groupNumber; }
    int GridNumber(const CObject& object) const override { return Of(object).gridNumber; }
    int16_t& GridNumberSlot(CObject& object) const override { return Of(object).gridNumber; }
    bool HeldBy(const OrvexDoc_struct& doc, const CObject* object) const override
    {
        if (!object)
            return false;
        for (const T* item : (doc.*kList).Objects())
            if (static_cast<const CObject*>(item) == object)
                return true;
        return false;
    }
    int16_t OrdinalIn(const OrvexDoc_struct& doc, const CObject* object) const override
    {
        int16_t n = 0;
        for (const T* item : (doc.*kList).Objects()) {
            if (item == object)
                return n;
            ++n;
        }
        return -1;
    }
    CObject* AppendCopy(CDravikDoc& doc, const CObject& source) const override
    {
        auto copy = std::make_unique<T>();
        Assign(doc, *copy, Of(source));
        return (doc.*kList).AddTail(std::move(copy));
    }
    CObject* AddNew(CDravikDoc& doc, int flag) const override { return (doc.*kAddNew)(flag); }
    CObject* ScratchCopy(WorkingCopies& copies) const override { return (copies.*kScratch).get(); }
    CObject& ScratchSlot(WorkingCopies& copies) const override
    {
        std::unique_ptr<T>& slot = copies.*kScratch;
        if (!slot)
            slot = std::make_unique<T>();
        return *slot;
    }
    void CopyInto(CDravikDoc& doc, CObject& target, const CObject& source) const override
    {
        Assign(doc, Of(target), Of(source));
    }
    std::unique_ptr<CObject> Clone(CDravikDoc& doc, const CObject& source) const override
    {
        auto copy = std::make_unique<T>();
        Assign(doc, *copy, Of(source));
        return copy;
    }
    void FillFrom(CDravikDoc& doc, CObject& target, const CObject& source) const override
    {
        T& to = Of(target);
        const uint16_t number = to.objectNumber;
        const uint16_t stacking = to.stackingNumber;
        Assign(doc, to, Of(source));
        to.objectNumber = number;
        to.stackingNumber = stacking;
    }
    void Accept(CObject& object, FormObjectVisitor& visitor) const override { visitor.Visit(Of(object)); }

protected:
    static T& Of(CObject& object) { return static_cast<T&>(object); }
    static const T& Of(const CObject& object) { return static_cast<const T&>(object); }

private:
    virtual void Assign(CDravikDoc& doc, T& target, const T& source) const = 0;
};

int32_t FormObjectBehavioursResolve(CDravikDoc& doc, const value_unit& value) { return ResolveValueUnit(doc, value); }

// The positions of a repetition that move with the object: both lists for
// positions on both axes, the axis's list for positions along one.
void FormObjectBehavioursVisitRepeats(FormRepeats& repeats, const PositionVisitor& visit)
{
    const bool both = repeats.mode == RepeatRandom;
    const bool alongX = repeats.mode == RepeatExact && repeats.axis == 0;
    const bool alongY = repeats.mode == RepeatExact && repeats.axis != 0;
    if (both || alongX)
        for (int i = 0; i < repeats.xs.GetSize(); ++i)
            visit(repeats.xs[i], PositionAxis::X);
    if (both || alongY)
        for (int i = 0; i < repeats.ys.GetSize(); ++i)
            visit(repeats.ys[i], PositionAxis::Y);
}

// The colours of a box, circle or path: its pen and, where it has an inside,
// its fill; filling one that was not filled turns its fill on.
template <typename Shape>
bool TakeFilledShapeColour(Shape& shape, ColorReference& pen, bool hasInside, bool fill, const ColourSlotTaker& take)
{
    if (!fill)
        return take(pen.slot);
    if (!hasInside)
        return false;
    const bool changed = take(shape.fillColour.slot) || shape.filled == 0;
    shape.filled = 1;
    return changed;
}

template <typename Shape>
std::optional<int> FilledShapeDialogSlot(const Shape& shape, const ColorReference& pen, bool fill)
{
    if (fill)
        return shape.filled ? shape.fillColour.slot : 0;
    return pen.slot;
}

template <typename Shape>
std::optional<int> FilledShapeRoleSlot(const Shape& shape, const ColorReference& pen, bool hasInside, ColourRole role)
{
    if (role == ColourRole::Border)
        return pen.slot;
    if (role == ColourRole::Fill && shape.filled && hasInside)
        return shape.fillColour.slot;
    return std::nullopt;
}

// Lines, boxes, circles and paths: shapes with a lock, a drawing order, the
// two planes, conditions and repetitions placed by clicks.
template <typename T, int kKind, FormObjectList<T> OrvexDoc_struct::*kList, T* (CDravikDoc::*kAddNew)(int),
          std::unique_ptr<T> WorkingCopies::*kScratch>
class ShapeBehaviourOf : public FormObjectBehaviourOf<T, kKind, kList, kAddNew, kScratch> {
    using Base = FormObjectBehaviourOf<T, kKind, kList, kAddNew, kScratch>;

public:
    bool IsShape() const override { return true; }
    void DrawShape(CDC& dc, CDravikDoc& doc, const CObject& object, const DesignPlacement* placement) const override
    {
        Base::Of(object).DrawOnView(dc, doc, false, placement);
    }
    bool IsLocked(const CObject& object) const override { return Base::Of(object).locked != 0; }
    uint8_t* LockByte(CObject& object) const override { return &Base::Of(object).locked; }
    int16_t* DrawingOrder(CObject& object) const override { return &Base::Of(object).drawingOrder; }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Base::Of(object).backgroundPlane; }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Base::Of(object).attachment; }
    bool OnTemplatePlane(const CObject& object) const override { return Base::Of(object).templatePlane != 0; }
    bool IsConditional(const CObject& object) const override
    {
        return Base::Of(object).hasConditions != 0 && Base::Of(object).conditions.GetSize() > 0;
    }
    bool KeepsConditions(const CObject& object) const override
    {
        return Base::Of(object).hasConditions != 0 || !Base::Of(object).conditions.IsEmpty();
    }
    bool HasRepeatCopies(const CObject& object) const override { return Base::Of(object).repeats.count != 0; }
    FormRepeats* ClickRepeats(CObject& object) const override { return &Base::Of(object).repeats; }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Base::Of(object).repeats, visit);
    }
    // The border taken and the bounds worked out again with the shape's state
    // before the change in the working copy, while what is tied to it follows
    // (paths carry nothing and take their own).
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look,
                     const EditedFollower& follow) const override
    {
        const T before = Base::Of(object);
        this->SetBorder(object, look);
        const PreviousStateScope previous(doc.Working.*kScratch, before);
        Base::Of(object).NormalizeBounds(doc, false);
        follow(object);
    }
};

// A shape filled or changing with the data sits below the other shapes
// (`classed`: a line keeps the class of the others); a stroke below 1 dot
// on an unfilled, fixed shape paints nothing and is drawn last.
OutputLayering FormObjectBehavioursShapeLayering(int16_t drawingOrder, int16_t width, bool filled, bool variable,
                                                 uint8_t group, bool classed)
{
    OutputLayering layering;
    if (classed)
        layering.drawingClass = filled || variable ? 2 : 3;
    layering.frontNumber = width < 1 && !filled && !variable ? kPaintsNothingFront : drawingOrder;
    layering.groupNumber = group;
    return layering;
}

// Down (1) from a tall rectangle when the point lies above or below it, from
// a wide one when it lies within its width; else across (0).
int FormObjectBehavioursDirectionByRect(const RECT& r, POINT p)
{
    const bool insideX = p.x >= r.left && p.x <= r.right;
    if (r.bottom - r.top >= r.right - r.left)
        return (p.y < r.top || p.y > r.bottom) ? 1 : 0;
    return insideX ? 1 : 0;
}

// The quarters of a circle drawn whole.
constexpr int32_t kWholeCircleQuarters = 15;

// The page's orientation code, 4 read as 1.
int FormObjectBehavioursPageTurnCode(const OrvexDoc_struct& doc)
{
    const int code = static_cast<int>(doc.PageSetup.Orientation());
    return code == 4 ? 1 : code;
}

// Every run list of a conditional box's text branches.
template <typename Nodes, typename Visit>
void FormObjectBehavioursEachBranch(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.node_type == kNodeTextRuns && node.text_runs)
            visit(*node.text_runs);
        if (node.children)
            FormObjectBehavioursEachBranch(*node.children, visit);
    }
}

// Every font number that a box's rules choose of their own.
template <typename Nodes, typename Visit>
void FormObjectBehavioursEachRuleFont(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.RefersToFont() && node.use_current_font == 0 && node.font_number > 0)
            visit(node.font_number);
        if (node.children)
            FormObjectBehavioursEachRuleFont(*node.children, visit);
    }
}

// The colour slot of each run that sets a colour (its colour's low byte).
void FormObjectBehavioursRunColourSlots(OCArray<text_data_record>& runs, const std::function<void(uint8_t&)>& visit)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsColour())
            continue;
        uint8_t slot = run.ColourSlot();
        visit(slot);
        run.colour = (run.colour & ~0xFFu) | slot;
    }
}

// A text keeps no flip flags: it is never mirrored.
int FormObjectBehavioursTextTurnOnPage(const OrvexDoc_struct& doc, const CFormText& text, int& flag)
{
    const int page = FormObjectBehavioursPageTurnCode(doc);
    flag = text.IsBarcode() ? 0 : 1;
    const int orientation = text.fontOrientation == 4 ? page : text.fontOrientation;
    return ((orientation - page) % 4 + 4) % 4;
}

class LineBehaviour final : public ShapeBehaviourOf<CFormLine, KindLine, &OrvexDoc_struct::Lines, &CDravikDoc::AddNewLine, &WorkingCopies::line> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        visit(Of(object).colour.slot);
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const auto& o = Of(object);
        return FormObjectBehavioursShapeLayering(o.drawingOrder, o.width, false, o.hasConditions != 0, o.groupNumber,
                                                 false);
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{Of(object).lineStyle, Of(object).width};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveLine(&Of(object), 0); }
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).x1.Unit(); }
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormLine& line = Of(object);
        const int32_t dx = ResolveValueUnit(doc, line.x2) - ResolveValueUnit(doc, line.x1);
        const int32_t dy = ResolveValueUnit(doc, line.y2) - ResolveValueUnit(doc, line.y1);
        RepeatCover cover;
        cover.size = {line.orientation == CFormLine::Vertical ? 0 : dx,
                      line.orientation == CFormLine::Horizontal ? 0 : dy};
        cover.margin = line.width;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc&, CObject& object, POINT p) const override
    {
        const CFormLine& line = Of(object);
        const int x1 = std::min(line.startXDots, line.endXDots), x2 = std::max(line.startXDots, line.endXDots);
        const int y1 = std::min(line.startYDots, line.endYDots), y2 = std::max(line.startYDots, line.endYDots);
        if (line.orientation == CFormLine::Horizontal) {
            if (p.x >= x1 && p.x <= x2)
                return 1;
            const int alongX = std::min(std::abs(p.x - x1), std::abs(p.x - x2));
            return std::abs(p.y - line.startYDots) > alongX ? 1 : 0;
        }
        if (line.orientation == CFormLine::Vertical) {
            if (p.y >= y1 && p.y <= y2)
                return 0;
            const int alongY = std::min(std::abs(p.y - y1), std::abs(p.y - y2));
            return alongY >= std::abs(p.x - line.startXDots) ? 1 : 0;
        }
        return std::abs(p.y - line.startYDots) >= std::abs(p.x - line.startXDots) ? 1 : 0;
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        CFormLine& line = Of(object);
        visit(line.x1, PositionAxis::X);
        visit(line.y1, PositionAxis::Y);
        visit(line.x2, PositionAxis::X);
        visit(line.y2, PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormLine& line = Of(object);
        const auto r = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return PlacedArea{std::min(r(line.x1), r(line.x2)), std::min(r(line.y1), r(line.y2)),
                          std::abs(r(line.x2) - r(line.x1)), std::abs(r(line.y2) - r(line.y1))};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormLine& target, const CFormLine& source) const override
    {
        target.AssignFrom(source, true);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return LineSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool byFarEnd,
                 const EditedFollower& follow) const override
    {
        AlignLineBy(doc, Of(object), axis, by, byFarEnd, follow);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc&, const CObject& object) const override
    {
        return LineSizeForMatch(Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize&, const EditedFollower& follow) const override
    {
        return MatchLineSize(doc, Of(object), which, to, follow);
    }
    bool TakeColour(CObject& object, bool, const ColourSlotTaker& take) const override
    {
        return take(Of(object).colour.slot);
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool) const override { return Of(object).colour.slot; }
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormLine& line = Of(object);
        const auto value = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return StatusPlacement{value(line.x1), value(line.y1), value(line.x2) - value(line.x1),
                               value(line.y2) - value(line.y1), line.orientation != CFormLine::Vertical,
                               line.orientation != CFormLine::Horizontal};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).colour; }
};

class BoxBehaviour final : public ShapeBehaviourOf<CFormBox, KindBox, &OrvexDoc_struct::Boxes, &CDravikDoc::AddNewBox, &WorkingCopies::box> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormBox& box = Of(object);
        visit(box.lineColour.slot);
        if (box.filled)
            visit(box.fillColour.slot);
    }
    bool TakesFillColour(const CObject&) const override { return true; }
    std::optional<CornerStart> CornerRoundingStart(CDravikDoc&, const CObject& object) const override
    {
        const CFormBox& box = Of(object);
        return CornerStart{box.cornerMask ? box.radius : 0, std::abs(box.displayRect.right - box.displayRect.left),
                           std::abs(box.displayRect.bottom - box.displayRect.top)};
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const auto& o = Of(object);
        return FormObjectBehavioursShapeLayering(o.drawingOrder, o.borderWidth, o.filled != 0, o.hasConditions != 0, o.groupNumber,
                                                 true);
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{Of(object).lineStyle, Of(object).borderWidth};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).borderWidth = static_cast<int16_t>(look.thickness);
    }
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveBox(&Of(object), 0); }
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).x.Unit(); }
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormBox& box = Of(object);
        RepeatCover cover;
        cover.size = {ResolveValueUnit(doc, box.width), ResolveValueUnit(doc, box.height)};
        cover.margin = box.borderWidth;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc&, CObject& object, POINT p) const override
    {
        return FormObjectBehavioursDirectionByRect(Of(object).objectRect, p);
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).borderWidth; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).areaMask != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).x, PositionAxis::X);
        visit(Of(object).y, PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormBox& box = Of(object);
        const auto r = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return PlacedArea{r(box.x), r(box.y), r(box.width), r(box.height)};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormBox& target, const CFormBox& source) const override { target.AssignFrom(source); }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return BoxSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool, const EditedFollower& follow) const override
    {
        AlignBoxBy(doc, Of(object), axis, by, follow);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc&, const CObject& object) const override
    {
        return BoxSizeForMatch(Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower& follow) const override
    {
        return MatchBoxSize(doc, Of(object), which, to, now, follow);
    }
    bool TakeColour(CObject& object, bool fill, const ColourSlotTaker& take) const override
    {
        auto& shape = Of(object);
        return TakeFilledShapeColour(shape, shape.lineColour, true, fill, take);
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool fill) const override
    {
        return FilledShapeDialogSlot(Of(object), Of(object).lineColour, fill);
    }
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        const auto& shape = Of(object);
        return FilledShapeRoleSlot(shape, shape.lineColour, true, role);
    }
    bool FillState(const CObject& object, bool& filled) const override
    {
        filled = Of(object).filled != 0;
        return true;
    }
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormBox& box = Of(object);
        const auto value = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return StatusPlacement{value(box.x), value(box.y), value(box.width), value(box.height), true, true};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, Of(object).cornerMask != 0, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).lineColour; }
};

class CircleBehaviour final : public ShapeBehaviourOf<CFormCircle, KindCircle, &OrvexDoc_struct::Circles, &CDravikDoc::AddNewCircle, &WorkingCopies::circle> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormCircle& circle = Of(object);
        visit(circle.penColour.slot);
        if (circle.filled)
            visit(circle.fillColour.slot);
    }
    bool TakesFillColour(const CObject& object) const override { return Of(object).quarters == kWholeCircleQuarters; }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const auto& o = Of(object);
        return FormObjectBehavioursShapeLayering(o.drawingOrder, o.width, o.filled != 0, o.hasConditions != 0, o.groupNumber,
                                                 true);
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{Of(object).lineStyle, Of(object).width};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveCircle(&Of(object)); }
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).centreX.Unit(); }
    // The diameter counted from the centre, as the page test has always taken it.
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        const int32_t diameter = 2 * ResolveValueUnit(doc, circle.radius);
        RepeatCover cover;
        cover.size = {diameter, diameter};
        cover.margin = circle.width;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc&, CObject& object, POINT p) const override
    {
        const CFormCircle& circle = Of(object);
        return std::abs(p.y - circle.centreYDots) >= std::abs(p.x - circle.centreXDots) ? 1 : 0;
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).sectorMask != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).centreX, PositionAxis::X);
        visit(Of(object).centreY, PositionAxis::Y);
    }
    // The whole circle, from its left and top edge.
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        const int32_t radius = FormObjectBehavioursResolve(doc, circle.radius);
        return PlacedArea{FormObjectBehavioursResolve(doc, circle.centreX) - radius,
                          FormObjectBehavioursResolve(doc, circle.centreY) - radius, 2 * radius, 2 * radius};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormCircle& target, const CFormCircle& source) const override
    {
        target.AssignFrom(source);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return CircleSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool, const EditedFollower& follow) const override
    {
        AlignCircleBy(doc, Of(object), axis, by, follow);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc&, const CObject& object) const override
    {
        return CircleSizeForMatch(Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower& follow) const override
    {
        return MatchCircleSize(doc, Of(object), which, to, now, follow);
    }
    bool TakeColour(CObject& object, bool fill, const ColourSlotTaker& take) const override
    {
        auto& shape = Of(object);
        return TakeFilledShapeColour(shape, shape.penColour, true, fill, take);
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool fill) const override
    {
        return FilledShapeDialogSlot(Of(object), Of(object).penColour, fill);
    }
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        const auto& shape = Of(object);
        return FilledShapeRoleSlot(shape, shape.penColour, true, role);
    }
    bool FillState(const CObject& object, bool& filled) const override
    {
        filled = Of(object).filled != 0;
        return true;
    }
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        const auto value = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return StatusPlacement{value(circle.centreX), value(circle.centreY), value(circle.radius),
                               value(circle.radius), true, true};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).penColour; }
};

class PathBehaviour final : public ShapeBehaviourOf<CFormPath, KindPath, &OrvexDoc_struct::Paths, &CDravikDoc::AddNewPath, &WorkingCopies::path> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormPath& path = Of(object);
        visit(path.penColour.slot);
        if (path.filled)
            visit(path.fillColour.slot);
    }
    bool TakesFillColour(const CObject& object) const override { return Of(object).closed != 0; }
    std::optional<CornerStart> CornerRoundingStart(CDravikDoc&, const CObject& object) const override
    {
        return CornerStart{Of(object).cornerSetting1, 0, 0};
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const auto& o = Of(object);
        return FormObjectBehavioursShapeLayering(o.drawingOrder, o.width, o.filled != 0, o.hasConditions != 0, o.groupNumber,
                                                 true);
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{Of(object).lineStyle, Of(object).width};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).NormalizeBounds(doc, false);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemovePath(&Of(object)); }
    // The hull of its points, placed where the first point goes.
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormPath& path = Of(object);
        RepeatCover cover;
        if (path.points.empty())
            return cover;
        const POINT first{ResolveValueUnit(doc, path.points[0].x), ResolveValueUnit(doc, path.points[0].y)};
        RECT hull{first.x, first.y, first.x, first.y};
        for (const path_point& p : path.points) {
            const int32_t x = ResolveValueUnit(doc, p.x);
            const int32_t y = ResolveValueUnit(doc, p.y);
            hull = {std::min<int32_t>(hull.left, x), std::min<int32_t>(hull.top, y), std::max<int32_t>(hull.right, x),
                    std::max<int32_t>(hull.bottom, y)};
        }
        cover.start = {hull.left - first.x, hull.top - first.y};
        cover.size = {hull.right - hull.left, hull.bottom - hull.top};
        cover.margin = path.width;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc& doc, CObject& object, POINT p) const override
    {
        const std::optional<RECT> bounds = PathPointBounds(doc, Of(object));
        return bounds ? FormObjectBehavioursDirectionByRect(*bounds, p) : 0;
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        for (path_point& point : Of(object).points) {
            visit(point.x, PositionAxis::X);
            visit(point.y, PositionAxis::Y);
        }
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormPath& path = Of(object);
        if (path.points.empty())
            return std::nullopt;
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (const path_point& p : path.points) {
            const int32_t x = FormObjectBehavioursResolve(doc, p.x);
            const int32_t y = FormObjectBehavioursResolve(doc, p.y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        return PlacedArea{minX, minY, maxX - minX, maxY - minY};
    }
    // Its points are its bounds: there is nothing to work out first.
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        return Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc& doc, CFormPath& target, const CFormPath& source) const override
    {
        target.AssignFrom(doc, source);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return PathSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool,
                 const EditedFollower&) const override
    {
        AlignPathBy(doc, Of(object), axis, by);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc& doc, const CObject& object) const override
    {
        return PathSizeForMatch(doc, Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower&) const override
    {
        return MatchPathSize(doc, Of(object), which, to, now);
    }
    bool TakeColour(CObject& object, bool fill, const ColourSlotTaker& take) const override
    {
        auto& shape = Of(object);
        return TakeFilledShapeColour(shape, shape.penColour, shape.closed != 0, fill, take);
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool fill) const override
    {
        return FilledShapeDialogSlot(Of(object), Of(object).penColour, fill);
    }
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        const auto& shape = Of(object);
        return FilledShapeRoleSlot(shape, shape.penColour, shape.closed != 0, role);
    }
    bool FillState(const CObject& object, bool& filled) const override
    {
        filled = Of(object).filled != 0;
        return Of(object).closed != 0;
    }
    // --- Border commands
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look, const EditedFollower&) const override
    {
        SetBorder(object, look);
        Of(object).NormalizeBounds(doc, false);
    }
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormPath& path = Of(object);
        if (path.points.empty())
            return std::nullopt;
        return StatusPlacement{FormObjectBehavioursResolve(doc, path.points[0].x),
                               FormObjectBehavioursResolve(doc, path.points[0].y), 0, 0, false, false};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).penColour; }
};

class DataBoxBehaviour final
    : public FormObjectBehaviourOf<CFormDataBox, KindDataBox, &OrvexDoc_struct::DataBoxes, &CDravikDoc::AddNewDataBox, &WorkingCopies::dataBox> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameForOutput(Of(other), doc);
    }
    void VisitRunLists(CObject& object, const std::function<void(OCArray<text_data_record>&)>& visit) const override
    {
        CFormDataBox& box = Of(object);
        visit(box.runs);
        FormObjectBehavioursEachBranch(box.textConditions, visit);
    }
    void VisitOwnFonts(CObject& object, const std::function<void(int16_t&, bool)>& visit) const override
    {
        FormObjectBehavioursEachRuleFont(Of(object).recordConditions, [&](int16_t& number) { visit(number, true); });
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        VisitRunLists(object, [&](OCArray<text_data_record>& runs) { FormObjectBehavioursRunColourSlots(runs, visit); });
    }
    int TurnOnPage(const OrvexDoc_struct& doc, const CObject& object, int&, int& flag) const override
    {
        return FormObjectBehavioursTextTurnOnPage(doc, Of(object), flag);
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        return OutputLayering{5, -1, Of(object).groupNumber, &Of(object).attachment};
    }
    int QuarterTurns(const CObject& object) const override { return Of(object).rotation; }
    int ContainerPosition(const CObject& object) const override
    {
        const CFormText& text = Of(object);
        return text.attachment.kind != KindNone || text.frameKind != 0 ? text.value79 : 9;
    }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).attachment; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        PositionAttachedText(doc, Of(object), false, false);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveDataBox(&Of(object)); }
    bool IsConditional(const CObject& object) const override
    {
        return Of(object).conditionalText != 0 && Of(object).textConditions.GetSize() > 0;
    }
    bool FollowsContainer(const CObject& object) const override { return Of(object).attachment.kind != KindNone; }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        return Of(object).NormalizeBounds(doc, true) ? 3 : 0;
    }
    // Its second attachment word has no named value: it counts as 0 and the
    // attachment mode decides.
    bool IsAttached(const CObject& object) const override
    {
        return Of(object).frameKind != 0 || Of(object).attachment.kind != KindNone;
    }
    void Detach(CObject& object) const override
    {
        Of(object).frameKind = 0;
        Of(object).attachment.kind = KindNone;
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, false); }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeatCount != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).x, PositionAxis::X);
        visit(Of(object).y, PositionAxis::Y);
    }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        CFormDataBox& box = Of(object);
        const bool both = box.repeatMode == CFormDataBox::RepeatPositionsXY;
        const bool alongX = box.repeatMode == CFormDataBox::RepeatPositions && box.repeatAxis == 0;
        const bool alongY = box.repeatMode == CFormDataBox::RepeatPositions && box.repeatAxis != 0;
        if (both || alongX)
            for (int i = 0; i < box.positionsAcross.GetSize(); ++i)
                visit(box.positionsAcross[i], PositionAxis::X);
        if (both || alongY)
            for (int i = 0; i < box.positionsDown.GetSize(); ++i)
                visit(box.positionsDown[i], PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormDataBox& box = Of(object);
        const auto r = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return PlacedArea{r(box.x), r(box.y), r(box.boxWidth), r(box.boxHeight)};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass pass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc, pass == BoundsPass::PulledOntoPage) ? 1 : 0;
    }

private:
    void Assign(CDravikDoc&, CFormDataBox& target, const CFormDataBox& source) const override
    {
        target.AssignFrom(source, true);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc&, const CObject& object, PositionAxis axis) const override
    {
        return TextSpanAlong(Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool,
                 const EditedFollower&) const override
    {
        AlignTextBy(doc, Of(object), KindDataBox, axis, by);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc& doc, const CObject& object) const override
    {
        return TextSizeForMatch(doc, Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower&) const override
    {
        return MatchDataBoxSize(doc, Of(object), which, to, now);
    }
    bool PlacedAfterGroupMove(const CObject& object) const override { return IsAttached(object); }
    // A data box keeps no frame border or fill: only its text colour.
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        return role == ColourRole::Text ? TextColourSlot(Of(object)) : std::nullopt;
    }
    bool CanBeTied(const CObject&) const override { return true; }
    // --- Status of the selection
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).conditionalText != 0, false, Of(object).formulaBox != 0};
    }
};

class TextBehaviour final : public FormObjectBehaviourOf<CFormText, KindText, &OrvexDoc_struct::Texts, &CDravikDoc::AddNewText, &WorkingCopies::text> {
public:
    // The runs are the text: two texts are the same only with the same runs.
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, false, true, true);
    }
    void VisitRunLists(CObject& object, const std::function<void(OCArray<text_data_record>&)>& visit) const override
    {
        visit(Of(object).runs);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        FormObjectBehavioursRunColourSlots(Of(object).runs, visit);
    }
    int TurnOnPage(const OrvexDoc_struct& doc, const CObject& object, int&, int& flag) const override
    {
        return FormObjectBehavioursTextTurnOnPage(doc, Of(object), flag);
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        return OutputLayering{4, -1, Of(object).groupNumber, &Of(object).attachment};
    }
    int QuarterTurns(const CObject& object) const override { return Of(object).rotation; }
    int ContainerPosition(const CObject& object) const override
    {
        const CFormText& text = Of(object);
        return text.attachment.kind != KindNone || text.frameKind != 0 ? text.value79 : 9;
    }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).attachment; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        UpdateTextObjectMetrics(doc, Of(object), false, false);
        PositionAttachedText(doc, Of(object), false, false);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveText(&Of(object), 0); }
    bool FollowsContainer(const CObject& object) const override { return Of(object).attachment.kind != KindNone; }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        return Of(object).NormalizeBounds(doc, false);
    }
    bool IsAttached(const CObject& object) const override
    {
        return Of(object).frameKind != 0 || Of(object).attachment.kind != KindNone;
    }
    void Detach(CObject& object) const override
    {
        Of(object).frameKind = 0;
        Of(object).attachment.kind = KindNone;
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, false); }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).x, PositionAxis::X);
        visit(Of(object).y, PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormText& text = Of(object);
        return PlacedArea{FormObjectBehavioursResolve(doc, text.x), FormObjectBehavioursResolve(doc, text.y),
                          (text.placedRect.right - text.placedRect.left) * kInternalPerDot,
                          (text.placedRect.bottom - text.placedRect.top) * kInternalPerDot};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc, true);
    }

private:
    void Assign(CDravikDoc&, CFormText& target, const CFormText& source) const override { target.AssignFrom(source); }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc&, const CObject& object, PositionAxis axis) const override
    {
        return TextSpanAlong(Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool,
                 const EditedFollower&) const override
    {
        AlignTextBy(doc, Of(object), KindText, axis, by);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc& doc, const CObject& object) const override
    {
        return TextSizeForMatch(doc, Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower&) const override
    {
        return MatchTextSize(doc, Of(object), which, to, now);
    }
    bool PlacedAfterGroupMove(const CObject& object) const override { return IsAttached(object); }
    // A data box keeps no frame border or fill: only its text colour.
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        return role == ColourRole::Text ? TextColourSlot(Of(object)) : std::nullopt;
    }
    bool CanBeTied(const CObject&) const override { return true; }
};

class ImageBehaviour final : public FormObjectBehaviourOf<CFormImage, KindImage, &OrvexDoc_struct::Images, &CDravikDoc::AddNewImage, &WorkingCopies::image> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormImage& image = Of(object);
        uint8_t slot = static_cast<uint8_t>(image.borderColour & 0xFF);
        visit(slot);
        image.borderColour = (image.borderColour & ~0xFFu) | slot;
    }
    bool KeepsConditions(const CObject& object) const override
    {
        return Of(object).hasConditions != 0 || !Of(object).conditions.IsEmpty();
    }
    int TurnOnPage(const OrvexDoc_struct& doc, const CObject& object, int& mirror, int& flag) const override
    {
        const CFormImage& image = Of(object);
        const int page = FormObjectBehavioursPageTurnCode(doc);
        if (image.mirrored)
            mirror = 0;
        else if (image.flippedVertical)
            mirror = 1;
        flag = image.dataDriven;
        const int angle = image.rotationDegrees;
        const int orientation = angle == 90 || angle == 180 || angle == 270 ? page + angle / 90
                                                                          : page + static_cast<int>(image.orientation);
        return ((orientation - page) % 4 + 4) % 4;
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const CFormImage& image = Of(object);
        return OutputLayering{image.inBackground != 0 && !image.fileName.empty() ? 0 : 1, -1, image.groupNumber,
                              &image.imageBlock};
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{static_cast<int>(Of(object).borderStyle), Of(object).borderThickness};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).borderStyle = static_cast<uint32_t>(look.style);
        Of(object).borderThickness = static_cast<uint16_t>(look.thickness);
    }
    int QuarterTurns(const CObject& object) const override { return static_cast<int>(Of(object).orientation); }
    int ContainerPosition(const CObject& object) const override { return static_cast<int>(Of(object).boxPosition); }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).imageBlock; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveImage(&Of(object)); }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).inBackground; }
    bool IsConditional(const CObject& object) const override
    {
        return Of(object).hasConditions != 0 && Of(object).conditions.GetSize() > 0;
    }
    bool FollowsContainer(const CObject& object) const override { return Of(object).placement == 1; }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        return Of(object).NormalizeBounds(doc);
    }
    // Its "in a box" placement stands for its attachment mode and fixed-frame
    // flag, which have no values of their own.
    bool IsAttached(const CObject& object) const override { return Of(object).placement == 1; }
    void Detach(CObject& object) const override { Of(object).placement = 0; }
    std::unique_ptr<CImageSuper>* PictureOf(CObject& object) const override { return &Of(object).imageHolder; }
    const CImageSuper* ShownPicture(const CObject& object) const override { return Of(object).imageHolder.get(); }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    std::optional<int16_t> LineWidth(const CObject& object) const override
    {
        return static_cast<int16_t>(Of(object).borderThickness);
    }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).xPos, PositionAxis::X);
        visit(Of(object).yPos, PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormImage& image = Of(object);
        return PlacedArea{FormObjectBehavioursResolve(doc, image.xPos), FormObjectBehavioursResolve(doc, image.yPos),
                          (image.objectRect.right - image.objectRect.left) * kInternalPerDot,
                          (image.objectRect.bottom - image.objectRect.top) * kInternalPerDot};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        return Of(object).NormalizeBounds(doc);
    }

private:
    void Assign(CDravikDoc&, CFormImage& target, const CFormImage& source) const override
    {
        target.AssignFrom(source);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return ImageSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool,
                 const EditedFollower&) const override
    {
        AlignImageBy(doc, Of(object), axis, by);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc&, const CObject& object) const override
    {
        return ImageSizeForMatch(Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower&) const override
    {
        return MatchImageSize(doc, Of(object), which, to, now);
    }
    bool PlacedAfterGroupMove(const CObject& object) const override { return Of(object).placement != 0; }
    // The frame takes the colour whatever the target; its first colour turns
    // a colour mode the frame colour overrides back to none.
    bool TakeColour(CObject& object, bool, const ColourSlotTaker& take) const override
    {
        auto& image = Of(object);
        const uint32_t oldValue = image.borderColour;
        uint8_t slot = static_cast<uint8_t>(image.borderColour & 0xFF);
        const bool changed = take(slot);
        image.borderColour = (image.borderColour & ~0xFFu) | slot;
        if (changed && oldValue == 0 && image.colourMode == kImageFrameColourMode)
            image.colourMode = 0;
        return changed;
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool) const override
    {
        return static_cast<int>(Of(object).borderColour & 0xFF);
    }
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        if (role == ColourRole::Border)
            return static_cast<int>(Of(object).borderColour & 0xFF);
        return std::nullopt;
    }
    // An image fitted both ways has both fit sizes set.
    bool CanBeTied(const CObject& object) const override
    {
        return !(Of(object).fitWidth != 0 && Of(object).fitHeight != 0);
    }
    // --- Border commands
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look, const EditedFollower&) const override
    {
        SetBorder(object, look);
        Of(object).NormalizeBounds(doc);
    }
};

class LogoBehaviour final : public FormObjectBehaviourOf<CFormLogo, KindLogo, &OrvexDoc_struct::Logos, &CDravikDoc::AddNewLogo, &WorkingCopies::logo> {
public:
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc);
    }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).logoBlock; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveLogo(&Of(object)); }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).inBackground; }
    bool IsAttached(const CObject& object) const override { return Of(object).logoBlock.kind != KindNone; }
    void Detach(CObject& object) const override { Of(object).logoBlock.kind = KindNone; }
    std::unique_ptr<CImageSuper>* PictureOf(CObject& object) const override { return &Of(object).logoImage; }
    const CImageSuper* ShownPicture(const CObject& object) const override { return Of(object).logoImage.get(); }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormLogo& target, const CFormLogo& source) const override { target.AssignFrom(source); }
    bool CanBeTied(const CObject&) const override { return true; }
};

class GraphBehaviour final : public FormObjectBehaviourOf<CFormDDGraph, KindDDGraph, &OrvexDoc_struct::Graphs, &CDravikDoc::AddNewDDGraph, &WorkingCopies::graph> {
public:
    void VisitOwnFonts(CObject& object, const std::function<void(int16_t&, bool)>& visit) const override
    {
        visit(Of(object).fontNumber, false);
    }
    int HitMargin() const override { return 4; }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).graphBlock; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    bool IsAttached(const CObject& object) const override { return Of(object).graphBlock.kind != KindNone; }
    void Detach(CObject& object) const override { Of(object).graphBlock.kind = KindNone; }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormDDGraph& target, const CFormDDGraph& source) const override
    {
        target.AssignFrom(source);
    }
    bool CanBeTied(const CObject&) const override { return true; }
public:
    // --- Status of the selection
    // Its rectangle in whole dots; its size may be edited.
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc&, const CObject& object) const override
    {
        const RECT r = Of(object).objectRect;
        return StatusPlacement{r.left * kInternalPerDot, r.top * kInternalPerDot, (r.right - r.left) * kInternalPerDot,
                               (r.bottom - r.top) * kInternalPerDot, true, true};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
};

class OmrBehaviour final : public FormObjectBehaviourOf<CFormOMR, KindOmr, &OrvexDoc_struct::OmrFields, &CDravikDoc::AddNewOmrField, &WorkingCopies::omr> {
public:
    bool TakesFillColour(const CObject&) const override { return true; }
    std::optional<CornerStart> CornerRoundingStart(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormOMR& omr = Of(object);
        return CornerStart{omr.cornerMask ? omr.radius : 0, ResolveValueUnitDots(doc, omr.width),
                           ResolveValueUnitDots(doc, omr.height)};
    }
    int HitMargin() const override { return 4; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    uint8_t* LockByte(CObject& object) const override { return &Of(object).locked; }
    int16_t* DrawingOrder(CObject& object) const override { return &Of(object).drawingOrder; }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).backgroundPlane; }
    bool OnTemplatePlane(const CObject& object) const override { return Of(object).templatePlane != 0; }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormOMR& target, const CFormOMR& source) const override { target.AssignFrom(source); }
public:
    // --- Status of the selection
    // Its rectangle in whole dots.
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc&, const CObject& object) const override
    {
        const RECT r = Of(object).displayRect;
        return StatusPlacement{r.left * kInternalPerDot, r.top * kInternalPerDot, (r.right - r.left) * kInternalPerDot,
                               (r.bottom - r.top) * kInternalPerDot, false, false};
    }
};

const LineBehaviour kLineBehaviour;
const BoxBehaviour kBoxBehaviour;
const CircleBehaviour kCircleBehaviour;
const PathBehaviour kPathBehaviour;
const DataBoxBehaviour kDataBoxBehaviour;
const TextBehaviour kTextBehaviour;
const LogoBehaviour kLogoBehaviour;
const ImageBehaviour kImageBehaviour;
const GraphBehaviour kGraphBehaviour;
const OmrBehaviour kOmrBehaviour;

// By kind code; codes 9 and 10 name no kind.
const std::array<const FormObjectBehaviour*, KindOmr + 1> kFormObjectBehaviours{
    &kLineBehaviour, &kBoxBehaviour,  &kCircleBehaviour, &kPathBehaviour, &kDataBoxBehaviour, &kTextBehaviour,
    &kLogoBehaviour, &kImageBehaviour, &kGraphBehaviour, nullptr,         nullptr,            &kOmrBehaviour,
};

}  // namespace

const FormObjectBehaviour* BehaviourOfKind(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kFormObjectBehaviours.size()))
        return nullptr;
    return kFormObjectBehaviours[static_cast<size_t>(kind)];
}

void MoveFormObjectBy(CDravikDoc& doc, CObject& object, const FormObjectBehaviour& behaviour, int32_t dx, int32_t dy)
{
    if (!behaviour.IsFreeObject())
        return;
    const auto shift = [&](value_unit& value, PositionAxis axis) {
        const int32_t by = axis == PositionAxis::X ? dx : dy;
        value = value_unit::Resolved(ResolveValueUnit(doc, value) + by, value.Unit());
    };
    behaviour.VisitAnchor(object, shift);
    behaviour.VisitRepeatPositions(object, shift);
    RECT& rect = behaviour.DisplayRect(object);
    const int32_t x = MilliDotsToDots(dx), y = MilliDotsToDots(dy);
    rect.left += x;
    rect.right += x;
    rect.top += y;
    rect.bottom += y;
}

POINT AnchorPointOf(CDravikDoc& doc, const FormObjectBehaviour& behaviour, CObject& object)
{
    std::optional<int32_t> x, y;
    behaviour.VisitAnchor(object, [&](value_unit& value, PositionAxis axis) {
        std::optional<int32_t>& at = axis == PositionAxis::X ? x : y;
        if (!at)
            at = ResolveValueUnit(doc, value);
    });
    return {x.value_or(0), y.value_or(0)};
}
