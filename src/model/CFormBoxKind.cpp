// A box as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// Holds no state of its own: each override that needs a box gets it as a CObject and turns it into
// a CFormBox through Of, so the one const instance below serves the whole kind. An object of
// another kind must not be passed in.
class BoxBehaviour final : public FilledShapeBehaviourOf<CFormBox, KindBox, 1, &CFormBox::lineColour, &CDravikDoc::AddNewBox> {
public:
    bool IsBox() const override { return true; }
    bool HasRoundableCorners() const override { return true; }
    bool TiedObjectsFollowEdits() const override { return true; }
    bool IsTieContainer() const override { return true; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    // The slots are handed over by reference, so a visitor can renumber them in place. The fill
    // slot is offered only while the box is filled; otherwise it keeps its number unseen by the
    // visitor.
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
        // A radius kept while no corner is marked counts as 0, so rounding starts from square
        // corners. The extents are taken absolute because the edges may be in either order: left
        // 300 and right 120 give a width of 180.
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
        // The thickness is narrowed to 16 bits, so it has to lie within -32768 to 32767 to arrive
        // unchanged.
        Of(object).lineStyle = look.style;
        Of(object).borderWidth = static_cast<int16_t>(look.thickness);
    }
    // Points into the object itself: a write through it changes the box at once, and the pointer
    // is good only as long as the box exists.
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        // The values are re-expressed first, then the new grid is made current, and only then are
        // the bounds worked out, so that they are derived with the grid the values now belong to.
        // The grid is still selected on return.
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveBox(&Of(object), 0); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).x.Unit(); }
    // The size comes from the width and height values resolved afresh, not from the rectangles in
    // dots, while the border width goes into the margin without conversion.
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
    // The flag is turned round: enter true reaches NormalizeBounds as false, the value FitBounds
    // and loading use, and enter false reaches it as true, as in RestoreBounds. The result is
    // passed on, whereas RestoreBounds drops it.
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).borderWidth; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).areaMask != 0; }
    // Only the position is offered; width and height do not belong to the anchor, so a visitor
    // cannot resize the box through this call.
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
    // Works alike for every pass. CalcBounds comes before NormalizeBounds, as on loading, and the
    // result goes back to the caller; loading takes a 1 from the same call as the sign to drop the
    // box.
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
public:
    // --- The tool and the Delete command
    bool HasTool() const override { return true; }
    // The new box starts without extent, both corners of objectRect on the press: a press at 120,
    // 80 gives {120, 80, 120, 80}. The values set here replace whatever AddNewBox put into these
    // fields, so they must follow it. Null is returned when no box could be added.
    CObject* StartWithTool(CDravikDoc& doc, const ToolPress& press) const override
    {
        CFormBox* box = doc.AddNewBox(1);
        if (!box)
            return nullptr;
        box->x = value_unit::Resolved(Length::FromDots(press.dots.x).MilliDots(), press.unit);
        box->y = value_unit::Resolved(Length::FromDots(press.dots.y).MilliDots(), press.unit);
        box->width = value_unit::Resolved(0, press.unit);
        box->height = value_unit::Resolved(0, press.unit);
        box->objectRect = {press.dots.x, press.dots.y, press.dots.x, press.dots.y};
        box->cornerMask = press.cornerMask;
        // A box drawn with the tool starts without diagonals, while its rounded corners follow the
        // press.
        box->diagonals = 0;
        return box;
    }
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int copy) const override
    {
        doc.RemoveBox(&Of(object), copy);
        return true;
    }
public:
    // --- Output sets and conditional looks
    // Its fill pattern and shade are those of its four sides alike.
    std::optional<ElementLook> LookOf(const CObject& object) const override
    {
        const CFormBox& o = Of(object);
        return ElementLook{o.borderWidth,      o.lineStyle,         o.lineColour.slot,  o.filled,
                           o.fillColour.slot, o.fills[0].pattern, o.fills[0].percent};
    }
    // The counterpart of LookOf. One pattern and shade go to all four sides, so that fills[0], the
    // only side LookOf reads, speaks for the whole box; sides that differed before become equal.
    // Of the two colours only the slot changes.
    void SetLook(CObject& object, const ElementLook& l) const override
    {
        CFormBox& o = Of(object);
        o.borderWidth = l.width;
        o.lineStyle = l.lineStyle;
        o.lineColour.slot = l.penSlot;
        o.filled = l.filled;
        o.fillColour.slot = l.fillSlot;
        for (area_fill& fill : o.fills) {
            fill.pattern = l.fillPattern;
            fill.percent = l.shadePercent;
        }
    }
    // --- Walks over every list
    bool NeedsPageImage(const CObject& object) const override
    {
        return Of(object).cornerMask != 0 || Of(object).diagonals != 0;
    }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    std::optional<GuideEdges> GuideEdgesOf(const CObject& object) const override
    {
        return GuideEdges{Of(object).objectRect};
    }
};

// Must stay above the registration: objects at namespace scope in one file are initialised from
// top to bottom, so the behaviour exists by the time it is registered.
const BoxBehaviour kBoxBehaviour;
const FormObjectKindRegistration kBoxKindRegistration(kBoxBehaviour);

void StoreBoxSection(CDravikDoc& doc, CArchive& ar)
{
    // The same ArchiveRecord call serves storing and loading, so the direction has to come from
    // the archive.
    StoreSection(ar, doc.ListOf<CFormBox>(), [&](CFormBox& o) { o.ArchiveRecord(ar, &doc); });
}

// A box without extent, or off the page, is dropped as it is read.
void LoadBoxSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    // The loop counts records, not boxes kept: with a count of 3 and the second box dropped, three
    // records are still read and two boxes remain.
    for (uint32_t i = 0; i < count; ++i) {
        // The box joins the document before its record is read, which is why a rejected one has to
        // be taken out again below.
        CFormBox* box = CreatedForSection(load.ar, doc.AddNewBox(0));
        box->ArchiveRecord(load.ar, &doc);
        box->CalcBounds(doc);
        if (box->NormalizeBounds(doc, false) == 1) {
            doc.RemoveBox(box, 0);
            // The document now differs from its file, so it is marked as changed.
            doc.SetModifiedFlag(true);
        }
    }
}

// KindBox and 1 are also the template arguments of BoxBehaviour; the two places have to agree.
const DesignSectionRegistration kBoxSection({KindBox, 1, &StoreBoxSection, &LoadBoxSection});

}  // namespace
