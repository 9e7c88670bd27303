// A line as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// Lets the code shared by all form objects handle lines, and stores and loads their section of the
// design file. Most overrides pass the call to CFormLine or describe the line in the shared types,
// often dropping the axis a horizontal or vertical line does not have. Loading creates each line
// in the document, reads its record, checks its measures, assigns a microtext font and only then
// tests its bounds, removing lines that fail. The constants at namespace scope register the
// behaviour and the section when the program starts.
class LineBehaviour final : public ShapeBehaviourOf<CFormLine, KindLine, 0, &CDravikDoc::AddNewLine> {
public:
    bool IsLine() const override { return true; }
    bool TiedObjectsFollowEdits() const override { return true; }
    HandlePull HandlePullOf(const CObject* object, int handle) const override
    {
        // Handles 0 and 1 are the two ends. Any other handle, or a call without an object, is
        // answered from the number alone.
        if (!object || (handle != 0 && handle != 1))
            return HandlePullByNumber(handle);
        const CFormLine& line = Of(*object);
        if (line.orientation == CFormLine::Horizontal)
            return HandlePull::Across;
        if (line.orientation == CFormLine::Vertical)
            return HandlePull::Down;
        // With the start as the left end, the y values decide: (0,0) to (50,80) is falling, (0,80)
        // to (50,0) is rising.
        return line.startXDots <= line.endXDots && line.startYDots <= line.endYDots ? HandlePull::Falling
                                                                                   : HandlePull::Rising;
    }
    bool Swivels(const CObject& object) const override { return Of(object).orientation == CFormLine::Diagonal; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    // Visits the line's own slot only. MapColourReferences is the walk that also reaches the
    // colours held in the conditions.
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
        // The width field has 16 bits, so the thickness must not exceed 32767.
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        // The bounds are calculated last, once the line has its new grid and the document has made
        // that grid current.
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveLine(&Of(object), 0); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    // The start's x speaks for the whole line, even where the other coordinates carry another
    // unit.
    uint32_t RepeatUnit(const CObject& object) const override { return Of(object).x1.Unit(); }
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormLine& line = Of(object);
        const int32_t dx = ResolveValueUnit(doc, line.x2) - ResolveValueUnit(doc, line.x1);
        const int32_t dy = ResolveValueUnit(doc, line.y2) - ResolveValueUnit(doc, line.y1);
        RepeatCover cover;
        // The axis across the line is forced to 0 and the stroke is covered by the margin instead.
        // A horizontal line from 1000 to 5000 with width 3 gives size {4000, 0} and margin 3. The
        // differences keep their sign, so an end before its start gives a negative size.
        cover.size = {line.orientation == CFormLine::Vertical ? 0 : dx,
                      line.orientation == CFormLine::Horizontal ? 0 : dy};
        cover.margin = line.width;
        return cover;
    }
    // Returns 1 for repeating down and 0 for repeating across, from where the point lies relative
    // to the line. The spans are sorted first, so the order of the ends does not matter.
    int RepeatDirectionAt(CDravikDoc&, CObject& object, POINT p) const override
    {
        const CFormLine& line = Of(object);
        const int x1 = std::min(line.startXDots, line.endXDots), x2 = std::max(line.startXDots, line.endXDots);
        const int y1 = std::min(line.startYDots, line.endYDots), y2 = std::max(line.startYDots, line.endYDots);
        if (line.orientation == CFormLine::Horizontal) {
            if (p.x >= x1 && p.x <= x2)
                return 1;
            // Beyond an end, the larger distance wins. For a line from x 100 to 300 at y 50, the
            // point (320,80) is 20 past the end and 30 below, giving 1; (320,60) gives 0. A tie
            // also gives 0, the line's own direction.
            const int alongX = std::min(std::abs(p.x - x1), std::abs(p.x - x2));
            return std::abs(p.y - line.startYDots) > alongX ? 1 : 0;
        }
        if (line.orientation == CFormLine::Vertical) {
            if (p.y >= y1 && p.y <= y2)
                return 0;
            const int alongY = std::min(std::abs(p.y - y1), std::abs(p.y - y2));
            // The mirrored case: here a tie gives 1, again the line's own direction.
            return alongY >= std::abs(p.x - line.startXDots) ? 1 : 0;
        }
        return std::abs(p.y - line.startYDots) >= std::abs(p.x - line.startXDots) ? 1 : 0;
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        // The flag is inverted: entering means not rebuilding, which lets NormalizeBounds take the
        // working copy out of the tables.
        return Of(object).NormalizeBounds(doc, !enter);
    }
    // The result is dropped, so a line that is too short or off the page is not reported here.
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    // Passes both ends, not just the start. Moving x1 and y1 alone would stretch or turn the line.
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
        // Works for ends in either order: x1 = 500 and x2 = 200 give left 200 and width 300. The
        // stroke width is not included, so a horizontal line has height 0.
        return PlacedArea{std::min(r(line.x1), r(line.x2)), std::min(r(line.y1), r(line.y2)),
                          std::abs(r(line.x2) - r(line.x1)), std::abs(r(line.y2) - r(line.y1))};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        // The bounds must be recalculated before they are tested. The pass makes no difference for
        // lines.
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
        // Width and height are signed here, unlike in Area, so they show which way the line runs.
        // The two flags say which of them applies: a horizontal line has only a width, a diagonal
        // has both.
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
public:
    // --- The tool and the Delete command
    bool HasTool() const override { return true; }
    CObject* StartWithTool(CDravikDoc& doc, const ToolPress& press) const override
    {
        CFormLine* line = doc.AddNewLine(1);
        if (!line)
            return nullptr;
        // The new line starts with zero length, both ends at the press. Measures and dot fields
        // are set together because code such as HandlePullOf reads the dots directly.
        line->x1 = line->x2 = value_unit::Resolved(Length::FromDots(press.dots.x).MilliDots(), press.unit);
        line->y1 = line->y2 = value_unit::Resolved(Length::FromDots(press.dots.y).MilliDots(), press.unit);
        line->startXDots = line->endXDots = press.dots.x;
        line->startYDots = line->endYDots = press.dots.y;
        return line;
    }
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int copy) const override
    {
        doc.RemoveLine(&Of(object), copy);
        return true;
    }
public:
    // --- Output sets and conditional looks
    OutputSetLook OutputSetLookOf(const CObject& object) const override
    {
        const CFormLine& o = Of(object);
        return FormObjectBehavioursShapeSetLook(o.hasConditions != 0, o.suppressed != 0, o.width, false, o.colour.slot,
                                                o.colour.slot);
    }
    std::optional<ElementLook> LookOf(const CObject& object) const override
    {
        const CFormLine& o = Of(object);
        return ElementLook{o.width, o.lineStyle, o.colour.slot, 0, 0, 0, 0};
    }
    // Counterpart of LookOf: both must cover the same three fields, or a look that is taken and
    // put back would lose something. The other fields of the look are zero for lines and ignored
    // here.
    void SetLook(CObject& object, const ElementLook& l) const override
    {
        CFormLine& o = Of(object);
        o.width = l.width;
        o.lineStyle = l.lineStyle;
        o.colour.slot = l.penSlot;
    }
    // --- Walks over every list
    bool NeedsPageImage(const CObject& object) const override
    {
        return Of(object).lineStyle == 2;  // dotted
    }
    void VisitFontReferences(OrvexDoc_struct&, CObject& object,
                             const std::function<void(const FontReference&)>& visit) const override
    {
        // The font slot only means something when the line has microtext, so plain lines report no
        // font.
        if (Of(object).microtextSize != 0)
            VisitPlainFont(Of(object).microtextFont, visit);
    }
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        MapColourSlot(Of(object).colour, map);
        MapConditionColours(Of(object).conditions, map);
    }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    std::optional<GuideEdges> GuideEdgesOf(const CObject& object) const override
    {
        const CFormLine& line = Of(object);
        return GuideEdges{{line.startXDots, line.startYDots, line.endXDots, line.endYDots},
                          line.orientation != CFormLine::Vertical,
                          line.orientation != CFormLine::Horizontal};
    }
};

// Must stay above the registration, which takes a reference to it: objects at namespace scope in
// one file are constructed in the order they are written.
const LineBehaviour kLineBehaviour;
const FormObjectKindRegistration kLineKindRegistration(kLineBehaviour);

void StoreLineSection(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.ListOf<CFormLine>(), [&](CFormLine& o) { o.ArchiveRecord(ar, &doc); });
}

void LoadLineSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormLine* line = CreatedForSection(load.ar, doc.AddNewLine(0));
        line->ArchiveRecord(load.ar, &doc);
        // Comes before NormalizeBounds, which works from these four measures.
        RequireStoredMeasures(load.ar, {&line->x1, &line->y1, &line->x2, &line->y2});
        if (line->microtextSize != 0) {
            const int slot = load.declareMicrotextFont(line->microtextSize, line->microtextBold);
            // A slot of 0 means no font; DrawSegment then strokes the line at every zoom instead
            // of writing text.
            line->microtextFont = static_cast<int16_t>(slot > 0 ? slot : 0);
        }
        // A line under 5 dots both ways or off the page is dropped, and the document is marked
        // modified because it no longer matches its file. The loop counter is left alone since it
        // counts stored records: ten records with one such line leave nine lines. The pointer must
        // not be used after the removal.
        if (line->NormalizeBounds(doc, false) == 1) {
            doc.RemoveLine(line, 0);
            doc.SetModifiedFlag(true);
        }
    }
}

const DesignSectionRegistration kLineSection({KindLine, 0, &StoreLineSection, &LoadLineSection});

}  // namespace
