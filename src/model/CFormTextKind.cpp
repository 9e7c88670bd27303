// A text as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// One object without fields of its own serves the texts: a method gets a CObject, reaches its
// CFormText through Of and passes the work to the text or to a shared text function. What must be
// remembered about a text therefore belongs in CFormText, not here.
class TextBehaviour final : public FormObjectBehaviourOf<CFormText, KindText, 4, &CDravikDoc::AddNewText> {
public:
    // The runs are the text: two texts are the same only with the same runs.
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        // The arguments keep the attributes in, leave the identity numbers out and bring the runs
        // in, so a text and its duplicate, which differ in number, can still match.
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
        // Same test as IsAttached: a tied or framed text uses its stored value79, a free one
        // reports 9 whatever value79 holds.
        return text.attachment.IsTied() || text.frameKind != 0 ? text.value79 : 9;
    }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).attachment; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        // The text changes grid first and the document follows, so measuring and positioning run
        // with the new grid selected. CalcBounds comes last, after size and place have been
        // updated.
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        UpdateTextObjectMetrics(doc, Of(object), false, false);
        PositionAttachedText(doc, Of(object), false, false);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveText(&Of(object), 0); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).FreeArrays(); Of(object).DeleteOptionalRecords(); }
    bool FollowsContainer(const CObject& object) const override { return Of(object).attachment.IsTied(); }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        // The result matters to callers: Duplicate takes a 1 from the same call as a copy that
        // cannot stay, and removes it.
        return Of(object).NormalizeBounds(doc, false);
    }
    bool IsAttached(const CObject& object) const override
    {
        return Of(object).frameKind != 0 || Of(object).attachment.IsTied();
    }
    void Detach(CObject& object) const override
    {
        // IsAttached looks at both the frame kind and the tie, so both are cleared; with a frame
        // kind left, the text would still count as attached.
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
        // Position comes from the stored x and y, size from the placed rectangle, whose dots are
        // turned into milli-dots so that the four numbers share one unit.
        return PlacedArea{FormObjectBehavioursResolve(doc, text.x), FormObjectBehavioursResolve(doc, text.y),
                          Length::FromDots(text.placedRect.right - text.placedRect.left).MilliDots(),
                          Length::FromDots(text.placedRect.bottom - text.placedRect.top).MilliDots()};
    }
    // --- Status of the selection: the measured text, as the Position boxes show it
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormText& text = Of(object);
        // One answer serves both flags: false for a barcode, true for other text. The size
        // reported is the measured one, not the placed rectangle that Area uses.
        const bool editable = !text.IsBarcode();
        return StatusPlacement{FormObjectBehavioursResolve(doc, text.x),
                               FormObjectBehavioursResolve(doc, text.y),
                               Length::FromDots(text.measuredWidth).MilliDots(),
                               Length::FromDots(text.measuredHeight).MilliDots(),
                               editable,
                               editable};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        // Bounds are recalculated before they are normalised, the order Duplicate uses too. The
        // pass is ignored: a text is fitted the same way in each.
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
public:
    // --- The tool and the Delete command
    bool HasTool() const override { return true; }
    bool IsTextObject() const override { return true; }
    bool IsPlainText() const override { return true; }
    CObject* StartWithTool(CDravikDoc& doc, const ToolPress& press) const override
    {
        CFormText* text = doc.AddNewText(1);
        if (!text)
            return nullptr;
        text->x = value_unit::Resolved(Length::FromDots(press.dots.x).MilliDots(), press.unit);
        text->y = value_unit::Resolved(Length::FromDots(press.dots.y).MilliDots(), press.unit);
        // The edges all sit on the press, so the text starts with an empty rectangle: a press at
        // 100, 50 gives {100, 50, 100, 50}.
        text->displayRect = {press.dots.x, press.dots.y, press.dots.x, press.dots.y};
        text->placedRect = text->displayRect;  // the frame the text tracker grows
        // A new text stands as the page does: its font is of the page's
        // orientation, and a turn starts from there.
        text->fontOrientation = static_cast<int32_t>(doc.GetFontModeFlags() & 3);
        return text;
    }
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int) const override
    {
        doc.RemoveText(&Of(object), 1);
        return true;
    }
    // --- Walks over every list
    void BoundLoaded(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    void VisitFontReferences(OrvexDoc_struct&, CObject& object,
                             const std::function<void(const FontReference&)>& visit) const override
    {
        // The dot leader has a font reference of its own outside the runs; a walk over the runs
        // alone would miss it.
        VisitRunFonts(Of(object).runs, visit);
        VisitDotLeaderFont(Of(object), visit);
    }
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        MapTextColours(Of(object), map);
    }
};

// Has to stand before the registration: objects in one source file are initialised in order of
// definition, and the registration is handed this one.
const TextBehaviour kTextBehaviour;
const FormObjectKindRegistration kTextKindRegistration(kTextBehaviour);

void StoreTextSection(CDravikDoc& doc, CArchive& ar)
{
    // ArchiveRecord gets the same arguments here as in LoadTextSection; if only one side changes,
    // the fields read may no longer line up with those written.
    StoreSection(ar, doc.ListOf<CFormText>(), [&](CFormText& o) { o.ArchiveRecord(ar, &doc, false, 1); });
}

// Reads the count, with kMaxSectionObjects as its limit, and then that many records in the order
// StoreTextSection wrote them. A count of 0 adds no text.
void LoadTextSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        // AddNewText can return null, so its result goes through CreatedForSection before the
        // record is read into it.
        CFormText* text = CreatedForSection(load.ar, doc.AddNewText(0));
        text->ArchiveRecord(load.ar, &doc, false, 1);
        // A text is measured, and kept, once the whole file is read.
    }
}

// KindText and 4 also stand in the base class arguments of TextBehaviour; change them together.
const DesignSectionRegistration kTextSection({KindText, 4, &StoreTextSection, &LoadTextSection});

}  // namespace
