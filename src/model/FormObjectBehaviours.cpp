// The behaviour of each of the ten form object kinds.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "core/MilliDotsToDots.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/MeasurementValues.h"

namespace {

// The fields every kind keeps under the same names, and its list in the document.
template <typename T, int kKind, FormObjectList<T> OrvexDoc_struct::*kList, T* (CDravikDoc::*kAddNew)(int),
          std::unique_ptr<T> WorkingCopies::*kScratch>
class FormObjectBehaviourOf : public FormObjectBehaviour {
public:
    int Kind() const override { return kKind; }
    RECT& DisplayRect(CObject& object) const override { return Of(object).displayRect; }
    uint8_t& GroupNumber(CObject& object) const override { return Of(object).groupNumber; }
    int GridNumber(const CObject& object) const override { return Of(object).gridNumber; }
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

class LineBehaviour final : public FormObjectBehaviourOf<CFormLine, KindLine, &OrvexDoc_struct::Lines, &CDravikDoc::AddNewLine, &WorkingCopies::line> {
public:
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        CFormLine& line = Of(object);
        visit(line.x1, PositionAxis::X);
        visit(line.y1, PositionAxis::Y);
        visit(line.x2, PositionAxis::X);
        visit(line.y2, PositionAxis::Y);
    }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Of(object).repeats, visit);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormLine& line = Of(object);
        const auto r = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return PlacedArea{std::min(r(line.x1), r(line.x2)), std::min(r(line.y1), r(line.y2)),
                          std::abs(r(line.x2) - r(line.x1)), std::abs(r(line.y2) - r(line.y1))};
    }
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormLine& target, const CFormLine& source) const override
    {
        target.AssignFrom(source, true);
    }
};

class BoxBehaviour final : public FormObjectBehaviourOf<CFormBox, KindBox, &OrvexDoc_struct::Boxes, &CDravikDoc::AddNewBox, &WorkingCopies::box> {
public:
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).borderWidth; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).areaMask != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).x, PositionAxis::X);
        visit(Of(object).y, PositionAxis::Y);
    }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Of(object).repeats, visit);
    }
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormBox& box = Of(object);
        const auto r = [&doc](const value_unit& v) { return FormObjectBehavioursResolve(doc, v); };
        return PlacedArea{r(box.x), r(box.y), r(box.width), r(box.height)};
    }
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormBox& target, const CFormBox& source) const override { target.AssignFrom(source); }
};

class CircleBehaviour final : public FormObjectBehaviourOf<CFormCircle, KindCircle, &OrvexDoc_struct::Circles, &CDravikDoc::AddNewCircle, &WorkingCopies::circle> {
public:
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    bool HasBorderSides(const CObject& object) const override { return Of(object).sectorMask != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        visit(Of(object).centreX, PositionAxis::X);
        visit(Of(object).centreY, PositionAxis::Y);
    }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Of(object).repeats, visit);
    }
    // The whole circle, from its left and top edge.
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormCircle& circle = Of(object);
        const int32_t radius = FormObjectBehavioursResolve(doc, circle.radius);
        return PlacedArea{FormObjectBehavioursResolve(doc, circle.centreX) - radius,
                          FormObjectBehavioursResolve(doc, circle.centreY) - radius, 2 * radius, 2 * radius};
    }
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc&, CFormCircle& target, const CFormCircle& source) const override
    {
        target.AssignFrom(source);
    }
};

class PathBehaviour final : public FormObjectBehaviourOf<CFormPath, KindPath, &OrvexDoc_struct::Paths, &CDravikDoc::AddNewPath, &WorkingCopies::path> {
public:
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        for (path_point& point : Of(object).points) {
            visit(point.x, PositionAxis::X);
            visit(point.y, PositionAxis::Y);
        }
    }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Of(object).repeats, visit);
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
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc& doc, CFormPath& target, const CFormPath& source) const override
    {
        target.AssignFrom(doc, source);
    }
};

class DataBoxBehaviour final
    : public FormObjectBehaviourOf<CFormDataBox, KindDataBox, &OrvexDoc_struct::DataBoxes, &CDravikDoc::AddNewDataBox, &WorkingCopies::dataBox> {
public:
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
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass pass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc, pass == BoundsPass::PulledOntoPage);
    }

private:
    void Assign(CDravikDoc&, CFormDataBox& target, const CFormDataBox& source) const override
    {
        target.AssignFrom(source, true);
    }
};

class TextBehaviour final : public FormObjectBehaviourOf<CFormText, KindText, &OrvexDoc_struct::Texts, &CDravikDoc::AddNewText, &WorkingCopies::text> {
public:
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
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc, true);
    }

private:
    void Assign(CDravikDoc&, CFormText& target, const CFormText& source) const override { target.AssignFrom(source); }
};

class ImageBehaviour final : public FormObjectBehaviourOf<CFormImage, KindImage, &OrvexDoc_struct::Images, &CDravikDoc::AddNewImage, &WorkingCopies::image> {
public:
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
    void FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        Of(object).CalcBounds(doc);
        Of(object).NormalizeBounds(doc);
    }

private:
    void Assign(CDravikDoc&, CFormImage& target, const CFormImage& source) const override
    {
        target.AssignFrom(source);
    }
};

class LogoBehaviour final : public FormObjectBehaviourOf<CFormLogo, KindLogo, &OrvexDoc_struct::Logos, &CDravikDoc::AddNewLogo, &WorkingCopies::logo> {
public:
    bool IsAttached(const CObject& object) const override { return Of(object).logoBlock.kind != KindNone; }
    void Detach(CObject& object) const override { Of(object).logoBlock.kind = KindNone; }
    std::unique_ptr<CImageSuper>* PictureOf(CObject& object) const override { return &Of(object).logoImage; }
    const CImageSuper* ShownPicture(const CObject& object) const override { return Of(object).logoImage.get(); }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormLogo& target, const CFormLogo& source) const override { target.AssignFrom(source); }
};

class GraphBehaviour final : public FormObjectBehaviourOf<CFormDDGraph, KindDDGraph, &OrvexDoc_struct::Graphs, &CDravikDoc::AddNewDDGraph, &WorkingCopies::graph> {
public:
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
};

class OmrBehaviour final : public FormObjectBehaviourOf<CFormOMR, KindOmr, &OrvexDoc_struct::OmrFields, &CDravikDoc::AddNewOmrField, &WorkingCopies::omr> {
public:
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc); }
    bool IsLocked(const CObject& object) const override { return Of(object).locked != 0; }
    bool HasRepeatCopies(const CObject& object) const override { return Of(object).repeats.count != 0; }
    bool IsFreeObject() const override { return false; }
    void VisitAnchor(CObject&, const PositionVisitor&) const override {}

private:
    void Assign(CDravikDoc&, CFormOMR& target, const CFormOMR& source) const override { target.AssignFrom(source); }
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
