// A data box as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include <algorithm>
#include <utility>

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"

namespace {

// A barcode fills its box: its measured size is the box's, as the box's
// size is the measured one of a box that holds text.
void TakeBarcodeBoxSize(CDravikDoc& doc, CFormDataBox& box)
{
    // A box whose width or height resolves to zero or less keeps the measured size it had before
    // the call.
    int32_t width = ResolveValueUnitDots(doc, box.boxWidth);
    int32_t height = ResolveValueUnitDots(doc, box.boxHeight);
    if (width <= 0 || height <= 0)
        return;
    // Directions 1 and 3 swap the two sides, so the measured width runs along the box's height. A
    // 600 by 200 dot box with direction 1 gets measuredWidth 200 and measuredHeight 600.
    if (box.direction == 1 || box.direction == 3)
        std::swap(width, height);
    // The measured fields hold 16 bits, so larger sizes are capped: 70000 dots becomes 65535,
    // where a plain cast would wrap to 4464.
    box.measuredWidth = static_cast<uint16_t>(std::min<int32_t>(width, 0xFFFF));
    box.measuredHeight = static_cast<uint16_t>(std::min<int32_t>(height, 0xFFFF));
}

// The class declares no fields of its own. A single constant instance serves all data boxes, so
// anything that differs between boxes has to be read from the object passed in, through Of().
class DataBoxBehaviour final
    : public FormObjectBehaviourOf<CFormDataBox, KindDataBox, 7, &CDravikDoc::AddNewDataBox> {
public:
    bool IsTextObject() const override { return true; }
    bool IsDataBox() const override { return true; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameForOutput(Of(other), doc);
    }
    // The box's own runs come first, then the runs of its text conditions. conditionalText is not
    // tested, so branches are handed over even while the box does not use them.
    void VisitRunLists(CObject& object, const std::function<void(OCArray<text_data_record>&)>& visit) const override
    {
        CFormDataBox& box = Of(object);
        visit(box.runs);
        FormObjectBehavioursEachBranch(box.textConditions, visit);
    }
    // Reports just the font numbers held by the record conditions, each with true. Fonts in text
    // runs are left to callers of VisitRunLists.
    void VisitOwnFonts(CObject& object, const std::function<void(int16_t&, bool)>& visit) const override
    {
        FormObjectBehavioursEachRuleFont(Of(object).recordConditions, [&](int16_t& number) { visit(number, true); });
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        // Going through VisitRunLists keeps the colour slots on the same set of lists. A run list
        // added there is covered here as well.
        VisitRunLists(object, [&](OCArray<text_data_record>& runs) { FormObjectBehavioursRunColourSlots(runs, visit); });
    }
    int TurnOnPage(const OrvexDoc_struct& doc, const CObject& object, int&, int& flag) const override
    {
        return FormObjectBehavioursTextTurnOnPage(doc, Of(object), flag);
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        // The last member points into the object's own attachment, so the result must not outlive
        // the box.
        return OutputLayering{5, -1, Of(object).groupNumber, &Of(object).attachment};
    }
    int QuarterTurns(const CObject& object) const override { return Of(object).rotation; }
    int ContainerPosition(const CObject& object) const override
    {
        // The || binds before the ?:, so a box that is tied or has a frameKind gives value79, and
        // one with neither gives 9.
        const CFormText& text = Of(object);
        return text.attachment.IsTied() || text.frameKind != 0 ? text.value79 : 9;
    }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).attachment; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        // The grid is changed on the box and selected in the document before the attached text is
        // positioned. Bounds are computed last, so they reflect what the earlier steps left
        // behind.
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        PositionAttachedText(doc, Of(object), false, false);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveDataBox(&Of(object)); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).FreeArrays(); Of(object).DeleteOptionalRecords(); }
    // Needs the flag and at least one branch: a box marked conditional with an empty list counts
    // as unconditional.
    bool IsConditional(const CObject& object) const override
    {
        return Of(object).conditionalText != 0 && Of(object).textConditions.GetSize() > 0;
    }
    // Looks at the tie alone. A box with a frameKind but no tie is attached by IsAttached, yet
    // does not follow a container here.
    bool FollowsContainer(const CObject& object) const override { return Of(object).attachment.IsTied(); }
    // Any non-zero result of NormalizeBounds becomes 3 here, while FitBounds turns it into 1, so
    // the two return values must not be mixed up.
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        return Of(object).NormalizeBounds(doc, true) ? 3 : 0;
    }
    // Its second attachment word has no named value: it counts as 0 and the
    // attachment mode decides.
    bool IsAttached(const CObject& object) const override
    {
        return Of(object).frameKind != 0 || Of(object).attachment.IsTied();
    }
    void Detach(CObject& object) const override
    {
        // IsAttached accepts either field, so both have to be cleared: resetting frameKind alone
        // would leave a tied box attached.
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
        // The XY mode visits both lists, and the single mode picks one by repeatAxis: 0 takes
        // positionsAcross as X, any other value positionsDown as Y. In other repeat modes nothing
        // is visited, even if the lists hold entries.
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
        // Uses the size set for the box, not measuredWidth and measuredHeight, so a text box
        // reports its set area however much text it holds.
        return PlacedArea{r(box.x), r(box.y), r(box.boxWidth), r(box.boxHeight)};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass pass) const override
    {
        // CalcBounds runs before NormalizeBounds so that the test sees current bounds. Only the
        // PulledOntoPage pass hands true to NormalizeBounds.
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
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormDataBox& box = Of(object);
        // A barcode gives false for both trailing flags, a text box true for both.
        const bool editable = !box.IsBarcode();
        return StatusPlacement{FormObjectBehavioursResolve(doc, box.x), FormObjectBehavioursResolve(doc, box.y),
                               FormObjectBehavioursResolve(doc, box.boxWidth),
                               FormObjectBehavioursResolve(doc, box.boxHeight), editable, editable};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        // Goes by the conditionalText flag alone, so a box with the flag but no branches is marked
        // here although IsConditional says false.
        return KindNameMarks{Of(object).conditionalText != 0, false, Of(object).formulaBox != 0};
    }
public:
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int) const override
    {
        doc.RemoveDataBox(&Of(object));
        return true;
    }
public:
    // --- Output sets
    bool MadeFromRecord() const override { return true; }
    // --- Walks over every list
    void BoundLoaded(CDravikDoc& doc, CObject& object) const override
    {
        CFormDataBox& box = Of(object);
        // The barcode's measured size has to be in place before the bounds are computed. The
        // result of NormalizeBounds is not used here, so this walk removes no box.
        if (box.IsBarcode())
            TakeBarcodeBoxSize(doc, box);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, false);
    }
    void VisitFontReferences(OrvexDoc_struct& doc, CObject& object,
                             const std::function<void(const FontReference&)>& visit) const override
    {
        CFormDataBox& box = Of(object);
        // Branch fonts count only while conditionalText is set. Fonts of the record conditions are
        // visited regardless.
        if (box.conditionalText)
            VisitBranchFonts(box.textConditions, visit);
        VisitRuleFonts(box.recordConditions, visit);
        // The document may hold a separate merged run list for this box. It is visited as well as
        // box.runs, because its runs carry font references of their own.
        if (OCArray<text_data_record>* shown = doc.WindowMerged().Find(box))
            VisitRunFonts(*shown, visit);
        VisitRunFonts(box.runs, visit);
        VisitDotLeaderFont(box, visit);
    }
    void MapColourReferences(OrvexDoc_struct& doc, CObject& object,
                             const std::function<uint8_t(uint8_t)>& map) const override
    {
        // Unlike the font walk, this one maps the branches without testing conditionalText, so
        // colours in unused branches are renumbered too. The merged runs are mapped along with the
        // box's own, which keeps what is shown in step with the stored text.
        CFormDataBox& box = Of(object);
        MapTextColours(box, map);
        if (OCArray<text_data_record>* shown = doc.WindowMerged().Find(box))
            MapRunColours(*shown, map);
        MapBranchColours(box.textConditions, map);
        MapLineFormatColours(box.recordConditions, map);
        // A data box keeps no background or frame colour of its own.
    }
    // --- Design view: hit test, draw lists and turns with the page
    bool OnDataPlane(const CObject&) const override { return true; }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    OwnPlane OwnPlaneOf(const CObject&) const override { return OwnPlane::Data; }
};

// Must stay above the registration: objects in one source file are initialised in order of
// definition, and the registration takes a reference to this one.
const DataBoxBehaviour kDataBoxBehaviour;
const FormObjectKindRegistration kDataBoxKindRegistration(kDataBoxBehaviour);

void StoreDataBoxSection(CDravikDoc& doc, CArchive& ar)
{
    // ArchiveDataBoxRecord is also the call that LoadDataBoxSection makes, so a change to the
    // record has to work in both directions.
    StoreSection(ar, doc.ListOf<CFormDataBox>(), [&](CFormDataBox& o) { o.ArchiveDataBoxRecord(ar, &doc); });
}

void LoadDataBoxSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    // The count comes from the file, so the limit is passed along with the read, before any box is
    // created.
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        // The document creates the box first and the record then fills it, so the box is already
        // in the document while its data is being read.
        CFormDataBox* box = CreatedForSection(load.ar, doc.AddNewDataBox(0));
        box->ArchiveDataBoxRecord(load.ar, &doc);
        // The four stored measures are checked before NormalizeBounds works with them.
        RequireStoredMeasures(load.ar, {&box->x, &box->y, &box->boxWidth, &box->boxHeight});
        // A box that fails the bounds test is dropped after its record has been read in full, so
        // the archive stands at the next record. With a count of 3 and a failing second box, two
        // boxes remain. The document is marked modified because it no longer matches its file.
        if (box->NormalizeBounds(doc, false)) {
            doc.RemoveDataBox(box);
            doc.SetModifiedFlag(true);
        }
    }
}

// Ties the store and load functions to the kind code. The code and the 7 repeat the template
// arguments of DataBoxBehaviour.
const DesignSectionRegistration kDataBoxSection({KindDataBox, 7, &StoreDataBoxSection, &LoadDataBoxSection});

}  // namespace
