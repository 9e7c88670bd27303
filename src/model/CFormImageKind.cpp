// A picture as a form object kind: its behaviour, registered by its kind code.

#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// An image's colour mode that a first frame colour turns back to none.
constexpr uint32_t kImageFrameColourMode = 3;

// Each override finds the picture behind the generic CObject with Of and reads, changes or
// forwards to it. The class adds no data members, so what a call changes lies in the object or
// document passed in.
class ImageBehaviour final : public FormObjectBehaviourOf<CFormImage, KindImage, 6, &CDravikDoc::AddNewImage> {
public:
    bool IsPicture() const override { return true; }
    bool MarksHandlesWithShift() const override { return false; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormImage& image = Of(object);
        // Only the low byte of borderColour is the slot. The visitor works on a copy, and the
        // upper 24 bits are put back unchanged: 0x105 with its slot changed to 9 becomes 0x109.
        uint8_t slot = static_cast<uint8_t>(image.borderColour & 0xFF);
        visit(slot);
        image.borderColour = (image.borderColour & ~0xFFu) | slot;
    }
    bool KeepsConditions(const CObject& object) const override
    {
        // Either sign is enough here, while IsConditional needs both. A picture with hasConditions
        // set and an empty list keeps its conditions but is not conditional.
        return Of(object).hasConditions != 0 || !Of(object).conditions.IsEmpty();
    }
    // Returns 0 to 3 quarter turns. mirror is written only for a mirrored or flipped picture, so
    // the caller has to give it a starting value; flag is overwritten on every call.
    int TurnOnPage(const OrvexDoc_struct& doc, const CObject& object, int& mirror, int& flag) const override
    {
        const CFormImage& image = Of(object);
        const int page = FormObjectBehavioursPageTurnCode(doc);
        // The mirrored flag wins when both are set, so mirror becomes 0 and not 1.
        if (image.mirrored)
            mirror = 0;
        else if (image.flippedVertical)
            mirror = 1;
        flag = image.dataDriven;
        const int angle = image.rotationDegrees;
        // A rotation of exactly 90, 180 or 270 degrees replaces the stored orientation: 270 counts
        // as 3 turns. Other angles, 0 among them, fall back to orientation.
        const int orientation = angle == 90 || angle == 180 || angle == 270 ? page + angle / 90
                                                                          : page + static_cast<int>(image.orientation);
        // The second remainder brings a negative difference into 0 to 3 as well: -1 gives 3.
        return ((orientation - page) % 4 + 4) % 4;
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const CFormImage& image = Of(object);
        // Layer 0 needs both the background plane and a file name; without a file a background
        // picture goes to layer 1. The block pointer leads into the image itself and is valid only
        // as long as the image lives.
        return OutputLayering{image.inBackground != 0 && !image.fileName.empty() ? 0 : 1, -1, image.groupNumber,
                              &image.imageBlock};
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{static_cast<int>(Of(object).borderStyle), Of(object).borderThickness};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        // Only the two fields are stored here. ApplyBorder is the variant that also brings the
        // bounds up to date.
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
        // The order matters: the image is moved to the new grid, the document then selects that
        // grid, and CalcBounds runs last, on the changed positions. The method does not select the
        // earlier grid again.
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).CalcBounds(doc);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemoveImage(&Of(object)); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Of(object).inBackground; }
    bool IsConditional(const CObject& object) const override
    {
        return Of(object).hasConditions != 0 && Of(object).conditions.GetSize() > 0;
    }
    // Same test as IsAttached, so Detach, which sets placement to 0, ends both answers at once.
    bool FollowsContainer(const CObject& object) const override { return Of(object).placement == 1; }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool) const override
    {
        return Of(object).NormalizeBounds(doc);
    }
    // Its "in a box" placement stands for its attachment mode and fixed-frame
    // flag, which have no values of their own.
    bool IsAttached(const CObject& object) const override { return Of(object).placement == 1; }
    void Detach(CObject& object) const override { Of(object).placement = 0; }
    // Hands out the owning pointer itself, so a caller can replace the picture in place.
    // ShownPicture gives a plain pointer without ownership, which is null while no picture is
    // loaded.
    std::unique_ptr<CImageSuper>* PictureOf(CObject& object) const override { return &Of(object).imageHolder; }
    const CImageSuper* ShownPicture(const CObject& object) const override { return Of(object).imageHolder.get(); }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    std::optional<int16_t> LineWidth(const CObject& object) const override
    {
        return static_cast<int16_t>(Of(object).borderThickness);
    }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        // The visitor gets x before y, each with its axis, so one function can treat the two
        // differently.
        visit(Of(object).xPos, PositionAxis::X);
        visit(Of(object).yPos, PositionAxis::Y);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        // The position is resolved from the unit values, but the size is taken from the stored
        // objectRect, which is not recalculated here. Both are returned in milli-dots.
        const CFormImage& image = Of(object);
        return PlacedArea{FormObjectBehavioursResolve(doc, image.xPos), FormObjectBehavioursResolve(doc, image.yPos),
                          Length::FromDots(image.objectRect.right - image.objectRect.left).MilliDots(),
                          Length::FromDots(image.objectRect.bottom - image.objectRect.top).MilliDots()};
    }
    // --- Status of the selection: the image as large as it is shown
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormImage& image = Of(object);
        // Unlike Area, which measures objectRect, this takes the scaled pixel size, so the two can
        // report different sizes for one image.
        const SIZE shown = image.GetScaledPixelSize();
        return StatusPlacement{FormObjectBehavioursResolve(doc, image.xPos),
                               FormObjectBehavioursResolve(doc, image.yPos),
                               Length::FromDots(shown.cx).MilliDots(),
                               Length::FromDots(shown.cy).MilliDots(),
                               true,
                               true};
    }
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        // CalcBounds comes first so that NormalizeBounds works on fresh values; its code is the
        // result. FinishEditBounds and RestoreBounds skip that first step and rely on the bounds
        // as they stand.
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
    // Any placement other than 0 counts, which is wider than the test for 1 in FollowsContainer.
    bool PlacedAfterGroupMove(const CObject& object) const override { return Of(object).placement != 0; }
    // The frame takes the colour whatever the target; its first colour turns
    // a colour mode the frame colour overrides back to none.
    bool TakeColour(CObject& object, bool, const ColourSlotTaker& take) const override
    {
        auto& image = Of(object);
        // Kept before the slot is written, because the test below needs to know whether there was
        // a colour at all.
        const uint32_t oldValue = image.borderColour;
        uint8_t slot = static_cast<uint8_t>(image.borderColour & 0xFF);
        const bool changed = take(slot);
        image.borderColour = (image.borderColour & ~0xFFu) | slot;
        // The whole old word must be 0, not just its slot. With mode 3, going from 0 to slot 5
        // resets the mode to 0, while going from 5 to 7 leaves it at 3.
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
        // The border is the only role an image answers for; a caller gets no slot for the others.
        if (role == ColourRole::Border)
            return static_cast<int>(Of(object).borderColour & 0xFF);
        return std::nullopt;
    }
    // An image fitted both ways has both fit sizes set.
    bool CanBeTied(const CObject& object) const override
    {
        // One fit size of 0 is enough to allow tying: 500 by 0 can be tied, 500 by 300 cannot.
        return !(Of(object).fitWidth != 0 && Of(object).fitHeight != 0);
    }
    // --- Border commands
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look, const EditedFollower&) const override
    {
        // The look is stored first, so the bounds are normalised with the new thickness already in
        // place.
        SetBorder(object, look);
        Of(object).NormalizeBounds(doc);
    }
public:
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int) const override
    {
        doc.RemoveImage(&Of(object));
        return true;
    }
public:
    // --- Output sets
    // Conditions, a data field, a link or a name merged with the record make
    // it vary; on the background plane without a file it draws nothing.
    OutputSetLook OutputSetLookOf(const CObject& object) const override
    {
        const CFormImage& image = Of(object);
        OutputSetLook look;
        look.variable = image.IsDataDependent();
        look.backgroundPicture = image.inBackground != 0;
        // Built from the two answers set just above, so it has to come after them. A background
        // picture without a file still counts as painting when it depends on data.
        look.paintsNothing = look.backgroundPicture && image.fileName.empty() && !look.variable;
        return look;
    }
    // --- Walks over every list
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        MapInkRefs(Of(object).inkRefs, map);
        MapColourLowByte(Of(object).borderColour, map);
    }
    // --- Design view: hit test, draw lists and turns with the page
    bool OnDataPlane(const CObject& object) const override
    {
        // An empty condition list does not matter here: the flag alone puts the image on the data
        // plane.
        return Of(object).hasConditions != 0 || Of(object).dataDriven != 0;
    }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    // Conditions set put it on no plane of its own (the list may be empty).
    OwnPlane OwnPlaneOf(const CObject& object) const override
    {
        // dataDriven is not looked at, so a data driven image without conditions reports Static
        // here although OnDataPlane is true for it.
        return Of(object).hasConditions != 0 ? OwnPlane::None : OwnPlane::Static;
    }
    std::optional<GuideEdges> GuideEdgesOf(const CObject& object) const override
    {
        return GuideEdges{Of(object).objectRect};
    }
};

// The two definitions must stay in this order: within one source file such objects are built from
// top to bottom, so the behaviour exists when the registration takes it.
const ImageBehaviour kImageBehaviour;
const FormObjectKindRegistration kImageKindRegistration(kImageBehaviour);

}  // namespace
