// An OMR field as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// Adapts CFormOMR to the interface shared by form object kinds: Of turns the general CObject into
// the field, and the overrides forward to its members or methods. The object holds no state of its
// own, so one constant instance serves the whole kind.
class OmrBehaviour final : public FormObjectBehaviourOf<CFormOMR, KindOmr, 9, &CDravikDoc::AddNewOmrField> {
public:
    bool HasRoundableCorners() const override { return true; }
    bool IsOmrField() const override { return true; }
    bool TakesFillColour(const CObject&) const override { return true; }
    std::optional<CornerStart> CornerRoundingStart(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormOMR& omr = Of(object);
        // Without rounded corners the start is 0, even though the field still keeps a radius (25
        // by default).
        return CornerStart{omr.cornerMask ? omr.radius : 0, ResolveValueUnitDots(doc, omr.width),
                           ResolveValueUnitDots(doc, omr.height)};
    }
    int HitMargin() const override { return 4; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    uint8_t* LockByte(CObject& object) const override { return &Of(object).locked; }
    int16_t* DrawingOrder(CObject& object) const override { return &Of(object).drawingOrder; }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).backgroundPlane; }
    bool OnTemplatePlane(const CObject& object) const override { return Of(object).templatePlane != 0; }
    // Works from the fieldRect already present, without snapping the field to cells again; the
    // result is dropped, so a rejected field keeps its old display rectangle.
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    bool IsFreeObject() const override { return false; }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ResetArrays(); }
    // Nothing is passed to the visitor: this kind reports no anchor position.
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    // Attached objects and bounds are not handled here; a caller that needs them binds and
    // computes them afterwards.
    void Assign(CDravikDoc&, CFormOMR& target, const CFormOMR& source) const override { target.AssignFrom(source); }
public:
    // --- Status of the selection
    // Its rectangle in whole dots.
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc&, const CObject& object) const override
    {
        // The display rectangle takes in side texts, repetitions and half the pen width, so the
        // size shown can exceed the field's own width and height.
        const RECT r = Of(object).displayRect;
        return StatusPlacement{Length::FromDots(r.left).MilliDots(),
                               Length::FromDots(r.top).MilliDots(),
                               Length::FromDots(r.right - r.left).MilliDots(),
                               Length::FromDots(r.bottom - r.top).MilliDots(),
                               false,
                               false};
    }
    // --- Walks over every list
    // The references to attached objects point into the source's lists: the
    // copy is bound again by its tags.
    CObject* AppendCopyTo(OrvexDoc_struct& target, const CObject& source) const override
    {
        // The default constructor is used because it takes no numbers from the document's
        // counters. The target's list then owns the copy, and the pointer returned does not.
        auto copy = std::make_unique<CFormOMR>();
        copy->AssignFrom(Of(source));
        return target.ListOf<CFormOMR>().AddTail(std::move(copy));
    }
    void VisitFontReferences(OrvexDoc_struct&, CObject& object,
                             const std::function<void(const FontReference&)>& visit) const override
    {
        VisitPlainFont(Of(object).textFont, visit);
        // The mark font is not stored with the field, yet it is visited too, so that both
        // references follow a change of font numbers.
        VisitPlainFont(Of(object).markFont, visit);
    }
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        // The three colours are mapped independently; two that share a slot each pass through the
        // map.
        MapColourSlot(Of(object).bubbleColour, map);
        MapColourSlot(Of(object).borderColour, map);
        MapColourSlot(Of(object).bandColour, map);
    }
};

// Must stand before the registration, which refers to it: objects in one source file are
// initialised in the order of their definitions.
const OmrBehaviour kOmrBehaviour;
const FormObjectKindRegistration kOmrKindRegistration(kOmrBehaviour);

void StoreOmrSection(CDravikDoc& doc, CArchive& ar)
{
    // Storing and loading go through the same ArchiveRecord, and the archive's direction decides
    // which happens.
    StoreSection(ar, doc.ListOf<CFormOMR>(), [&](CFormOMR& o) { o.ArchiveRecord(ar, &doc); });
}

void LoadOmrSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    // The count comes from the file and is checked against the limit before any field is created.
    const uint32_t count = ReadSectionCount(load.ar, kMaxOmrObjects);
    for (uint32_t i = 0; i < count; ++i) {
        // The field joins the document first, then reads its record, and is bound last, because
        // binding looks up attached objects by the tags of the loaded field.
        CFormOMR* field = CreatedForSection(load.ar, doc.AddNewOmrField(0));
        field->ArchiveRecord(load.ar, &doc);
        doc.BindOmrAttachments(*field);
    }
}

const DesignSectionRegistration kOmrSection({KindOmr, 8, &StoreOmrSection, &LoadOmrSection});

}  // namespace
