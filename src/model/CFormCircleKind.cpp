// A circle as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// The quarters of a circle drawn whole.
constexpr int32_t kWholeCircleQuarters = 15;

// Passes questions about a circle on to the CFormCircle that Of() finds behind the generic
// CObject. All state lives in the circle or the document. The class adds no data members of its
// own, so the single constant instance below can serve for every circle of every document.
class CircleBehaviour final : public FilledShapeBehaviourOf<CFormCircle, KindCircle, 2, &CFormCircle::penColour, &CDravikDoc::AddNewCircle> {
public:
    bool IsCircle() const override { return true; }
    bool TiedObjectsFollowEdits() const override { return true; }
    bool IsTieContainer() const override { return true; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    // Hands out the slots by reference, so a visitor may rewrite them in place. The fill slot of
    // an unfilled circle is not offered and keeps its value whatever the visitor does to the
    // others.
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormCircle& circle = Of(object);
        visit(circle.penColour.slot);
        if (circle.filled)
            visit(circle.fillColour.slot);
    }
    // An equality test, not a bit test: with quarters at 15 a fill colour is taken, with 7 or any
    // other value it is refused, whatever the filled flag says.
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
    // Changes the two border fields and nothing else; the bounds are not recomputed here. The
    // thickness is narrowed to 16 bits, so it must lie within -32768 to 32767 to come back
    // unchanged from Border.
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    // The pointer leads into the circle itself: a write through it takes effect at once, and it is
    // valid only as long as the circle exists.
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    // The circle first changes over to the new grid, then the document selects that grid, and only
    // then are the bounds computed, so CalcBounds runs with the circle's own grid current. The new
    // grid is still selected on return.
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveCircle(&Of(object)); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    // The unit of centreX speaks for the whole circle; the units of centreY and radius are not
    // looked at.
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).centreX.Unit(); }
    // The diameter counted from the centre, as the page test has always taken it.
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        // A radius that resolves to 500 gives a cover of 1000 by 1000. The line width goes into
        // the margin and not into this size.
        const int32_t diameter = 2 * ResolveValueUnit(doc, circle.radius);
        RepeatCover cover;
        cover.size = {diameter, diameter};
        cover.margin = circle.width;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc&, CObject& object, POINT p) const override
    {
        const CFormCircle& circle = Of(object);
        // Picks the axis on which the point lies farther from the centre, with a tie going to the
        // vertical. For a centre at (100, 100), the point (130, 160) gives 60 >= 30 and so 1,
        // (160, 130) gives 0, and the centre itself gives 1.
        return std::abs(p.y - circle.centreYDots) >= std::abs(p.x - circle.centreXDots) ? 1 : 0;
    }
    // The flag is passed on inverted: entering an edit normalizes with false, as FitBounds does,
    // and leaving it with true, as RestoreBounds does.
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).sectorMask != 0; }
    // Only the centre counts as a position. The radius is not offered, so a visitor that shifts
    // positions cannot resize the circle.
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
        // A centre at (1000, 800) with radius 300 gives left 700, top 500 and a size of 600 by
        // 600. The line width is not included.
        return PlacedArea{FormObjectBehavioursResolve(doc, circle.centreX) - radius,
                          FormObjectBehavioursResolve(doc, circle.centreY) - radius, 2 * radius, 2 * radius};
    }
    // CalcBounds has to come first, because NormalizeBounds judges the bounds it has just
    // computed. The section loader uses the same order and drops the circle on a result of 1. The
    // pass makes no difference here.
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
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        const auto value = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        // The radius fills both size places, so the status shows the radius and not the diameter.
        return StatusPlacement{value(circle.centreX), value(circle.centreY), value(circle.radius),
                               value(circle.radius), true, true};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).penColour; }
public:
    // --- The tool and the Delete command
    bool HasTool() const override { return true; }
    // The circle already belongs to the document when its fields are filled in. It starts as a
    // point with radius 0 at the pressed place; if the document gives no circle, nothing has been
    // changed and null is returned.
    CObject* StartWithTool(CDravikDoc& doc, const ToolPress& press) const override
    {
        CFormCircle* circle = doc.AddNewCircle(1);
        if (!circle)
            return nullptr;
        circle->centreX = value_unit::Resolved(Length::FromDots(press.dots.x).MilliDots(), press.unit);
        circle->centreY = value_unit::Resolved(Length::FromDots(press.dots.y).MilliDots(), press.unit);
        circle->radius = value_unit::Resolved(0, press.unit);
        // The dot copies are set by hand because no CalcBounds runs here, and RepeatDirectionAt
        // and GuideEdgesOf read these copies rather than the unit values.
        circle->centreXDots = press.dots.x;
        circle->centreYDots = press.dots.y;
        circle->diagonals = 0;
        return circle;
    }
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int) const override
    {
        doc.RemoveCircle(&Of(object));
        return true;
    }
public:
    // --- Output sets and conditional looks
    std::optional<ElementLook> LookOf(const CObject& object) const override
    {
        const CFormCircle& o = Of(object);
        // The values are matched to ElementLook by position, so their order must follow its
        // members. The first fill stands for all of them.
        return ElementLook{o.width,           o.lineStyle,         o.penColour.slot,   o.filled,
                           o.fillColour.slot, o.fills[0].pattern, o.fills[0].percent};
    }
    void SetLook(CObject& object, const ElementLook& l) const override
    {
        CFormCircle& o = Of(object);
        o.width = l.width;
        o.lineStyle = l.lineStyle;
        o.penColour.slot = l.penSlot;
        o.filled = l.filled;
        o.fillColour.slot = l.fillSlot;
        // Every fill gets the same pattern and percentage. Since LookOf reads only the first one,
        // taking a look and setting it again makes the other fills equal to the first.
        for (area_fill& fill : o.fills) {
            fill.pattern = l.fillPattern;
            fill.percent = l.shadePercent;
        }
    }
    // --- Walks over every list
    bool NeedsPageImage(const CObject&) const override { return true; }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    std::optional<GuideEdges> GuideEdgesOf(const CObject& object) const override
    {
        const CFormCircle& c = Of(object);
        // Works from the dot copies, as there is no document at hand to resolve units with; they
        // must be current. Centre (400, 300) and radius 50 give the edges 350, 250, 450 and 350.
        return GuideEdges{{c.centreXDots - c.radiusDots, c.centreYDots - c.radiusDots, c.centreXDots + c.radiusDots,
                           c.centreYDots + c.radiusDots}};
    }
};

const CircleBehaviour kCircleBehaviour;
// Refers to the instance above and so must stay below it: objects of one source file are
// initialised in the order of their definition.
const FormObjectKindRegistration kCircleKindRegistration(kCircleBehaviour);

void StoreCircleSection(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.ListOf<CFormCircle>(), [&](CFormCircle& o) { o.ArchiveRecord(ar, &doc); });
}

// A circle without extent, or off the page, is dropped as it is read.
void LoadCircleSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormCircle* circle = CreatedForSection(load.ar, doc.AddNewCircle(0));
        // The record is read to its end even if the circle is then dropped, since the next record
        // starts right behind it.
        circle->ArchiveRecord(load.ar, &doc);
        circle->CalcBounds(doc);
        if (circle->NormalizeBounds(doc, false) == 1) {
            doc.RemoveCircle(circle);
            // The document now differs from its file, so it is marked as changed.
            doc.SetModifiedFlag(true);
        }
    }
}

// Uses the same kind code as the behaviour class. The two functions must agree on the record
// layout, which they do by both going through ArchiveRecord.
const DesignSectionRegistration kCircleSection({KindCircle, 2, &StoreCircleSection, &LoadCircleSection});

}  // namespace
