// A logo as a form object kind: its behaviour, registered by its kind code.

#include "model/FormObjectBehaviourOf.h"

namespace {

// Holds no data of its own: each call gets the object and reaches the logo through Of, so one
// constant instance serves all logos.
class LogoBehaviour final : public FormObjectBehaviourOf<CFormLogo, KindLogo, 5, &CDravikDoc::AddNewLogo> {
public:
    bool IsLogo() const override { return true; }
    bool MarksHandlesWithShift() const override { return false; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc);
    }
    // This and the other accessors that return pointers point into the logo itself: writing
    // through them changes it, and they end with it.
    attachment_block* AttachmentBlock(CObject& object) const override { return &Of(object).logoBlock; }
    uint8_t* CopyPendingMark(CObject& object) const override { return &Of(object).copyPending; }
    void CalcBounds(CDravikDoc& doc, CObject& object) const override { Of(object).CalcBounds(doc); }
    // The values are converted first, then the new grid becomes current, and only then is the
    // rectangle worked out, so that it is computed under the new grid.
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveLogo(&Of(object)); }
    // Only the lists are emptied here; the bitmap goes with its unique_ptr when the logo is
    // destroyed.
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).inBackground; }
    bool IsAttached(const CObject& object) const override { return Of(object).logoBlock.IsTied(); }
    // Only the kind is reset; the other contents of the block stay.
    void Detach(CObject& object) const override { Of(object).logoBlock.kind = KindNone; }
    std::unique_ptr<CImageSuper>* PictureOf(CObject& object) const override { return &Of(object).logoImage; }
    const CImageSuper* ShownPicture(const CObject& object) const override { return Of(object).logoImage.get(); }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormLogo& target, const CFormLogo& source) const override { target.AssignFrom(source); }
    bool CanBeTied(const CObject&) const override { return true; }
public:
    // --- Walks over every list
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        MapInkRefs(Of(object).inkRefs, map);
    }
};

const LogoBehaviour kLogoBehaviour;
// Must stay below kLogoBehaviour: objects in one source file are initialised in order, and the
// registration takes the finished behaviour.
const FormObjectKindRegistration kLogoKindRegistration(kLogoBehaviour);

}  // namespace
