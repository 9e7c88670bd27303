// A graph as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// The methods reach the graph through Of(object) and the class adds no data of its own, so the
// single constant instance below can serve every graph in a document.
class GraphBehaviour final : public FormObjectBehaviourOf<CFormDDGraph, KindDDGraph, 8, &CDravikDoc::AddNewDDGraph> {
public:
    bool IsGraph() const override { return true; }
    void VisitOwnFonts(CObject& object, const std::function<void(int16_t&, bool)>& visit) const override
    {
        visit(Of(object).fontNumber, false);
    }
    int HitMargin() const override { return 4; }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).graphBlock; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    // The order matters: ChangeGrid rewrites the graph's measurements for the new grid, the grid
    // is then selected, and CalcBounds resolves the rewritten values against it. The previous grid
    // number that SelectCurrentGrid returns is dropped, so the new grid stays selected afterwards.
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    bool IsAttached(const CObject& object) const override { return Of(object).graphBlock.IsTied(); }
    // Changes the kind alone; the other fields of the block keep their last values.
    void Detach(CObject& object) const override { Of(object).graphBlock.kind = KindNone; }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsFreeObject() const override { return false; }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    // The body is empty on purpose of the interface: a graph offers the visitor no position.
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
        // Width and height are differences of edges: left 100 and right 350 give a width of 250
        // dots. As objectRect holds whole dots, fractions in the stored measurements don't show
        // here.
        return StatusPlacement{Length::FromDots(r.left).MilliDots(),
                               Length::FromDots(r.top).MilliDots(),
                               Length::FromDots(r.right - r.left).MilliDots(),
                               Length::FromDots(r.bottom - r.top).MilliDots(),
                               true,
                               true};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
public:
    // --- Output sets and field references
    bool MadeFromRecord() const override { return true; }
    OCArray<cfe_condition>* ElementConditions(CObject& object) const override
    {
        // While hasConditions is clear the caller gets null, even if the list still has entries,
        // so callers must test the pointer.
        return Of(object).hasConditions ? &Of(object).conditions : nullptr;
    }
    // --- Walks over every list
    void VisitFontReferences(OrvexDoc_struct&, CObject& object,
                             const std::function<void(const FontReference&)>& visit) const override
    {
        VisitPlainFont(Of(object).fontNumber, visit);
    }
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        CFormDDGraph& graph = Of(object);
        for (ColorReference& ref : graph.graphColours)
            MapColourSlot(ref, map);
        MapInkRefs(graph.inkRefs, map);
        // The condition colours are mapped whatever hasConditions says, unlike in
        // ElementConditions, so entries kept while the switch is off follow the colour change too.
        MapConditionColours(graph.conditions, map);
    }
    // --- Design view: hit test, draw lists and turns with the page
    bool OnDataPlane(const CObject&) const override { return true; }
};

const GraphBehaviour kGraphBehaviour;
// Must stay below kGraphBehaviour: objects in one source file are initialised in the order of
// their definitions, and this one is built from that instance.
const FormObjectKindRegistration kGraphKindRegistration(kGraphBehaviour);

void StoreGraphSection(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.ListOf<CFormDDGraph>(), [&](CFormDDGraph& o) { o.ArchiveRecord(ar, &doc); });
}

// Files from before graphs end with the OMR section.
void LoadGraphSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    // This test must come before the count is read. Such a file has no graph section, so
    // ReadSectionCount would take its bytes from whatever follows, or from beyond the end.
    if (doc.LoadedVersions[VersionGraph] == 0)
        return;
    const uint32_t count = ReadSectionCount(load.ar, kMaxGraphObjects);
    // Records carry no separator, so each ArchiveRecord call must consume exactly what the storing
    // call wrote, or the graphs after it are read out of step.
    for (uint32_t i = 0; i < count; ++i)
        CreatedForSection(load.ar, doc.AddNewDDGraph(0))->ArchiveRecord(load.ar, &doc);
}

const DesignSectionRegistration kGraphSection({KindDDGraph, 9, &StoreGraphSection, &LoadGraphSection});

}  // namespace
